#pragma once
// The places editor: the places of one time zone, one at a time, in name
// order. The zone is the current row of CountriesRecordset when it opens.
#include "common/Array.h"
#include "places/PlacesForms.h"
#include "platform/db/DbValue.h"

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace tormuna {

class frmPlaces : public QDialog {
public:
    // Loads the window on the current zone; callers show it with exec().
    explicit frmPlaces(Session& s, QWidget* owner = nullptr);

    // Shows the editor modally over owner and returns when it is closed, with
    // the id of the place last added, empty when none was.
    static DbValue ShowModal(Session& s, QWidget* owner);

    void Form_Load();
    // Shows the current row of PlacesRecordset when it is a place of the zone.
    void updateform();
    void takefullfocus();

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    // 1 Top, 2 Next, 3 Previous, 4 Bottom.
    void cmdMove_Click(Int16 Index);
    void txtLatitude_Change(Int16 Index);
    void txtLongitude_Change(Int16 Index);
    void txtCity_KeyPress(Int16 KeyAscii);
    void txtLatitude_KeyPress(Int16 Index, Int16 KeyAscii);
    void txtLongitude_KeyPress(Int16 Index, Int16 KeyAscii);
    void txtSearch_KeyPress(Int16 KeyAscii);

    // The boxes hold a new place that is not yet saved.
    bool AddMode() const { return addMode_; }
    // The zone whose places are edited; empty when none was current at opening.
    const DbValue& ZoneId() const { return zoneId_; }
    // The place last added in this window; empty when none was.
    const DbValue& AddedPlace() const { return added_; }

    QFrame* Shape1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TextBox* txtCity;
    Array<TextBox*, 0, 2> txtLatitude;  // degrees, minutes, letter
    Array<TextBox*, 0, 2> txtLongitude; // degrees, minutes, letter
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    TextBox* txtSearch;
    Array<QPushButton*, 1, 4> cmdMove;

private:
    bool IsPlaceChanged();
    void SavePlace();
    void StartNewPlace();
    void ShowFirstPlace();
    bool InZone() const;
    bool SeekFirstOfZone();
    bool SeekLastOfZone();
    std::optional<std::int64_t> Position() const;
    void ReturnTo(const std::optional<std::int64_t>& mark);
    void Handle(const std::function<void()>& handler) { RunHandler(s_, handler); }

    Session& s_;
    DbValue zoneId_;
    DbValue added_;
    bool addMode_ = false;
};

} // namespace tormuna
