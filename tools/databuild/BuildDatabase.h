#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tormuna::databuild {

// A column value to insert: NULL, a whole number or a text.
using Cell = std::variant<std::monostate, std::int64_t, std::string>;

// A new SQLite file being written by the builder, keyed when a password is given.
class BuildDatabase {
public:
    BuildDatabase(const std::filesystem::path& file, const std::string& password);
    ~BuildDatabase();
    BuildDatabase(const BuildDatabase&) = delete;
    BuildDatabase& operator=(const BuildDatabase&) = delete;

    void Exec(const std::string& sql);
    // Inserts rows in the given order; values are bound, never spliced.
    void Insert(const std::string& table, const std::vector<std::string>& columns,
                const std::vector<std::vector<Cell>>& rows);
    void Close();

private:
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

} // namespace tormuna::databuild
