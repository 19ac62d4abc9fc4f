/*
 * A DataControl holds a database, a record source and the last rows read from it. The database
 * opens lazily at the first read after DatabaseName, unless one was shared through SetDatabase.
 * Refresh reads first and only then hands the rows to Show, which stores them and calls each
 * listener. Listeners are keyed by increasing ids that are never reused.
 */
#include "platform/db/DataControl.h"

#include <cctype>
#include <strings.h>

namespace tormuna {

void DataControl::DatabaseName(const std::filesystem::path& path, const std::string& password) {
    // The same path and password keep the open database; any change drops it, so the next read
    // opens the new file.
    if (db_ && db_->Path() == path && password_ == password) return;
    path_ = path;
    password_ = password;
    db_.reset();
}

void DataControl::SetDatabase(std::shared_ptr<Database> db) {
    db_ = std::move(db);
    path_ = db_ ? db_->Path() : std::filesystem::path();
}

void DataControl::SetRecordSource(RecordSource source) {
    source_ = std::move(source);
}

void DataControl::Refresh() {
    QueryResult rows = Read(source_);
    Show(source_, std::move(rows));
}

QueryResult DataControl::Read(const RecordSource& source) {
    std::string sql = source.Sql;
    std::size_t b = 0;
    while (b < sql.size() && std::isspace(static_cast<unsigned char>(sql[b])))
        ++b;
    // A blank source gives no rows and opens no file.
    if (b == sql.size()) return QueryResult();
    if (!db_) {
        if (path_.empty()) throw DatabaseError("Data control: no database is set");
        db_ = Database::Open(path_, password_);
    }
    // A source is a select only when it starts with SELECT followed by white space or the end of
    // the text, so "SELECTED" is read as a table name.
    if (strncasecmp(sql.c_str() + b, "SELECT", 6) != 0 ||
        (sql.size() > b + 6 && !std::isspace(static_cast<unsigned char>(sql[b + 6])))) {
        // A plain table name: it must name a table of the file.
        if (!db_->HasTable(sql))
            throw DatabaseError("Data control: " + db_->FileName() + " has no table \"" + sql + "\"");
        if (!source.Params.empty()) throw DatabaseError("Data control: a table name takes no values");
        sql = "SELECT * FROM " + QuoteName(sql);
    }
    return db_->OpenQuery(sql, source.Params);
}

void DataControl::Show(RecordSource source, QueryResult rows) {
    source_ = std::move(source);
    rows_ = std::move(rows);
    // The loop runs over a copy, so a listener may call Listen or StopListening while it runs.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        fn();
}

int DataControl::Listen(std::function<void()> onRefresh) {
    listeners_[nextId_] = std::move(onRefresh);
    return nextId_++;
}

void DataControl::StopListening(int id) {
    listeners_.erase(id);
}

} // namespace tormuna
