#pragma once
#include "platform/db/Database.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tormuna {

// What a data control reads: a table name, or a select statement with its
// values bound to "?" placeholders.
struct RecordSource {
    std::string Sql;
    std::vector<DbValue> Params;
};

// The invisible data control of a window: a database, a record source and the
// rows last read from it. Bound lists and grids listen for Refresh.
class DataControl {
public:
    // The file is opened at the next Refresh; an open database may be shared instead.
    void DatabaseName(const std::filesystem::path& path, const std::string& password = {});
    const std::filesystem::path& DatabaseName() const { return path_; }
    void SetDatabase(std::shared_ptr<Database> db);

    void SetRecordSource(RecordSource source);
    void SetRecordSource(const std::string& tableOrSelect) {
        SetRecordSource(RecordSource{tableOrSelect, {}});
    }
    const RecordSource& GetRecordSource() const { return source_; }

    // Reads the rows again and tells every listener. An empty record source
    // gives no rows. A read that fails leaves the rows and listeners as they were.
    void Refresh();
    // The rows of a source as they stand now; the control is left as it is,
    // so that a window can read all it needs before it changes anything.
    QueryResult Read(const RecordSource& source);
    // Takes rows read from source as its own and tells every listener.
    void Show(RecordSource source, QueryResult rows);
    const QueryResult& Recordset() const { return rows_; }

    int Listen(std::function<void()> onRefresh);
    void StopListening(int id);

private:
    std::filesystem::path path_;
    std::string password_;
    std::shared_ptr<Database> db_;
    RecordSource source_;
    QueryResult rows_;
    std::map<int, std::function<void()>> listeners_;
    int nextId_ = 1;
};

} // namespace tormuna
