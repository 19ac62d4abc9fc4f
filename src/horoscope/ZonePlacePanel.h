#pragma once
// The time-zone and birth-place boxes of a birth-data panel, with the place
// list of the chosen zone, the place's coordinates and the "*" button that
// opens the places editor on the zone.
#include "platform/db/DataControl.h"
#include "platform/widgets/DBCombo.h"
#include "session/Session.h"

#include <QObject>
#include <QString>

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

    // Texts set by a window's load: no handler runs. The coordinates box
    // shows the place that the place box then holds.
    void SetZoneTextQuietly(const std::string& text);
    void SetPlaceTextQuietly(const std::string& text);
    // Reads the places of the zone shown into the place list; a place chosen
    // before stays chosen while the list holds it. A read that fails changes nothing.
    void ListZonePlaces();

    // The places of a zone as they stand now, read without touching the
    // panel, so that a window reads all it needs before it shows any of it.
    struct PlaceList {
        DbValue Zone;
        RecordSource Source;
        QueryResult Rows;
    };
    PlaceList ReadPlaces(const DbValue& zoneId);
    // Shows the zone's text with its places as read, and the place with the
    // id (else the text) chosen. Reads nothing and runs no zone handler, so
    // it cannot stop half-way.
    void Show(const QString& zoneText, PlaceList places, const DbValue& placeId,
              const QString& placeText = {});
    // Whether the place list holds the places of the zone in the zone box;
    // not while a read of them has failed. Choosing the zone again, Enter in
    // its box or opening the place list reads them again.
    bool PlacesCurrent() const;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The place box offers nothing while the zone's places cannot be read:
    // never a place of another zone.
    void ForgetPlaces();
    // The list's first place, or none with a word when the zone has none.
    void TakeFirstPlace();
    // The coordinates box speaks of the place in the place box and of no
    // other: it follows each change of that choice, and is empty without one.
    void ShowChosenCoordinates();
    void Notify() {
        if (Changed) Changed();
    }
    // Reports a zone or place whose stored coordinates would give a wrong chart.
    void ReportUnsoundZone();

    Session& s_;
    // The zone whose places the list holds.
    DbValue listedZone_;
    // Set while the program shows a zone: its change handler does not run.
    bool showing_ = false;
};

} // namespace tormuna
