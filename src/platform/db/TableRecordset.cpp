/*
 * Gives one table a cursor that moves in the order of a chosen index without holding the rows in
 * memory. Each move runs a one-row query through TryFind, ordered by the index columns and then
 * the row id, and keeps only the current row id and its key values. Seek and Step go through
 * FindBeyond, which turns "the row past this position" into queries that SQLite can answer from
 * the index. Field reads load the current row again once the connection has written any row.
 * AddNew or Edit fill a buffer that Update writes inside a transaction, and each move, seek or new
 * edit first discards that buffer.
 */
#include "platform/db/TableRecordset.h"

#include <algorithm>
#include <strings.h>

namespace tormuna {

namespace {

// Used for table, column and index names, where case must not matter: strcasecmp compares byte by
// byte and ignores case.
bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Empty parts are skipped, so {"a = ?", "", "b > ?"} joined with " AND " gives "a = ? AND b > ?".
// This lets FindBeyond's empty condition add nothing, and an all-empty list gives "", which
// TryFind reads as no WHERE at all.
std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (const auto& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

// "rowid" is left bare because Index and Step add it as a key column.
std::string Col(const std::string& name) {
    return name == "rowid" ? name : QuoteName(name);
}

// Names that people type and read order as letters; program keys keep the
// index's own order, which SQLite answers from the index itself.
bool IsNameColumn(const std::string& table, const std::string& column) {
    return (SameName(table, "Countries") && SameName(column, "Country")) ||
           (SameName(table, "Places") && SameName(column, "PlaceName"));
}

// Stored text keys carry no trailing blanks; callers often pad theirs.
DbValue SoughtKey(const DbValue& v) {
    // Non-text keys are returned unchanged; "Paris  " is sought as "Paris".
    if (!v.IsText()) return v;
    std::string t = v.Text();
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return DbValue(std::move(t));
}

} // namespace

TableRecordset::TableRecordset(std::shared_ptr<Database> db, std::string table)
    : db_(std::move(db)), table_(std::move(table)) {
    // Fails before reading any schema. With no index set, MoveFirst lands on the lowest row id, or
    // at the end when the table is empty.
    if (!db_->HasTable(table_)) Fail("OpenRecordset", "there is no such table");
    columns_ = db_->TableColumns(table_);
    MoveFirst();
}

std::string TableRecordset::Context(const std::string& operation) const {
    return db_->FileName() + ": table \"" + table_ + "\": " + operation;
}

void TableRecordset::Fail(const std::string& operation, const std::string& what) const {
    throw DatabaseError(Context(operation) + ": " + what);
}

// ---- index ----

void TableRecordset::Index(const std::string& name) {
    // With no index the order is the row id alone.
    if (name.empty()) {
        indexName_.clear();
        indexColumns_.clear();
    } else if (SameName(name, indexName_)) {
        // The schema does not change under an open recordset: the columns stand.
        indexName_ = name;
    } else {
        // Index names are unique per file, so each is stored as "<table>:<name>".
        std::string stored;
        {
            // The braces end this statement before index_info is prepared. Column 1 of index_list
            // is the stored index name, matched on both halves of "<table>:<name>".
            Statement list(*db_, "PRAGMA index_list(" + QuoteName(table_) + ")", Context("Index"));
            while (list.Step()) {
                std::string n = list.Column(1).Text();
                auto colon = n.find(':');
                if (colon == std::string::npos) continue;
                if (SameName(n.substr(0, colon), table_) && SameName(n.substr(colon + 1), name)) {
                    stored = n;
                    break;
                }
            }
        }
        std::vector<std::string> columns;
        if (!stored.empty()) {
            std::vector<std::pair<long, std::string>> cols;
            // Column 0 is the column's place in the index and column 2 its name; sorting on the
            // place gives the columns in index order.
            Statement info(*db_, "PRAGMA index_info(" + QuoteName(stored) + ")", Context("Index"));
            while (info.Step()) {
                DbValue colName = info.Column(2);
                // An index over the row id alias reports no column name.
                cols.emplace_back(info.Column(0).Integer(), colName.IsNull() ? "rowid" : colName.Text());
            }
            std::sort(cols.begin(), cols.end());
            for (auto& c : cols)
                columns.push_back(c.second);
        } else if (const auto* declared = db_->DeclaredIndex(table_ + ":" + name)) {
            // A read-only file may lack an index it cannot be given; its columns still order the rows.
            columns = *declared;
        } else {
            // The new index is not set when this fails.
            Fail("Index", "there is no index named \"" + name + "\"");
        }
        indexName_ = name;
        indexColumns_ = std::move(columns);
    }
    // The current row stays current; its key is now that of the new index.
    if (pos_ == Pos::Row) {
        // The current row is found again by its row id so that key_ holds its values under the new
        // columns. If it has gone, the cursor has no position.
        Found f;
        if (TryFind("rowid = ?", {DbValue(static_cast<long long>(rowid_))}, true, f))
            Land(f);
        else
            pos_ = Pos::None;
    } else if (pos_ == Pos::Deleted) {
        // A deleted row has no place to step from in the new order.
        pos_ = Pos::None;
    }
}

// ---- finding rows ----

std::string TableRecordset::KeySelect() const {
    // The result holds the row id in column 0 and the index columns after it, which is the layout
    // TryFind reads back into Found.
    std::string sql = "SELECT rowid";
    for (const auto& c : indexColumns_)
        sql += ", " + Col(c);
    return sql + " FROM " + QuoteName(table_);
}

std::string TableRecordset::Key(const std::string& column) const {
    // Both ORDER BY and FindBeyond's comparisons use this same expression. If the order used
    // LETTERS and a comparison did not, Step would skip or repeat rows.
    return IsNameColumn(table_, column) ? Col(column) + " COLLATE LETTERS" : Col(column);
}

std::string TableRecordset::OrderBy(bool forward) const {
    const char* dir = forward ? " ASC" : " DESC";
    std::string sql = " ORDER BY ";
    for (const auto& c : indexColumns_)
        sql += Key(c) + dir + ", ";
    // The row id breaks ties, so rows with equal keys still have a strict order and Step can move
    // past each one.
    return sql + "rowid" + dir;
}

bool TableRecordset::TryFind(const std::string& where, const std::vector<DbValue>& params, bool forward,
                             Found& out) {
    // LIMIT 1 yields the first row in the chosen direction. The statement is cached by its SQL
    // text, so it is bound again on each call and reset before returning, found or not.
    std::string sql = KeySelect() + (where.empty() ? "" : " WHERE " + where) + OrderBy(forward) + " LIMIT 1";
    Statement& st = db_->Prepare(sql, Context("read"));
    st.Bind(params);
    bool found = st.Step();
    if (found) {
        out.rowid = st.Column(0).Integer();
        out.key.clear();
        for (std::size_t i = 0; i < indexColumns_.size(); ++i)
            out.key.push_back(st.Column(static_cast<int>(i) + 1));
    }
    st.Reset();
    return found;
}

// The first row in index order (or the last, going backward) that lies beyond
// the given leading key. Each candidate is an equality on a prefix plus one
// range on the next column, so SQLite can answer it from the index.
bool TableRecordset::FindBeyond(const std::vector<std::string>& cols, const std::vector<DbValue>& vals,
                                bool forward, bool inclusive, Found& out) {
    // For columns (a, b, rowid) and values (1, "x", 7) going forward, the levels try a = 1 AND b =
    // "x" AND rowid > 7, then a = 1 AND b > "x", then a > 1. The first level that finds a row
    // gives the next row in order. With no columns the loop does not run.
    for (std::size_t level = cols.size(); level >= 1; --level) {
        std::vector<std::string> prefix;
        std::vector<DbValue> params;
        for (std::size_t j = 0; j + 1 < level; ++j) {
            if (vals[j].IsNull()) {
                prefix.push_back(Col(cols[j]) + " IS NULL");
            } else {
                prefix.push_back(Key(cols[j]) + " = ?");
                params.push_back(vals[j]);
            }
        }
        const std::string c = Key(cols[level - 1]);
        const DbValue& v = vals[level - 1];
        // Only the deepest level may include the sought row itself. At a shallower level, equal
        // values are the deeper levels' case.
        const bool incl = inclusive && level == cols.size();
        // Nulls come first in the order.
        std::vector<std::pair<std::string, bool>> atoms; // condition, binds v
        // Going forward from a null, any non-null value lies beyond it; an inclusive null adds no
        // condition, so any row matching the prefix counts.
        if (forward) {
            if (v.IsNull())
                atoms.emplace_back(incl ? "" : c + " IS NOT NULL", false);
            else
                atoms.emplace_back(c + (incl ? " >= ?" : " > ?"), true);
        } else {
            // Going backward, values below v come first and then the nulls, which sort before
            // every value. From a null, only an inclusive seek finds anything at this level.
            if (v.IsNull()) {
                if (incl) atoms.emplace_back(c + " IS NULL", false);
            } else {
                atoms.emplace_back(c + (incl ? " <= ?" : " < ?"), true);
                atoms.emplace_back(c + " IS NULL", false);
            }
        }
        // Each condition runs as its own query so that each one stays a single index range. Their
        // order decides which match is nearer.
        for (const auto& [atom, binds] : atoms) {
            auto where = prefix;
            where.push_back(atom);
            auto p = params;
            if (binds) p.push_back(v);
            if (TryFind(Join(where, " AND "), p, forward, out)) return true;
        }
    }
    return false;
}

void TableRecordset::Land(const Found& f) {
    pos_ = Pos::Row;
    rowid_ = f.rowid;
    key_ = f.key;
    bof_ = eof_ = false;
    // Forces the next field read to load the new row.
    rowLoadedAt_ = -1;
}

void TableRecordset::Seek(const std::string& comparison, const std::vector<DbValue>& keys) {
    if (indexColumns_.empty()) Fail("Seek", "no index is set");
    // One key up to as many keys as the index has columns; fewer keys seek on the leading columns
    // only.
    if (keys.empty() || keys.size() > indexColumns_.size())
        Fail("Seek", std::to_string(keys.size()) + " keys given for the index \"" + indexName_ + "\" of " +
                         std::to_string(indexColumns_.size()) + " fields");
    CancelUpdate();
    std::vector<DbValue> sought;
    for (const auto& k : keys)
        sought.push_back(SoughtKey(k));
    std::vector<std::string> cols(indexColumns_.begin(),
                                  indexColumns_.begin() + static_cast<long>(keys.size()));

    Found f;
    bool found = false;
    if (comparison == "=") {
        std::vector<std::string> where;
        bool anyNull = false;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            where.push_back(Key(cols[i]) + " = ?");
            anyNull = anyNull || sought[i].IsNull();
        }
        // An empty key equals nothing.
        found = !anyNull && TryFind(Join(where, " AND "), sought, true, f);
    } else if (comparison == ">=" || comparison == ">") {
        found = FindBeyond(cols, sought, true, comparison == ">=", f);
    } else if (comparison == "<=" || comparison == "<") {
        found = FindBeyond(cols, sought, false, comparison == "<=", f);
    } else {
        Fail("Seek", "unknown comparison \"" + comparison + "\"");
    }
    // Kept so that RequireCurrent can say the seek found nothing.
    noMatch_ = !found;
    if (found)
        Land(f);
    else
        pos_ = Pos::None;
}

bool TableRecordset::FindFirst(const std::vector<std::pair<std::string, std::string>>& fieldTexts) {
    CancelUpdate();
    std::vector<std::string> where;
    std::vector<DbValue> params;
    // Each field is compared as text: null as '', case and accents counting. Integer 12 matches
    // "12". An unknown field name throws. An empty list matches the first row in index order.
    for (const auto& [name, text] : fieldTexts) {
        where.push_back("CAST(COALESCE(" + Col(FieldName(FieldOrdinal(name))) +
                        ", '') AS TEXT) = ? COLLATE BINARY");
        params.emplace_back(text);
    }
    Found f;
    const bool found = TryFind(Join(where, " AND "), params, true, f);
    noMatch_ = !found;
    if (found)
        Land(f);
    else
        pos_ = Pos::None;
    return found;
}

// ---- moves ----

void TableRecordset::Edge(bool first) {
    CancelUpdate();
    Found f;
    // On an empty table both flags are set. MoveFirst leaves the cursor after the end and MoveLast
    // leaves it before the start, so the opposite move runs Edge again.
    if (TryFind("", {}, first, f)) {
        Land(f);
    } else {
        pos_ = first ? Pos::AfterLast : Pos::BeforeFirst;
        bof_ = eof_ = true;
    }
}

void TableRecordset::MoveFirst() {
    Edge(true);
}
void TableRecordset::MoveLast() {
    Edge(false);
}

void TableRecordset::MoveNext() {
    // From before the start, the next row is the first one.
    if (pos_ == Pos::BeforeFirst) return MoveFirst();
    if (pos_ == Pos::AfterLast) Fail("MoveNext", "no current row (already past the last row)");
    Step(true, "MoveNext");
}

void TableRecordset::MovePrevious() {
    if (pos_ == Pos::AfterLast) return MoveLast();
    if (pos_ == Pos::BeforeFirst) Fail("MovePrevious", "no current row (already before the first row)");
    Step(false, "MovePrevious");
}

// One row on in the index order (then row id), or past the end that way.
void TableRecordset::Step(bool forward, const char* operation) {
    // A cursor with no position (a failed seek, a lost row) cannot step. A deleted row can still
    // step, from the key and row id it had.
    if (pos_ == Pos::None) Fail(operation, "no current row");
    CancelUpdate();
    auto cols = indexColumns_;
    // Adding the row id makes the position unique. From "Paris" with row id 7, the next row is
    // another "Paris" with a larger row id, or else the next name.
    cols.push_back("rowid");
    auto vals = key_;
    vals.push_back(DbValue(static_cast<long long>(rowid_)));
    Found f;
    if (FindBeyond(cols, vals, forward, false, f)) {
        Land(f);
    } else {
        pos_ = forward ? Pos::AfterLast : Pos::BeforeFirst;
        // Leaving the end sets the flag for that end and clears the other.
        eof_ = forward;
        bof_ = !forward;
    }
}

// ---- bookmarks ----

TableRecordset::BookmarkType TableRecordset::Bookmark() const {
    RequireCurrent("Bookmark");
    return rowid_;
}

void TableRecordset::Bookmark(BookmarkType mark) {
    CancelUpdate();
    Found f;
    // A bookmark is a row id, so it stays valid under any index for as long as the row exists.
    if (!TryFind("rowid = ?", {DbValue(static_cast<long long>(mark))}, true, f))
        Fail("Bookmark", "the row of this bookmark is no longer in the table");
    Land(f);
}

TableRecordset::BookmarkType TableRecordset::LastModified() const {
    // Only Update sets this.
    if (!hasLastModified_) Fail("LastModified", "no row has been written");
    return lastModified_;
}

// ---- current row ----

void TableRecordset::RequireCurrent(const std::string& operation) const {
    // Every case except Row throws, each naming why there is no row.
    switch (pos_) {
    case Pos::Row:
        return;
    case Pos::None:
        Fail(operation, noMatch_ ? "no current row (the seek found no match)" : "no current row");
    case Pos::Deleted:
        Fail(operation, "no current row (it was deleted)");
    case Pos::BeforeFirst:
        Fail(operation, "no current row (before the first row)");
    case Pos::AfterLast:
        Fail(operation, "no current row (after the last row)");
    }
}

void TableRecordset::LoadRow() const {
    // The loaded row stays valid while the connection's change count is unchanged and the row has
    // every column. Land and the writes set rowLoadedAt_ to -1 to force a reload.
    if (rowLoadedAt_ == db_->ChangeCount() && row_.size() == columns_.size()) return;
    Statement& st = db_->Prepare("SELECT * FROM " + QuoteName(table_) + " WHERE rowid = ?", Context("read"));
    st.Bind({DbValue(static_cast<long long>(rowid_))});
    // The row may have been deleted through this or another recordset since the cursor landed on
    // it.
    if (!st.Step()) {
        st.Reset();
        Fail("read", "the current row is no longer in the table");
    }
    row_.clear();
    for (int i = 0; i < st.ColumnCount(); ++i)
        row_.push_back(st.Column(i));
    st.Reset();
    rowLoadedAt_ = db_->ChangeCount();
}

const std::string& TableRecordset::FieldName(int ordinal) const {
    if (ordinal < 0 || ordinal >= FieldCount())
        Fail("Field", "no field at position " + std::to_string(ordinal));
    return columns_[static_cast<std::size_t>(ordinal)];
}

int TableRecordset::FieldOrdinal(const std::string& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (SameName(columns_[i], name)) return static_cast<int>(i);
    Fail("Field", "there is no field named \"" + name + "\"");
}

DbValue TableRecordset::Field(const std::string& name) const {
    return Field(FieldOrdinal(name));
}

DbValue TableRecordset::Field(int ordinal) const {
    // Called only to check the ordinal, which throws when it is out of range.
    FieldName(ordinal);
    // During AddNew or Edit, reads come from the buffer, so fields of a new row that were not set
    // read as null.
    if (mode_ != EditModes::None) return buffer_[static_cast<std::size_t>(ordinal)];
    RequireCurrent("read field \"" + columns_[static_cast<std::size_t>(ordinal)] + "\"");
    LoadRow();
    return row_[static_cast<std::size_t>(ordinal)];
}

void TableRecordset::SetField(const std::string& name, const DbValue& value) {
    SetField(FieldOrdinal(name), value);
}

void TableRecordset::SetField(int ordinal, const DbValue& value) {
    FieldName(ordinal);
    if (mode_ == EditModes::None)
        Fail("set field \"" + columns_[static_cast<std::size_t>(ordinal)] + "\"",
             "no AddNew or Edit in progress");
    // Only fields marked dirty are written by Update.
    buffer_[static_cast<std::size_t>(ordinal)] = value;
    dirty_[static_cast<std::size_t>(ordinal)] = true;
}

long TableRecordset::RecordCount() const {
    Statement& st = db_->Prepare("SELECT count(*) FROM " + QuoteName(table_), Context("RecordCount"));
    st.Bind({});
    st.Step();
    long n = static_cast<long>(st.Column(0).Integer());
    st.Reset();
    return n;
}

// ---- writes ----

void TableRecordset::AddNew() {
    CancelUpdate();
    mode_ = EditModes::Add;
    // A new row needs no current row; every field starts null and none is dirty.
    buffer_.assign(columns_.size(), DbValue());
    dirty_.assign(columns_.size(), false);
}

void TableRecordset::Edit() {
    CancelUpdate();
    RequireCurrent("Edit");
    LoadRow();
    // The buffer starts as the stored row. editRowid_ stays the target because any move cancels
    // the edit.
    buffer_ = row_;
    dirty_.assign(columns_.size(), false);
    editRowid_ = rowid_;
    mode_ = EditModes::Edit;
}

void TableRecordset::CancelUpdate() {
    mode_ = EditModes::None;
    buffer_.clear();
    dirty_.clear();
}

void TableRecordset::Update() {
    if (mode_ == EditModes::None) Fail("Update", "no AddNew or Edit in progress");
    std::vector<std::string> names;
    std::vector<DbValue> values;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // Fields that were not set keep their stored value in an edit and take the table's default
        // in an insert.
        if (!dirty_[i]) continue;
        names.push_back(QuoteName(columns_[i]));
        values.push_back(buffer_[i]);
    }

    if (mode_ == EditModes::Add) {
        std::string sql = "INSERT INTO " + QuoteName(table_);
        if (names.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string marks;
            for (std::size_t i = 0; i < names.size(); ++i)
                marks += i ? ", ?" : "?";
            sql += " (" + Join(names, ", ") + ") VALUES (" + marks + ")";
        }
        // If the write fails, the transaction rolls back and the exception skips CancelUpdate, so
        // the buffer and edit mode survive for another try.
        db_->InTransaction([&] {
            Statement& st = db_->Prepare(sql, Context("Update (new row)"));
            st.Bind(values);
            st.Step();
            st.Reset();
        });
        // The cursor does not move to the inserted row.
        lastModified_ = db_->LastInsertRowid();
    } else {
        std::int64_t target = editRowid_;
        if (!names.empty()) {
            // For names "A" and "B" this gives SET "A" = ?, "B" = ? WHERE rowid = ?. The values
            // follow the same order, with the row id bound last.
            std::string sql =
                "UPDATE " + QuoteName(table_) + " SET " + Join(names, " = ?, ") + " = ? WHERE rowid = ?";
            values.emplace_back(static_cast<long long>(editRowid_));
            db_->InTransaction([&] {
                Statement& st = db_->Prepare(sql, Context("Update"));
                st.Bind(values);
                st.Step();
                st.Reset();
                // Throwing here undoes the write before it is committed.
                if (db_->Changes() != 1) Fail("Update", "the row being edited is no longer in the table");
            });
            // Writing the id column moves the row to another row id.
            Found f;
            if (!TryFind("rowid = ?", {DbValue(static_cast<long long>(target))}, true, f)) {
                // When the row is gone from its old row id, each dirty integer value is tried as a
                // row id in column order, and the first row found is taken as the edited row.
                for (std::size_t i = 0; i < columns_.size(); ++i)
                    if (dirty_[i] && buffer_[i].IsInteger()) {
                        Found g;
                        if (TryFind("rowid = ?", {buffer_[i]}, true, g)) {
                            target = g.rowid;
                            break;
                        }
                    }
            }
        }
        // With nothing set, nothing is written, yet the edited row still counts as the last
        // modified.
        lastModified_ = target;
        // The edited row stays current, under its new key.
        if (pos_ == Pos::Row && rowid_ == editRowid_) {
            Found f;
            if (TryFind("rowid = ?", {DbValue(static_cast<long long>(target))}, true, f)) Land(f);
        }
    }
    hasLastModified_ = true;
    CancelUpdate();
    rowLoadedAt_ = -1;
}

void TableRecordset::Delete() {
    CancelUpdate();
    RequireCurrent("Delete");
    db_->InTransaction([&] {
        Statement& st =
            db_->Prepare("DELETE FROM " + QuoteName(table_) + " WHERE rowid = ?", Context("Delete"));
        st.Bind({DbValue(static_cast<long long>(rowid_))});
        st.Step();
        st.Reset();
        // A row that was already gone throws, and the transaction is undone.
        if (db_->Changes() != 1) Fail("Delete", "the current row is no longer in the table");
    });
    // Field reads now fail, while MoveNext and MovePrevious step from the deleted row's key and
    // row id.
    pos_ = Pos::Deleted;
    rowLoadedAt_ = -1;
}

} // namespace tormuna
