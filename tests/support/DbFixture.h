#pragma once
// Small data files built from the committed schemas, for tests and benchmarks.
#include "platform/db/Database.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tormuna::testing {

inline std::string SchemaText(int file) {
    std::string path =
        std::string(TORMUNA_SOURCE_DIR) + "/data/schema/zvbData" + std::to_string(file) + ".sql";
    std::ifstream in(path);
    if (!in) throw Error("Missing schema " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the system's temp folder, removed again at the end.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tormuna-db-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A data file with the schema of zvbData<file>.sql and no rows.
inline std::shared_ptr<Database> CreateDataFile(const std::filesystem::path& path, int file,
                                                const std::string& password = {}) {
    std::filesystem::create_directories(path.parent_path());
    auto db = Database::Open(path, password, Database::Mode::Create);
    db->ExecuteScript(SchemaText(file));
    return db;
}

inline std::int64_t AddZone(Database& db, const std::string& country, const std::string& zone) {
    db.Execute("INSERT INTO Countries (\"Country\", \"Zone\") VALUES (?, ?)", {country, zone});
    return db.LastInsertRowid();
}

inline std::int64_t AddPlace(Database& db, std::int64_t zone, const std::string& name, const std::string& lat,
                             const std::string& lon) {
    db.Execute(
        "INSERT INTO Places (\"Country ID\", \"PlaceName\", \"Latitude\", \"Longitude\") VALUES (?, ?, ?, ?)",
        {DbValue(static_cast<long long>(zone)), name, lat, lon});
    return db.LastInsertRowid();
}

} // namespace tormuna::testing
