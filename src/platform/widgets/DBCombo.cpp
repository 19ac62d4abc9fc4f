/*
 * An editable combo box whose entries come from a data control's recordset, with a bound value
 * kept beside each entry in bound_. Fill rebuilds the entries and bound_ whenever the control
 * notifies or a field setting changes, and keeps the chosen row or the shown text. Updates the
 * program makes set filling_ so that Qt's own signals are ignored, then call TextOrRowChanged
 * once. That method compares the text and the bound value with lastText_ and lastRow_, so Change
 * fires only on a real difference.
 */
#include "platform/widgets/DBCombo.h"

#include "platform/widgets/FormControls.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace tormuna {

DBCombo::DBCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text never becomes a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: completion would change it behind the user's back.
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, [this] { TextOrRowChanged(); });
    // Picking the second of two equal entries changes the row, not the text.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        TextOrRowChanged();
        ShowFromStart();
    });
    // Only a pick in the list raises Click; index changes the program makes do not.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        ShowFromStart();
        emit Click();
    });
}

DBCombo::~DBCombo() {
    // Ends the subscription whose callback refers to this box.
    if (data_) data_->StopListening(listenId_);
}

void DBCombo::SetRowSource(DataControl* data) {
    if (data_) data_->StopListening(listenId_);
    data_ = data;
    // Zero marks that there is no subscription.
    listenId_ = data_ ? data_->Listen([this] { Fill(); }) : 0;
    Fill();
}

void DBCombo::SetListField(const std::string& field) {
    listField_ = field;
    Fill();
}

void DBCombo::SetBoundColumn(const std::string& column) {
    boundColumn_ = column;
    Fill();
}

void DBCombo::SetText(const QString& text) {
    if (text == currentText()) return;
    // Set while the box changes itself, so the signals this raises are ignored and Change fires
    // once at the end.
    filling_ = true;
    setCurrentIndex(-1); // a text set binds the first row that shows it
    setEditText(text);
    ShowFromStart();
    filling_ = false;
    TextOrRowChanged();
}

void DBCombo::ChooseRow(int row) {
    if (row < 0 || row >= count()) throw Error("List: there is no row " + std::to_string(row));
    filling_ = true;
    setCurrentIndex(row);
    if (currentText() != itemText(row)) setEditText(itemText(row));
    ShowFromStart();
    filling_ = false;
    TextOrRowChanged();
}

bool DBCombo::ChooseBoundValue(const DbValue& value) {
    // A null value never matches; among equal bound values the first row wins.
    if (value.IsNull()) return false;
    for (std::size_t r = 0; r < bound_.size(); ++r)
        if (bound_[r] == value) {
            ChooseRow(static_cast<int>(r));
            return true;
        }
    return false;
}

void DBCombo::TextOrRowChanged() {
    if (filling_) return;
    const QString text = currentText();
    const int row = MatchedRow();
    const auto boundOf = [this](int r) {
        return r >= 0 && r < static_cast<int>(bound_.size()) ? bound_[static_cast<std::size_t>(r)]
                                                             : DbValue();
    };
    // Rows are compared by bound value, so moving between two rows with the same text and the same
    // bound value raises no Change.
    const bool changed = text != lastText_ || !(boundOf(row) == boundOf(lastRow_));
    lastText_ = text;
    lastRow_ = row;
    if (changed) emit Change();
}

// Refilling the list keeps the text, so a text set before the rows were read
// finds its row once they are; a chosen row stays chosen while its bound value
// is listed, with the text the row now has.
void DBCombo::Fill() {
    const QString text = currentText();
    const int was = currentIndex();
    // The chosen row is kept only while it still shows its own text; edited text drops it.
    const DbValue chosen = was >= 0 && was < static_cast<int>(bound_.size()) && itemText(was) == text
                               ? bound_[static_cast<std::size_t>(was)]
                               : DbValue();
    filling_ = true;
    clear();
    bound_.clear();
    if (data_ && !listField_.empty()) {
        const QueryResult& rows = data_->Recordset();
        const int column = rows.FieldIndex(listField_);
        const int boundColumn = rows.FieldIndex(boundColumn_.empty() ? listField_ : boundColumn_);
        if (column >= 0)
            for (long r = 0; r < rows.RecordCount(); ++r) {
                const auto& row = rows.Row(r);
                addItem(QString::fromStdString(row[static_cast<std::size_t>(column)].Text()));
                bound_.push_back(boundColumn >= 0 ? row[static_cast<std::size_t>(boundColumn)] : DbValue());
            }
    }
    int keep = -1;
    if (!chosen.IsNull())
        for (std::size_t r = 0; r < bound_.size() && keep < 0; ++r)
            if (bound_[r] == chosen) keep = static_cast<int>(r);
    setCurrentIndex(keep);
    // With no row to keep, the old text is put back and binds through MatchedRow.
    if (keep < 0) setEditText(text);
    ShowFromStart();
    // Recording the state here keeps a refill from raising Change.
    lastText_ = currentText();
    lastRow_ = MatchedRow();
    filling_ = false;
}

void DBCombo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (QLineEdit* edit = lineEdit()) KeepWholeSelectionFromStart(edit);
}

void DBCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (BetweenControls(event->reason())) ShowFromStart();
}

void DBCombo::ShowFromStart() {
    if (QLineEdit* edit = lineEdit()) tormuna::ShowFromStart(edit);
}

int DBCombo::MatchedRow() const {
    const QString text = currentText();
    const int chosen = currentIndex();
    // The current row wins when it shows the text, so of two equal entries the picked one binds;
    // otherwise the first exact, case-sensitive match does.
    if (chosen >= 0 && chosen < count() && itemText(chosen) == text) return chosen;
    return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int DBCombo::FirstMatch() const {
    const int row = MatchedRow();
    const QString text = currentText();
    // Empty text does no prefix search; "ab" finds the first row that starts with "Ab" or "ab".
    if (row >= 0 || text.isEmpty()) return row;
    for (int r = 0; r < count(); ++r)
        if (itemText(r).startsWith(text, Qt::CaseInsensitive)) return r;
    return -1;
}

void DBCombo::showPopup() {
    // Raised first, so a handler can refill the rows before their widths are measured.
    emit ListOpening();
    QAbstractItemView* list = view();
    const QFontMetrics metrics(list->font());
    int longest = 0;
    for (int r = 0; r < count(); ++r)
        longest = std::max(longest, metrics.horizontalAdvance(itemText(r)));
    // The entry's own margins, the list's frame and its scroll bar.
    const int wanted = longest + 4 * metrics.averageCharWidth() + 2 * list->frameWidth() +
                       list->verticalScrollBar()->sizeHint().width();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = shown ? shown->availableGeometry().width() : wanted;
    // With a longest entry of 300, an average character width of 7, a frame of 1 and a scroll bar
    // of 15, the list wants 300 + 28 + 2 + 15 = 345; it is at least as wide as the box and at most
    // as wide as the screen.
    list->setMinimumWidth(std::min(std::max(width(), wanted), screenWidth));
    QComboBox::showPopup();
    // Stands the opened list on the matched row, scrolled to the top.
    if (const int row = FirstMatch(); row >= 0) {
        const QModelIndex at = model()->index(row, modelColumn(), rootModelIndex());
        list->setCurrentIndex(at);
        list->scrollTo(at, QAbstractItemView::PositionAtTop);
    }
}

DbValue DBCombo::BoundValueOf(const QString& text) const {
    // Looks up by text rather than by the current row, so of two equal entries it gives the first.
    const int row = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0 || row >= static_cast<int>(bound_.size())) return {};
    return bound_[static_cast<std::size_t>(row)];
}

DbValue DBCombo::BoundText() const {
    // Uses MatchedRow, so a picked duplicate gives its own bound value.
    const int row = MatchedRow();
    if (row < 0 || row >= static_cast<int>(bound_.size())) return {};
    return bound_[static_cast<std::size_t>(row)];
}

} // namespace tormuna
