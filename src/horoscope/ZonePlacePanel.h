#pragma once
// The time-zone and birth-place boxes of a birth-data panel, with the place
// list of the chosen zone, the place's coordinates and the "*" button that
// opens the places editor on the zone.
#include "platform/db/DataControl.h"
#include "platform/widgets/DBCombo.h"
#include "session/Session.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <string>

class QLineEdit;
class QPushButton;
class QWidget;

namespace tormuna {

class ZonePlacePanel : public QObject {
public:
    // zones: the window's zone list, shared by its panels; it must outlive the panel.
    ZonePlacePanel(Session& s, QWidget* parent, DataControl& zones);
    // The boxes go first: they listen to the data controls.
    ~ZonePlacePanel() override;

    // Binds the place list to the open places file; its rows are those of the
    // zone shown, read now. Runs no handler.
    void Bind();

    // Texts set by a window's load: no handler runs.
    void SetZoneTextQuietly(const std::string& text);
    void SetPlaceTextQuietly(const std::string& text);
    // Reads the places of the zone shown into the place list; a place chosen
    // before stays chosen while the list holds it.
    void ListZonePlaces();
    // Reads the window's zone list again after a zone was added, changed or
    // deleted: a panel keeps its zone while it exists and chooses none once it is gone.
    static void RereadZones(DataControl& zones, std::initializer_list<ZonePlacePanel*> panels);

    void cmbZones_Change();
    void cmbPlaces_Click();
    void cmdNewLatLong_Click();

    // The bound ids; empty when the box's text matches no row.
    Value ZoneId() const;
    Value PlaceId() const;

    // Opens the places editor modally over the window (the real editor by
    // default); gives the id of the place last added there, empty for none.
    std::function<DbValue(Session&, QWidget* owner)> ShowPlacesEditor;
    // Runs after the boxes' choices may have changed.
    std::function<void()> Changed;

    DataControl Places; // the place list's rows
    DBCombo* cmbZones;
    DBCombo* cmbPlaces;
    QLineEdit* txtLatLong;
    QPushButton* cmdNewLatLong;

private:
    // The coordinates box speaks of the place in the place box and of no
    // other: it follows each change of that choice, and is empty without one.
    void ShowChosenCoordinates();
    void Notify() {
        if (Changed) Changed();
    }
    // Reports a zone or place whose stored coordinates would give a wrong chart.
    void ReportUnsoundZone();

    Session& s_;
};

} // namespace tormuna
