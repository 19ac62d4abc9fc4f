#pragma once
// The places editor: the places of one time zone, one at a time, in name
// order. The zone is the current row of CountriesRecordset when it opens.
#include "places/RecordEditor.h"
#include "platform/db/DbValue.h"

namespace tormuna {

class PlaceEditor : public RecordEditor {
public:
    // Loads the window on the current zone; callers show it with exec().
    explicit PlaceEditor(PlacesContext s, QWidget* owner = nullptr);

    // Shows the editor modally over owner and returns when it is closed, with
    // the id of the place last added, empty when none was.
    static DbValue ShowModal(PlacesContext s, QWidget* owner);

    void Form_Load();
    // Shows the current row of PlacesRecordset when it is a place of the zone.
    void updateform();

    void cmdDelete_Click() override;
    void cmdFind_Click() override;
    void cmdMove_Click(Int16 Index) override;

    // The zone whose places are edited; empty when none was current at opening.
    const DbValue& ZoneId() const { return zoneId_; }
    // The place last added in this window; empty when none was.
    const DbValue& AddedPlace() const { return added_; }

    QLabel* lblLatitude;
    QLabel* lblLongitude;
    CoordinateBoxes& txtLatitude;
    CoordinateBoxes& txtLongitude;

private:
    TableRecordset& Table() override;
    bool IsRecordChanged() override;
    void SaveRecord() override;
    void ShowFirstPlace();
    bool InZone() const;
    bool SeekFirstOfZone();
    bool SeekLastOfZone();

    DbValue zoneId_;
    DbValue added_;
};

} // namespace tormuna
