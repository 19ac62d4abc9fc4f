#pragma once
// The time-zone editor: the whole Countries table in name order, one zone at
// a time, with its name and standard meridian.
#include "common/Array.h"
#include "places/PlacesForms.h"

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace tormuna {

class TimeZones : public QDialog {
public:
    // Loads the window; callers show it with exec().
    explicit TimeZones(Session& s, QWidget* owner = nullptr);

    // Shows the editor modally over owner and returns when it is closed.
    static void ShowModal(Session& s, QWidget* owner);

    void Form_Load();
    void updateform();
    void takefullfocus();

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    // 1 Top, 2 Next, 3 Previous, 4 Bottom.
    void cmdMove_Click(Int16 Index);
    void txtLongitude_Change(Int16 Index);
    void txtCity_KeyPress(Int16 KeyAscii);
    void txtLongitude_KeyPress(Int16 Index, Int16 KeyAscii);
    void txtSearch_KeyPress(Int16 KeyAscii);

    // The boxes hold a new zone that is not yet saved.
    bool AddMode() const { return addMode_; }

    QFrame* Shape1;
    QLabel* Label1;
    QLabel* Label2;
    TextBox* txtCity;
    Array<TextBox*, 0, 2> txtLongitude; // meridian degrees, minutes, letter
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    TextBox* txtSearch;
    Array<QPushButton*, 1, 4> cmdMove;

private:
    bool IsZoneChanged();
    void SaveZone();
    void StartNewZone();
    TableRecordset& Zones();
    std::optional<std::int64_t> Position();
    void ReturnTo(const std::optional<std::int64_t>& mark);
    std::string ZoneText() const;
    void Handle(const std::function<void()>& handler) { RunHandler(s_, handler); }

    Session& s_;
    bool addMode_ = false;
};

} // namespace tormuna
