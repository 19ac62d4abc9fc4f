#include "platform/widgets/DBCombo.h"

#include <QLineEdit>

namespace tormuna {

DBCombo::DBCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: completion would change it behind the user's back.
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!filling_) emit Change();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { emit Click(); });
}

DBCombo::~DBCombo() {
    if (data_) data_->StopListening(listenId_);
}

void DBCombo::SetRowSource(DataControl* data) {
    if (data_) data_->StopListening(listenId_);
    data_ = data;
    listenId_ = data_ ? data_->Listen([this] { Fill(); }) : 0;
    Fill();
}

void DBCombo::SetListField(const std::string& field) {
    listField_ = field;
    Fill();
}

void DBCombo::SetText(const QString& text) {
    if (text == currentText()) return;
    setEditText(text);
}

// Refilling the list keeps the text, so a text set before the rows were read
// finds its row once they are.
void DBCombo::Fill() {
    const QString text = currentText();
    filling_ = true;
    clear();
    if (data_ && !listField_.empty()) {
        const QueryResult& rows = data_->Recordset();
        int column = rows.FieldIndex(listField_);
        if (column >= 0)
            for (long r = 0; r < rows.RecordCount(); ++r)
                addItem(QString::fromStdString(rows.Row(r)[static_cast<std::size_t>(column)].Text()));
    }
    setCurrentIndex(-1);
    setEditText(text);
    filling_ = false;
}

int DBCombo::MatchedRow() const {
    if (!data_ || listField_.empty()) return -1;
    const QueryResult& rows = data_->Recordset();
    int column = rows.FieldIndex(listField_);
    if (column < 0) return -1;
    const std::string text = currentText().toStdString();
    for (long r = 0; r < rows.RecordCount(); ++r)
        if (rows.Row(r)[static_cast<std::size_t>(column)].Text() == text) return static_cast<int>(r);
    return -1;
}

DbValue DBCombo::BoundText() const {
    int row = MatchedRow();
    if (row < 0) return {};
    const QueryResult& rows = data_->Recordset();
    int column = rows.FieldIndex(boundColumn_.empty() ? listField_ : boundColumn_);
    if (column < 0) return {};
    return rows.Row(row)[static_cast<std::size_t>(column)];
}

} // namespace tormuna
