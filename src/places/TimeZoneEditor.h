#pragma once
// The time-zone editor: the whole Countries table in name order, one zone at
// a time, with its name and standard meridian.
#include "places/RecordEditor.h"

namespace tormuna {

class TimeZoneEditor : public RecordEditor {
public:
    // Loads the window; callers show it with exec().
    explicit TimeZoneEditor(PlacesContext s, QWidget* owner = nullptr);

    // Shows the editor modally over owner and returns when it is closed.
    static void ShowModal(PlacesContext s, QWidget* owner);

    void Form_Load();
    void updateform();

    void cmdDelete_Click() override;
    void cmdFind_Click() override;
    void cmdMove_Click(Int16 Index) override;

    QLabel* lblLongitude;
    CoordinateBoxes& txtLongitude; // the zone's meridian

private:
    TableRecordset& Table() override;
    bool IsRecordChanged() override;
    void SaveRecord() override;
    // The Countries recordset in name order.
    TableRecordset& Zones();
};

} // namespace tormuna
