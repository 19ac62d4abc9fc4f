#pragma once
// What the places editor and the time-zone editor share: one record of a
// table at a time in a name box and coordinate boxes, Add, Delete, Find with
// its search box and four moves, and "Save Changes?" before a changed record
// is left.
#include "common/Array.h"
#include "places/CoordinateBoxes.h"
#include "places/PlacesForms.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace tormuna {

class RecordEditor : public QDialog {
public:
    void takefullfocus();

    void cmdAdd_Click();
    virtual void cmdDelete_Click() = 0;
    virtual void cmdFind_Click() = 0;
    // 1 Top, 2 Next, 3 Previous, 4 Bottom.
    virtual void cmdMove_Click(Int16 Index) = 0;
    void txtCity_KeyPress(Int16 KeyAscii);
    void txtSearch_KeyPress(Int16 KeyAscii);

    // The boxes hold a new record that is not yet saved.
    bool AddMode() const { return addMode_; }

    QFrame* shpRecord;
    QLabel* lblName;
    TextBox* txtCity; // the place's or the zone's name
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    TextBox* txtSearch;
    Array<QPushButton*, 1, 4> cmdMove;

    // Where the shared controls go, in twips.
    struct Layout {
        const char* Title;
        QSize Size;
        QRect Frame; // the box drawn round the record
        const char* NameCaption;
        QRect NameLabel;
        QRect NameBox;
        QRect Add;
        QRect Delete;
        QRect Find;
        QRect Search;
        // The four move buttons stand in a row from here.
        int MovesLeft;
        int MovesTop;
    };

    // A coordinate row below the name, in twips: its label, and its three
    // boxes (degrees, minutes, letter) at BoxLefts on one line.
    struct CoordinateRow {
        const char* Caption;
        QRect Label;
        CoordinateKind Kind;
        std::array<int, 3> BoxLefts;
        int BoxTop;
    };

protected:
    // boxText, where given, colours the texts of the boxes.
    RecordEditor(PlacesContext s, QWidget* owner, const Layout& layout, const QColor& boxText = QColor());

    // A coordinate row below the name: its label and boxes. Enter moves from
    // the name through the rows in the order they are added, then to the search box.
    CoordinateBoxes* AddCoordinateRow(const CoordinateRow& row, QLabel*& labelOut);
    // Sets the tab order, gives the first control the focus and loads the record.
    void Finish(const std::vector<QWidget*>& tabOrder, const std::function<void()>& load);

    // The table whose current row the boxes show.
    virtual TableRecordset& Table() = 0;
    virtual bool IsRecordChanged() = 0;
    virtual void SaveRecord() = 0;

    // When the record shown was changed, "Save Changes?" and the save on Yes.
    SavePromptResult AskToSave();
    // A new record: empty boxes, the first letters, the focus in the name box.
    void StartNewRecord();

    std::optional<std::int64_t> Position();
    void ReturnTo(const std::optional<std::int64_t>& mark);
    void Handle(const std::function<void()>& handler) { RunHandler(s_.Messages, handler); }

    PlacesContext s_;
    bool addMode_ = false;

private:
    QColor boxText_;
    std::vector<CoordinateBoxes*> rows_;
};

} // namespace tormuna
