#pragma once
#include "platform/db/Database.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tormuna {

// A table opened for reading and writing row by row, with a current row and
// a current index: seek by key, move, then read or edit the row in place.
//
// Moves follow the current index (its columns, then the row id, so rows with
// equal keys are each visited once); without an index they follow the row id.
// Zone and place names compare as letters (Letters.h), other texts as the
// schema's collation has them.
// Where there is no current row (after a seek without match, after a delete,
// past either end), reading or writing "the current row" is an error.
class TableRecordset {
public:
    using BookmarkType = std::int64_t;
    enum class EditModes { None, Edit, Add };

    TableRecordset(std::shared_ptr<Database> db, std::string table);

    const std::string& Name() const { return table_; }
    Database& Db() const { return *db_; }

    // The current index by its name in the program ("PrimaryKey", "Place"...); "" for none.
    const std::string& Index() const { return indexName_; }
    void Index(const std::string& name);
    const std::vector<std::string>& IndexColumns() const { return indexColumns_; }

    // Comparison "=", ">=", ">", "<=" or "<"; one key per index column, or fewer
    // for the leading columns. Text keys are sought without their trailing blanks.
    void Seek(const std::string& comparison, const std::vector<DbValue>& keys);
    bool NoMatch() const { return noMatch_; }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool HasCurrentRow() const { return pos_ == Pos::Row; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // The first row in the current order whose fields read as exactly the given
    // texts (capitals differ; an empty field reads as ""). It becomes current;
    // without one NoMatch is set and there is no current row.
    bool FindFirst(const std::vector<std::pair<std::string, std::string>>& fieldTexts);

    BookmarkType Bookmark() const;
    void Bookmark(BookmarkType mark);
    // The row last added or changed through this recordset.
    BookmarkType LastModified() const;

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const std::string& FieldName(int ordinal) const;
    int FieldOrdinal(const std::string& name) const;
    // In AddNew or Edit the fields read back what was set; otherwise the current row.
    DbValue Field(const std::string& name) const;
    DbValue Field(int ordinal) const;
    void SetField(const std::string& name, const DbValue& value);
    void SetField(int ordinal, const DbValue& value);

    long RecordCount() const;

private:
    enum class Pos { None, Row, BeforeFirst, AfterLast, Deleted };
    struct Found {
        std::int64_t rowid;
        std::vector<DbValue> key;
    };

    [[noreturn]] void Fail(const std::string& operation, const std::string& what) const;
    std::string Context(const std::string& operation) const;
    // A column as the index compares it.
    std::string Key(const std::string& column) const;
    std::string OrderBy(bool forward) const;
    std::string KeySelect() const;
    bool TryFind(const std::string& where, const std::vector<DbValue>& params, bool forward, Found& out);
    bool FindBeyond(const std::vector<std::string>& cols, const std::vector<DbValue>& vals, bool forward,
                    bool inclusive, Found& out);
    void Edge(bool first);
    void Step(bool forward, const char* operation);
    void Land(const Found& f);
    void LoadRow() const;
    void RequireCurrent(const std::string& operation) const;

    std::shared_ptr<Database> db_;
    std::string table_;
    std::vector<std::string> columns_;
    std::string indexName_;
    std::vector<std::string> indexColumns_;

    Pos pos_ = Pos::None;
    std::int64_t rowid_ = 0;
    std::vector<DbValue> key_; // index column values of the current (or just deleted) row
    bool bof_ = false;
    bool eof_ = false;
    bool noMatch_ = false;
    mutable std::vector<DbValue> row_;
    mutable std::int64_t rowLoadedAt_ = -1;

    EditModes mode_ = EditModes::None;
    std::vector<DbValue> buffer_;
    std::vector<bool> dirty_;
    std::int64_t editRowid_ = 0;
    bool hasLastModified_ = false;
    std::int64_t lastModified_ = 0;
};

} // namespace tormuna
