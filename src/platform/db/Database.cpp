/*
 * Wraps one SQLCipher-keyed SQLite connection: it opens a data file in one of four modes and
 * checks the key, runs scripts, single statements and fully buffered queries, keeps prepared
 * statements by their SQL text, and nests transactions with savepoints. Engine calls are made
 * inside EngineCall scopes, and every failure passes through Database::Failure, which reports a
 * busy or locked file as in use by another program and starts a quiet period. The busy handler
 * OnBusy retries with short sleeps until the time set by BusyTimeout runs out, calling the
 * process-wide lock-wait hook's Started once per wait and keeping its Ended for EndWait. The
 * transaction depth is matched to SQLite's autocommit state before each Begin, Commit and
 * Rollback.
 */
#include "platform/db/Database.h"

#include "platform/db/Letters.h"
#include "platform/db/TableRecordset.h"

// Defined before the header so that the header declares sqlite3_key, which Open uses to apply the
// password.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <thread>

namespace tormuna {

// Doubles each '"' and wraps the whole name in quotes so it can stand as an SQL identifier: a"b
// becomes "a""b".
std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// ---- Statement ----

Statement::Statement(Database& db, const std::string& sql, const std::string& context)
    : owner_(db), db_(db.Handle()), context_(context) {
    const Database::EngineCall call{owner_};
    // On failure the engine's message and extended code go to Failure, so a busy or locked file is
    // reported as in use rather than as a bad statement.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db_);
        const int code = sqlite3_extended_errcode(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw owner_.Failure(context_, msg, code);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// Resetting and clearing first lets a cached statement from Prepare be bound again after an
// earlier run. A count mismatch throws before anything is bound.
void Statement::Bind(const std::vector<DbValue>& params) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_))
        throw DatabaseError(context_ + ": " + std::to_string(params.size()) + " values given for " +
                            std::to_string(sqlite3_bind_parameter_count(stmt_)) + " parameters");
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds to ?1.
        int n = static_cast<int>(i) + 1;
        const auto& raw = params[i].Raw();
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::int64_t>(raw))
            rc = sqlite3_bind_int64(stmt_, n, std::get<std::int64_t>(raw));
        else if (std::holds_alternative<double>(raw))
            rc = sqlite3_bind_double(stmt_, n, std::get<double>(raw));
        else if (std::holds_alternative<std::string>(raw)) {
            const auto& s = std::get<std::string>(raw);
            // SQLITE_TRANSIENT makes the engine copy the text, so s need not outlive the call.
            rc = sqlite3_bind_text(stmt_, n, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else
            rc = sqlite3_bind_null(stmt_, n);
        if (rc != SQLITE_OK) throw DatabaseError(context_ + ": " + sqlite3_errmsg(db_));
    }
}

bool Statement::Step() {
    const Database::EngineCall call{owner_};
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string msg = sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    // The last argument is true for a statement that writes, so that Failure's lock message says
    // nothing was saved.
    throw owner_.Failure(context_, msg, code, sqlite3_stmt_readonly(stmt_) == 0);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

DbValue Statement::Column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return DbValue(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return DbValue(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL:
        return {};
    // TEXT and BLOB both come here as text. The length is taken from column_bytes, read after
    // column_text, so embedded zero bytes are kept.
    default: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return DbValue(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))));
    }
    }
}

// ---- QueryResult ----

QueryResult::QueryResult(std::vector<std::string> columns, std::vector<std::vector<DbValue>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

const std::string& QueryResult::FieldName(int i) const {
    return columns_.at(static_cast<std::size_t>(i));
}

// Case-insensitive match that returns the first hit, or -1 when no column has that name.
int QueryResult::FieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (strcasecmp(columns_[i].c_str(), name.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

void QueryResult::MoveNext() {
    if (Eof()) throw DatabaseError("Query result: MoveNext past the last row");
    ++pos_;
}

void QueryResult::MovePrevious() {
    // The cursor may step back to -1, before the first row, but no lower.
    if (pos_ < 0) throw DatabaseError("Query result: MovePrevious before the first row");
    --pos_;
}

const DbValue& QueryResult::Field(const std::string& name) const {
    int i = FieldIndex(name);
    if (i < 0) throw DatabaseError("Query result: no field named \"" + name + "\"");
    return Field(i);
}

const DbValue& QueryResult::Field(int ordinal) const {
    // Both the current row and the ordinal are checked, so a Field call after Close or beyond the
    // ends throws instead of reading outside rows_.
    if (pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        throw DatabaseError("Query result: no current row");
    if (ordinal < 0 || ordinal >= FieldCount())
        throw DatabaseError("Query result: no field at position " + std::to_string(ordinal));
    return rows_[static_cast<std::size_t>(pos_)][static_cast<std::size_t>(ordinal)];
}

void QueryResult::Close() {
    rows_.clear();
    columns_.clear();
    pos_ = 0;
}

// ---- Database ----

bool InUseByAnother(int code) {
    // Masking to the low byte maps extended codes to their primary code, so a code such as
    // SQLITE_BUSY_SNAPSHOT also counts as in use.
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// With nothingSaved set, this gives "in use by another program; nothing was saved; try again when
// it has finished".
std::string InUseReason(bool nothingSaved) {
    return std::string("in use by another program; ") + (nothingSaved ? "nothing was saved; " : "") +
           "try again when it has finished";
}

namespace {
std::mutex hookMutex;
// One hook for the whole process, read and replaced only while hookMutex is held.
LockWaitHook& TheLockWaitHook() {
    static LockWaitHook hook;
    return hook;
}
} // namespace

// Returns the previous hook so that the caller can put it back.
LockWaitHook SetLockWaitHook(LockWaitHook hook) {
    const std::lock_guard lock(hookMutex);
    std::swap(TheLockWaitHook(), hook);
    return hook;
}

SaveAttempt::SaveAttempt(Database& db) : db_(db) {
    // Only the outermost attempt records the commit count. Failure then treats a lock error during
    // an attempt with no commit since that point as nothing saved.
    if (db_.saveAttempts_++ == 0) db_.commitsBeforeAttempt_ = db_.commits_;
}

SaveAttempt::~SaveAttempt() {
    --db_.saveAttempts_;
}

void CheckDataFilePath(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // status follows symlinks, so a link to a regular file passes. An error other than not-found
    // is reported with its own message; otherwise the path is named as missing or as what stands
    // there.
    const fs::file_status st = fs::status(path, ec);
    if (fs::is_regular_file(st)) return;
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw DatabaseError("Cannot open data file " + path.string() + ": " + ec.message());
    if (!fs::exists(st)) throw DatabaseError("Data file not found: " + path.string());
    const char* what = fs::is_directory(st) ? "a folder" : "a pipe, socket or device";
    throw DatabaseError("Cannot open data file " + path.string() + ": " + what + " stands there, not a file");
}

Database::Database(std::filesystem::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

Database::~Database() {
    // Cached statements are finalized before the close. Any lock wait still open gets its Ended
    // call last.
    cache_.clear();
    sqlite3_close(db_);
    EndWait();
}

namespace {
// The path as an SQLite URI file name, which reads '%', '?' and '#' specially.
std::string UriOf(const std::string& path, const char* query) {
    static const char hex[] = "0123456789ABCDEF";
    // An empty authority, so that a path starting "//" is not read as a host.
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}
} // namespace

std::shared_ptr<Database> Database::Open(const std::filesystem::path& path, const std::string& password,
                                         Mode mode) {
    const std::string name = path.string();
    // Only Create may name a file that is not there yet.
    if (mode != Mode::Create) CheckDataFilePath(path);

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    std::string opened = name;
    if (mode == Mode::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::Unchanging) {
        // immutable=1 tells SQLite the file cannot change, so it takes no locks and does no change
        // detection on it.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        opened = UriOf(name, "immutable=1");
    }
    if (sqlite3_open_v2(opened.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // open_v2 can return a handle even when it fails, so it is closed. A null handle means the
        // engine could not allocate one.
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("Cannot open data file " + name + ": " + msg);
    }
    // From here the Database owns the handle, so the throws below close it through the destructor.
    std::shared_ptr<Database> result(new Database(path, db));
    if (!password.empty() && sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
        throw DatabaseError("Cannot open data file " + name + ": the key was refused");
    // result.get() stays valid for the handler because the destructor closes the handle before the
    // object goes.
    sqlite3_busy_handler(db, &Database::OnBusy, result.get());
    RegisterLetters(db);

    // A keyed file only shows whether the key fits when it is first read.
    char* err = nullptr;
    int rc = SQLITE_OK;
    {
        const EngineCall call{*result};
        // SQLITE_NOTADB here means a wrong or missing key, or a file that is not a database. A
        // busy or locked file gets the in-use wording; any other error keeps the engine's message.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    }
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        if (rc == SQLITE_NOTADB)
            throw DatabaseError("Cannot open data file " + name +
                                    (password.empty() ? ": it is password-protected or not a database"
                                                      : ": the password is wrong or it is not a database"),
                                rc);
        if (InUseByAnother(code))
            throw DatabaseError("Cannot open data file " + name + ": it is " + InUseReason(), code);
        throw DatabaseError("Cannot open data file " + name + ": " + msg, code);
    }
    return result;
}

void Database::ExecuteScript(const std::string& sql) {
    const EngineCall call{*this};
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw Failure(FileName() + ": script failed", msg, sqlite3_extended_errcode(db_));
    }
}

int Database::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    // The statement is not cached and is finalized on return. Changes gives the rows touched by
    // the last completed insert, update or delete.
    Statement st(*this, sql, FileName() + ": statement failed");
    st.Bind(params);
    while (st.Step()) {
    }
    return Changes();
}

QueryResult Database::OpenQuery(const std::string& sql, const std::vector<DbValue>& params) {
    // Every row is copied into memory before returning. The column names are read from the
    // prepared statement, so they are present even when no row matches.
    Statement st(*this, sql, FileName() + ": query failed");
    st.Bind(params);
    std::vector<std::string> columns;
    for (int i = 0; i < st.ColumnCount(); ++i)
        columns.push_back(st.ColumnName(i));
    std::vector<std::vector<DbValue>> rows;
    while (st.Step()) {
        std::vector<DbValue> row;
        row.reserve(columns.size());
        for (int i = 0; i < st.ColumnCount(); ++i)
            row.push_back(st.Column(i));
        rows.push_back(std::move(row));
    }
    return QueryResult(std::move(columns), std::move(rows));
}

std::shared_ptr<TableRecordset> Database::OpenRecordset(const std::string& table) {
    return std::make_shared<TableRecordset>(shared_from_this(), table);
}

bool Database::HasTable(const std::string& table) {
    // The statement comes from the cache. Reset after the single step keeps it from staying
    // mid-run between calls.
    auto& st = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", FileName());
    st.Bind({table});
    bool found = st.Step();
    st.Reset();
    return found;
}

std::vector<std::string> Database::TableColumns(const std::string& table) {
    std::vector<std::string> names;
    Statement st(*this, "PRAGMA table_info(" + QuoteName(table) + ")", FileName() + ": " + table);
    while (st.Step())
        names.push_back(st.Column(1).Text());
    return names;
}

// Statements are kept by exact SQL text; context is used only when one is first prepared. The
// reference stays valid while the cache holds it, which is until the destructor.
Statement& Database::Prepare(const std::string& sql, const std::string& context) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<Statement>(*this, sql, context)).first;
    return *it->second;
}

std::int64_t Database::LastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}
int Database::Changes() const {
    return sqlite3_changes(db_);
}
std::int64_t Database::ChangeCount() const {
    // A running total for the connection. KeptDictionaryTexts compares it with the value it read
    // at to notice any written row.
    return sqlite3_total_changes(db_);
}

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

void Database::DeclareIndex(const std::string& storedName, std::vector<std::string> columns) {
    // Names are stored in lower case, so DeclaredIndex finds them whatever their case. Declaring
    // the same name again replaces its columns.
    declaredIndexes_[Lower(storedName)] = std::move(columns);
}

const std::vector<std::string>* Database::DeclaredIndex(const std::string& storedName) const {
    auto it = declaredIndexes_.find(Lower(storedName));
    return it == declaredIndexes_.end() ? nullptr : &it->second;
}

bool Database::ReadOnly() const {
    // db_readonly gives 1 for read-only, 0 for writable and -1 when there is no such schema; only
    // 1 counts.
    return sqlite3_db_readonly(db_, "main") == 1;
}

void Database::BusyTimeout(int milliseconds) {
    waitMs_ = milliseconds;
}

// Returning 0 makes SQLite give up with SQLITE_BUSY, and 1 makes it retry. tries is 0 at the start
// of each new wait, which restarts the clock. The wait stops at once inside a quiet period set by
// Failure. With waitMs_ at 1000, the first ten tries sleep 2 ms, later ones 20 ms, and the last
// sleep is cut to the time left.
int Database::OnBusy(void* self, int tries) {
    using namespace std::chrono;
    auto& db = *static_cast<Database*>(self);
    const auto now = steady_clock::now();
    if (tries == 0) db.waitStart_ = now;
    const auto left = milliseconds(db.waitMs_) - (now - db.waitStart_);
    if (now < db.quietUntil_ || left <= steady_clock::duration::zero()) return 0;
    // One Started for the engine call, however many locks it meets; the Ended
    // kept is the one that belongs to it, even if the hook is replaced meanwhile.
    if (!db.waiting_) {
        LockWaitHook hook;
        {
            const std::lock_guard lock(hookMutex);
            // The hook is copied under the lock so that a SetLockWaitHook on another thread cannot
            // change it halfway through the copy.
            hook = TheLockWaitHook();
        }
        db.waiting_ = true;
        db.endWait_ = std::move(hook.Ended);
        // Nothing may be thrown through the engine.
        try {
            if (hook.Started) hook.Started();
        } catch (...) {
        }
    }
    // Short steps first: most locks are let go within milliseconds.
    std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(tries < 10 ? 2 : 20), left));
    return 1;
}

void Database::EndWait() noexcept {
    if (!waiting_) return;
    waiting_ = false;
    // Ended is moved out and cleared before it runs, so it is called at most once per wait, and
    // anything it throws is swallowed.
    const auto ended = std::move(endWait_);
    endWait_ = nullptr;
    try {
        if (ended) ended();
    } catch (...) {
    }
}

DatabaseError Database::Failure(const std::string& context, const std::string& message, int code,
                                bool writing) {
    // Errors that are not busy or locked become "context: message". Lock errors start the quiet
    // period so that the calls that follow stop waiting, and are named by userName_ when it is
    // set, otherwise by the file's path.
    if (!InUseByAnother(code)) return DatabaseError(context + ": " + message, code);
    quietUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(LockQuietMs);
    const std::string name = userName_.empty() ? "The data file " + path_.string() : userName_;
    const bool unsaved = writing || (saveAttempts_ > 0 && commits_ == commitsBeforeAttempt_);
    return DatabaseError(name + " is " + InUseReason(unsaved) + ".", code);
}

bool Database::InTransactionNow() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void Database::FollowSqlite() {
    // With autocommit on, SQLite holds no transaction, for example after an error ended it, so the
    // nesting count drops back to 0.
    if (sqlite3_get_autocommit(db_)) depth_ = 0;
}

void Database::Begin() {
    FollowSqlite();
    // The outermost level takes the write lock at once (waiting for other
    // writers); a transaction SQLite holds that we did not open refuses it.
    ExecuteScript(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT tormuna_write");
    ++depth_;
}

void Database::Commit() {
    FollowSqlite();
    // A depth of 0 here means SQLite ended the transaction itself, so the changes are gone.
    if (depth_ == 0) throw DatabaseError(FileName() + ": the changes were undone before they could be saved");
    if (depth_ > 1) {
        ExecuteScript("RELEASE tormuna_write");
        --depth_;
        return;
    }
    char* err = nullptr;
    int rc = SQLITE_OK;
    {
        const EngineCall call{*this};
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &err);
    }
    if (rc == SQLITE_OK) {
        depth_ = 0;
        // Counting successful commits lets Failure tell whether a save attempt has already
        // committed anything.
        ++commits_;
        return;
    }
    const int code = sqlite3_extended_errcode(db_);
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    // The caller undoes the transaction, which SQLite keeps open after a busy commit.
    throw Failure(FileName() + ": the changes could not be saved, nothing was changed", msg, code);
}

void Database::Rollback(const std::string& cause) {
    FollowSqlite();
    if (depth_ == 0) return; // SQLite has undone it already
    auto run = [&](const char* sql, std::string& msg) {
        const EngineCall call{*this};
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        msg = rc == SQLITE_OK ? std::string() : err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return rc == SQLITE_OK;
    };
    std::string msg;
    // ROLLBACK TO leaves the savepoint open, so RELEASE follows to remove it. At depth 3 this
    // undoes only the innermost level and leaves depth 2.
    if (run(depth_ == 1 ? "ROLLBACK" : "ROLLBACK TO tormuna_write; RELEASE tormuna_write", msg)) {
        --depth_;
        return;
    }
    // Half an undo is no undo: the whole transaction goes, then the caller hears of it.
    std::string last;
    // If even a full ROLLBACK fails, autocommit being on still shows that SQLite has nothing left
    // open.
    const bool undone = run("ROLLBACK", last) || sqlite3_get_autocommit(db_);
    depth_ = 0;
    if (undone)
        throw DatabaseError(FileName() + ": " + cause + "; undoing it failed (" + msg +
                            "), so every change of this save was undone");
    throw DatabaseError(FileName() + ": " + cause + "; the changes could not be undone (" + last +
                        "). Close the program: they will not be saved.");
}

} // namespace tormuna
