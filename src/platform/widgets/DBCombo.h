#pragma once
#include "platform/db/DataControl.h"

#include <QComboBox>
#include <string>

namespace tormuna {

// A combo box bound to a data control: it lists the list field of every row
// and gives, as its bound value, the bound column of the row whose list text
// it shows (empty when the text matches no row).
//
// Change is raised whenever the text changes, by the user or by SetText, and
// not when SetText is given the text already shown. A window's load that must
// set a text without raising Change holds a QSignalBlocker on the box.
class DBCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBCombo(QWidget* parent = nullptr);
    ~DBCombo() override;

    // The data control is not owned and must outlive the box.
    void SetRowSource(DataControl* data);
    DataControl* RowSource() const { return data_; }
    void SetListField(const std::string& field);
    const std::string& ListField() const { return listField_; }
    void SetBoundColumn(const std::string& column) { boundColumn_ = column; }
    const std::string& BoundColumn() const { return boundColumn_; }

    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    DbValue BoundText() const;
    // The row of the row source whose list text the box shows, -1 for none.
    int MatchedRow() const;

signals:
    void Change();
    // The user picked an entry of the list.
    void Click();

private:
    void Fill();

    DataControl* data_ = nullptr;
    int listenId_ = 0;
    std::string listField_;
    std::string boundColumn_;
    bool filling_ = false;
};

} // namespace tormuna
