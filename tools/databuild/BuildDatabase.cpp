/*
 * Wraps one SQLite connection used to create a new data file. The constructor opens or creates the
 * file, sets the key when a password is given, and turns off the journal and syncing. Exec runs
 * whole SQL scripts; Insert builds one parameterised INSERT and steps it once per row; Close
 * closes the file and reports any failure. Every failure throws BuildError naming the file, with
 * SQLite's message; the destructor closes a connection that Close did not.
 */
#include "BuildDatabase.h"

#include "DataBuild.h"

#include <sqlcipher/sqlite3.h>

namespace tormuna::databuild {

namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

} // namespace

BuildDatabase::BuildDatabase(const std::filesystem::path& file, const std::string& password) : file_(file) {
    // SQLite usually hands back a handle even when opening fails, so Fail can read its error
    // message; db_ stays null only when no handle could be allocated.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        Fail("cannot create");
    // The key is set straight after opening, before any statement touches the file, as SQLCipher
    // needs it before the first read or write.
    if (!password.empty() &&
        sqlite3_key(db_, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
        Fail("cannot set the key of");
    // A build is written once and renamed into place, so it needs no journal.
    Exec("PRAGMA journal_mode = MEMORY");
    Exec("PRAGMA synchronous = OFF");
}

BuildDatabase::~BuildDatabase() {
    if (db_) sqlite3_close(db_);
}

void BuildDatabase::Fail(const std::string& what) const {
    // A null db_ means open could not even allocate a connection, so there is no error text to ask
    // for.
    const std::string detail = db_ ? sqlite3_errmsg(db_) : "out of memory";
    throw BuildError(what + " " + file_.string() + ": " + detail);
}

void BuildDatabase::Exec(const std::string& sql) {
    char* message = nullptr;
    // SQLite allocates the error text, which may be null, so it is copied before sqlite3_free
    // releases it.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string detail = message ? message : "unknown error";
        sqlite3_free(message);
        throw BuildError("cannot build " + file_.string() + ": " + detail);
    }
}

void BuildDatabase::Insert(const std::string& table, const std::vector<std::string>& columns,
                           const std::vector<std::vector<Cell>>& rows) {
    // For table Grammar with columns Topic, ENG, HND this builds INSERT INTO "Grammar" ("Topic",
    // "ENG", "HND") VALUES (?, ?, ?).
    std::string sql = "INSERT INTO " + Quoted(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + Quoted(columns[i]);
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        Fail("cannot fill " + table + " of");
    // The guard finalises the statement on every exit, including the exception Fail throws partway
    // through the rows.
    struct Finalise {
        sqlite3_stmt* s;
        ~Finalise() { sqlite3_finalize(s); }
    } finalise{stmt};

    for (const auto& row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Parameter numbers in SQLite start at 1, so column i binds to parameter i + 1.
            const int n = static_cast<int>(i + 1);
            // at() throws std::out_of_range when a row has fewer cells than there are columns; any
            // extra cells are ignored.
            const Cell& cell = row.at(i);
            if (const auto* number = std::get_if<std::int64_t>(&cell))
                sqlite3_bind_int64(stmt, n, *number);
            else if (const auto* text = std::get_if<std::string>(&cell))
                sqlite3_bind_text(stmt, n, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, n);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) Fail("cannot fill " + table + " of");
        // Resetting lets the same prepared statement run for the next row; every parameter is
        // bound again before it steps.
        sqlite3_reset(stmt);
    }
}

void BuildDatabase::Close() {
    // db_ is cleared only after a successful close, so the destructor never closes the same handle
    // twice.
    if (db_ && sqlite3_close(db_) != SQLITE_OK) Fail("cannot close");
    db_ = nullptr;
}

} // namespace tormuna::databuild
