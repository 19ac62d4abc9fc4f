#pragma once
#include "platform/db/DataControl.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace tormuna {

// A combo box bound to a data control: it lists the list field of every row
// and gives, as its bound value, the bound column of the row whose list text
// it shows (empty when the text matches no row).
//
// Change is raised whenever the text or the chosen row changes, by the user,
// by SetText or by ChooseRow, and not when SetText is given the text already
// shown. A window's load that must set a text without raising Change holds a
// QSignalBlocker on the box.
//
// A name longer than the box shows its start, as a person reads it: when the
// program sets it, when the list picks a row, when the rows are read again,
// when the keyboard brings the focus and when the user leaves the box for
// another control.
//
// Lists may hold one text twice (two places of one name): the entry the user
// picked, or the row chosen by ChooseRow, is the one bound; a text set or
// typed binds the first row that shows it.
class DBCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBCombo(QWidget* parent = nullptr);
    ~DBCombo() override;

    // The data control is not owned and must outlive the box.
    void SetRowSource(DataControl* data);
    void SetListField(const std::string& field);
    void SetBoundColumn(const std::string& column);

    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    DbValue BoundText() const;
    // The bound value that the text would give: that of the first row showing it.
    DbValue BoundValueOf(const QString& text) const;
    // The row of the row source that the box binds, -1 for none.
    int MatchedRow() const;
    // Shows and binds one row of the row source.
    void ChooseRow(int row);
    // Chooses the row whose bound column holds the value; false when none does.
    bool ChooseBoundValue(const DbValue& value);
    // The row the open list stands on: the row of the text shown, else the
    // first whose text begins with it (capitals or not); -1 for none.
    int FirstMatch() const;

    // The open list is as wide as its longest entry, so that long names of
    // one beginning can be told apart, and stands on FirstMatch().
    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void Change();
    // The user picked an entry of the list.
    void Click();
    // The list is about to open: its rows may be read again first.
    void ListOpening();

private:
    void Fill();
    void TextOrRowChanged();
    void ShowFromStart();

    DataControl* data_ = nullptr;
    int listenId_ = 0;
    std::string listField_;
    std::string boundColumn_;
    bool filling_ = false;
    // The bound value of each listed row, kept so a refill can find the chosen row again.
    std::vector<DbValue> bound_;
    QString lastText_;
    int lastRow_ = -1;
};

} // namespace tormuna
