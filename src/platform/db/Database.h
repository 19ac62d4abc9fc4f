#pragma once
#include "common/Error.h"
#include "platform/db/DbValue.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tormuna {

class Database;
class TableRecordset;

// While one lives, another program's lock met on the file is told with
// "nothing was saved": the user's save stopped before it reached the file.
// A save that went through within it ends that.
class SaveAttempt {
public:
    explicit SaveAttempt(Database& db);
    ~SaveAttempt();
    SaveAttempt(const SaveAttempt&) = delete;
    SaveAttempt& operator=(const SaveAttempt&) = delete;

private:
    Database& db_;
};

// What the windows show while a statement waits for another program's lock:
// Started when a statement begins to wait, Ended when that statement ends,
// however it ends; a statement that does not wait calls neither. Both run on
// the statement's thread, while it waits, so they must not throw.
struct LockWaitHook {
    std::function<void()> Started;
    std::function<void()> Ended;
};
// Set before files are opened; gives back the hook it replaces.
LockWaitHook SetLockWaitHook(LockWaitHook hook);

// A failing database operation: the message names the file, the table or
// statement, the operation and what SQLite said.
class DatabaseError : public Error {
public:
    // code: the database engine's error number, 0 where the engine gave none.
    explicit DatabaseError(const std::string& message, int code = 0) : Error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// One prepared statement; values are always bound, never spliced into the SQL.
class Statement {
public:
    Statement(Database& db, const std::string& sql, const std::string& context);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const std::vector<DbValue>& params);
    // Steps once; true while a row is available.
    bool Step();
    void Reset();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    DbValue Column(int i) const;

private:
    Database& owner_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string context_;
};

// The rows of a select statement, read at once, with a cursor over them.
class QueryResult {
public:
    QueryResult() = default;
    QueryResult(std::vector<std::string> columns, std::vector<std::vector<DbValue>> rows);

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int i) const;
    // The ordinal of a column, -1 when there is none (names compare ignoring case).
    int FieldIndex(const std::string& name) const;
    long RecordCount() const { return static_cast<long>(rows_.size()); }

    bool Bof() const { return pos_ < 0 || rows_.empty(); }
    bool Eof() const { return pos_ >= static_cast<long>(rows_.size()); }
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = static_cast<long>(rows_.size()) - 1; }
    void MoveNext();
    void MovePrevious();
    // Fields of the current row; reading past either end is an error.
    const DbValue& Field(const std::string& name) const;
    const DbValue& Field(int ordinal) const;
    const std::vector<DbValue>& Row(long i) const { return rows_.at(static_cast<std::size_t>(i)); }
    const std::vector<std::string>& Columns() const { return columns_; }
    void Close();

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<DbValue>> rows_;
    long pos_ = 0;
};

// How long opening a file, a read and a write wait for another program's
// lock (a backup, a database browser), in milliseconds: an ordinary write of
// that program ends well within it, while a window that waits longer looks
// frozen and a lock held open may never end.
inline constexpr int LockWaitMs = 2000;
// After a statement gave up on such a lock, the statements that follow within
// this time give up at once: letters typed during the wait reach their box
// before the message, and each would otherwise wait again.
inline constexpr int LockQuietMs = 500;

// An open data file. A non-empty password is the file's SQLCipher key; an
// empty one opens a plain SQLite file.
class Database : public std::enable_shared_from_this<Database> {
public:
    // ReadOnly: an existing file, never written (nor its journal played back).
    // Unchanging: the same for a file that nothing writes while it is open
    // (the program's own texts): read without file locks or looking for a
    // journal, which SQLite otherwise does for every statement.
    enum class Mode { Existing, Create, ReadOnly, Unchanging };
    static std::shared_ptr<Database> Open(const std::filesystem::path& path, const std::string& password = {},
                                          Mode mode = Mode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string FileName() const { return path_.filename().string(); }

    // Runs a script of statements without parameters (schemas, fixed set-up).
    void ExecuteScript(const std::string& sql);
    // Runs one statement with bound parameters; gives the number of rows changed.
    int Execute(const std::string& sql, const std::vector<DbValue>& params = {});
    QueryResult OpenQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    std::shared_ptr<TableRecordset> OpenRecordset(const std::string& table);

    bool HasTable(const std::string& table);
    std::vector<std::string> TableColumns(const std::string& table);

    // Runs fn as one transaction: on an exception everything it wrote is
    // undone. Nested calls are savepoints of the outer one. When the outermost
    // commit fails (another program reads the file past the busy wait) the
    // whole transaction is undone and the failure thrown, so no later write
    // can ride on a transaction that never reaches the file.
    template <typename F> void InTransaction(F&& fn) {
        const SaveAttempt saving(*this);
        Begin();
        try {
            fn();
            Commit();
        } catch (const std::exception& e) {
            Rollback(e.what());
            throw;
        } catch (...) {
            Rollback("the write failed");
            throw;
        }
    }

    // How long a statement waits for another program's lock, in milliseconds.
    void BusyTimeout(int milliseconds);
    // How the file is named to the user when another program holds it
    // ("The places file /home/..."); "The data file <path>" until it is set.
    void NameForUser(std::string name) { userName_ = std::move(name); }
    // The error of an engine failure: context and SQLite's words, or, when
    // another program holds the file, the file's name for the user and what
    // to do about it, and that nothing was saved when a write or a save was
    // refused. The statements that follow it shortly fail at once.
    DatabaseError Failure(const std::string& context, const std::string& message, int code,
                          bool writing = false);
    // Whether a transaction is open on this connection, as SQLite holds it.
    bool InTransactionNow() const;

    // The columns of an index that the file lacks and cannot be given (it is
    // read-only): recordsets order and seek by them without the index.
    void DeclareIndex(const std::string& storedName, std::vector<std::string> columns);
    const std::vector<std::string>* DeclaredIndex(const std::string& storedName) const;
    bool ReadOnly() const;

    // A cached prepared statement; the caller resets it when done.
    Statement& Prepare(const std::string& sql, const std::string& context);
    std::int64_t LastInsertRowid() const;
    int Changes() const;
    // Grows with every row written on this connection; readers use it to see stale copies.
    std::int64_t ChangeCount() const;
    sqlite3* Handle() const { return db_; }

private:
    friend class Statement;
    friend class SaveAttempt;
    // Ends, when the engine call it spans returns or throws, the wait for
    // another program's lock that the busy handler began during it.
    struct EngineCall {
        Database& db;
        ~EngineCall() { db.EndWait(); }
    };
    Database(std::filesystem::path path, sqlite3* db);
    void EndWait() noexcept;
    void Begin();
    void Commit();
    // Undoes the innermost transaction after `cause`; throws when SQLite cannot.
    void Rollback(const std::string& cause);
    // The depth that SQLite's state allows: 0 whenever no transaction is open.
    void FollowSqlite();
    static int OnBusy(void* self, int tries);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>> cache_;
    int depth_ = 0;
    std::map<std::string, std::vector<std::string>> declaredIndexes_; // by lower-case name
    std::string userName_;
    int waitMs_ = LockWaitMs;
    std::chrono::steady_clock::time_point waitStart_;
    // Until then another program's lock is not waited for again.
    std::chrono::steady_clock::time_point quietUntil_;
    // Set while a statement waits: what to call when it ends.
    std::function<void()> endWait_;
    bool waiting_ = false;
    int saveAttempts_ = 0;
    // Transactions committed; the count when the outermost save attempt began.
    std::int64_t commits_ = 0;
    std::int64_t commitsBeforeAttempt_ = 0;
};

// Whether an engine error code, plain or extended, says that another
// connection holds the file (busy or locked): the file is in use, not damaged.
bool InUseByAnother(int code);
// "in use by another program; try again when it has finished", with
// "nothing was saved" before the advice when a save was refused.
std::string InUseReason(bool nothingSaved = false);

// Throws DatabaseError unless a regular file stands at path: "Data file not
// found" when nothing does, else what stands there instead.
void CheckDataFilePath(const std::filesystem::path& path);

// An SQL identifier in double quotes.
std::string QuoteName(const std::string& name);

} // namespace tormuna
