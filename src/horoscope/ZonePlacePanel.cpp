/*
 * Pairs a time-zone combo with a place combo whose list is read from the places database for the
 * chosen zone, and shows the chosen place's latitude and longitude in a read-only box. listedZone_
 * records which zone the place list was read for, so a repeated zone click, an opened place list
 * or Enter in the zone box reads the places again only when that list is stale. Bind must run
 * before any list can be read. Every change reaches the owner through Notify. The "*" button opens
 * the places editor and then lists the zone's places again, and RereadZones refreshes the zone
 * rows that several panels share.
 */
#include "horoscope/ZonePlacePanel.h"

#include "common/Coordinate.h"
#include "places/PlaceEditor.h"
#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"
#include "platform/db/TableRecordset.h"
#include "platform/widgets/ErrorBoundary.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace tormuna {

namespace {
const char* const NoPlacesMessage =
    "Places not available in the database for the chosen time zone at the moment."
    "\r\n Kindly add a new place for this time zone manually.";
}

ZonePlacePanel::ZonePlacePanel(Session& s, QWidget* parent, DataControl& zones) : QObject(parent), s_(s) {
    // Replaceable member; by default it shows the places editor modally, and its result is taken
    // as the place just added.
    ShowPlacesEditor = [](Session& session, QWidget* owner) {
        return PlaceEditor::ShowModal({session, session, session.Hooks.ZoneLists}, owner);
    };
    cmbZones = new DBCombo(parent);
    cmbZones->SetRowSource(&zones);
    cmbZones->SetListField("CountryDesc");
    cmbZones->SetBoundColumn("Country ID");
    cmbPlaces = new DBCombo(parent);
    cmbPlaces->SetRowSource(&Places);
    cmbPlaces->SetListField("PlaceName");
    cmbPlaces->SetBoundColumn("Place ID");
    txtLatLong = new QLineEdit(parent);
    txtLatLong->setReadOnly(true);
    txtLatLong->setFocusPolicy(Qt::NoFocus);
    cmdNewLatLong = new QPushButton("*", parent);
    cmdNewLatLong->setFocusPolicy(Qt::NoFocus);
    cmdNewLatLong->setToolTip("Click here to Add/Change Places");

    connect(cmbZones, &DBCombo::Change, this, [this] {
        // showing_ is raised while the panel writes the zone text itself, so only a user's change
        // reads the places and picks a first place.
        if (!showing_) RunHandler(s_, [this] { cmbZones_Change(); });
    });
    // The same zone chosen again, or the place list opened, after the zone's
    // places could not be read.
    const auto readAgain = [this] {
        if (!PlacesCurrent()) RunHandler(s_, [this] { cmbZones_Change(); });
    };
    connect(cmbZones, &DBCombo::Click, this, readAgain);
    connect(cmbPlaces, &DBCombo::ListOpening, this, readAgain);
    // The zone box's key presses pass through eventFilter, which reads a stale list again on
    // Enter.
    cmbZones->installEventFilter(this);
    // A place change needs no read, because its coordinates are already in the listed rows.
    connect(cmbPlaces, &DBCombo::Change, this, [this] {
        ShowChosenCoordinates();
        Notify();
    });
    connect(cmbPlaces, &DBCombo::Click, this, [this] { RunHandler(s_, [this] { cmbPlaces_Click(); }); });
    connect(cmdNewLatLong, &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { cmdNewLatLong_Click(); }); });
}

ZonePlacePanel::~ZonePlacePanel() {
    // The two combos go with the panel; the coordinate box and the button stay children of the
    // parent widget.
    delete cmbZones;
    delete cmbPlaces;
}

void ZonePlacePanel::Bind() {
    // Throws when the places database is not open; otherwise it binds the place list to that
    // database and fills it at once for the current zone.
    if (!s_.Files || !s_.Files->PlacesDatabase) throw Error("The places data file is not open");
    Places.SetDatabase(s_.Files->PlacesDatabase);
    ListZonePlaces();
}

void ZonePlacePanel::SetZoneTextQuietly(const std::string& text) {
    {
        // The rollback restores the earlier value of showing_, so Notify below runs with the flag
        // as it was.
        const QScopedValueRollback<bool> quiet(showing_, true);
        cmbZones->SetText(QString::fromStdString(text));
    }
    Notify();
}

void ZonePlacePanel::SetPlaceTextQuietly(const std::string& text) {
    cmbPlaces->SetText(QString::fromStdString(text));
    ShowChosenCoordinates();
    Notify();
}

// Reads without showing anything: the zone, source and rows come back together, so Show can list
// them after the zone text is set.
ZonePlacePanel::PlaceList ZonePlacePanel::ReadPlaces(const DbValue& zoneId) {
    // Without a zone there is nothing to read, and nothing to wait for.
    RecordSource source = zoneId.IsNull() ? RecordSource{} : PlaceListQuery(zoneId);
    QueryResult rows = Places.Read(source);
    return {zoneId, std::move(source), std::move(rows)};
}

void ZonePlacePanel::Show(const QString& zoneText, PlaceList places, const DbValue& placeId,
                          const QString& placeText) {
    {
        const QScopedValueRollback<bool> quiet(showing_, true);
        cmbZones->SetText(zoneText);
    }
    // listedZone_ takes the zone the rows were read for, not the box's text, so PlacesCurrent
    // stays false when the two differ.
    listedZone_ = places.Zone;
    Places.Show(std::move(places.Source), std::move(places.Rows));
    // When placeId is not among the rows, the given place text is shown instead of a choice.
    if (!cmbPlaces->ChooseBoundValue(placeId)) cmbPlaces->SetText(placeText);
    ShowChosenCoordinates();
    Notify();
}

bool ZonePlacePanel::PlacesCurrent() const {
    return listedZone_ == cmbZones->BoundText();
}

void ZonePlacePanel::ListZonePlaces() {
    // The bound place is taken before the read, because showing new rows can change or clear the
    // choice.
    const DbValue place = cmbPlaces->BoundText();
    PlaceList list = ReadPlaces(cmbZones->BoundText());
    listedZone_ = list.Zone;
    Places.Show(std::move(list.Source), std::move(list.Rows));
    if (!place.IsNull() && !(cmbPlaces->BoundText() == place)) {
        // The place is chosen again with the box's signals blocked, so its Change handler does not
        // run; ShowChosenCoordinates and Notify follow once below.
        const QSignalBlocker block(cmbPlaces);
        cmbPlaces->ChooseBoundValue(place);
    }
    // The rows read again may hold another choice, or new coordinates of the same place.
    ShowChosenCoordinates();
    Notify();
}

void ZonePlacePanel::ForgetPlaces() {
    // Clearing the listed zone makes the list stale for any zone still bound, so the next click or
    // opened list reads it again.
    listedZone_ = DbValue();
    Places.Show(RecordSource{}, QueryResult());
    cmbPlaces->SetText(QString());
    txtLatLong->clear();
    Notify();
}

bool ZonePlacePanel::eventFilter(QObject* watched, QEvent* event) {
    // Enter reads the places again only when the list is stale; the filter returns false, so the
    // box still receives the key.
    if (watched == cmbZones && event->type() == QEvent::KeyPress && !PlacesCurrent()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) RunHandler(s_, [this] { cmbZones_Change(); });
    }
    return false;
}

void ZonePlacePanel::ShowChosenCoordinates() {
    // The list holds each place's whole row, as read with the list.
    const QueryResult& rows = Places.Recordset();
    // MatchedRow is the place box's position in the listed rows; a negative row or a missing
    // coordinate column clears the box instead.
    const int row = cmbPlaces->MatchedRow();
    const int latitude = rows.FieldIndex("Latitude");
    const int longitude = rows.FieldIndex("Longitude");
    if (row < 0 || row >= rows.RecordCount() || latitude < 0 || longitude < 0) {
        txtLatLong->clear();
        return;
    }
    const auto& fields = rows.Row(row);
    txtLatLong->setText(QString::fromStdString(fields[static_cast<std::size_t>(latitude)].Text() + " " +
                                               fields[static_cast<std::size_t>(longitude)].Text()));
}

void ZonePlacePanel::RereadZones(DataControl& zones, std::initializer_list<ZonePlacePanel*> panels) {
    // Each panel's bound zone is saved before Refresh, which may change what the zone boxes bind.
    std::vector<DbValue> had;
    for (ZonePlacePanel* p : panels)
        had.push_back(p->cmbZones->BoundText());
    zones.Refresh();
    std::size_t i = 0;
    for (ZonePlacePanel* p : panels) {
        // had follows the order of panels, so i pairs each panel with its saved zone.
        const DbValue zone = had[i++];
        if (zone.IsNull()) continue;
        // With the zone box's signals blocked, choosing the zone again does not run
        // cmbZones_Change and move the place to the zone's first.
        const QSignalBlocker blockZone(p->cmbZones);
        // Its list text changes with its meridian.
        if (!(p->cmbZones->BoundText() == zone) && !p->cmbZones->ChooseBoundValue(zone)) {
            // A zone no longer among the rows clears the zone, the place and the coordinates.
            p->cmbZones->SetText(QString());
            const QSignalBlocker blockPlace(p->cmbPlaces);
            p->cmbPlaces->SetText(QString());
            p->txtLatLong->clear();
        }
        const DbValue place = p->cmbPlaces->BoundText();
        // ListZonePlaces chooses the saved place again by its id and notifies the owner.
        p->ListZonePlaces();
        // A place deleted meanwhile is shown no longer.
        if (!place.IsNull() && p->cmbPlaces->BoundText().IsNull()) {
            const QSignalBlocker blockPlace(p->cmbPlaces);
            p->cmbPlaces->SetText(QString());
            p->txtLatLong->clear();
            p->Notify();
        }
    }
}

Value ZonePlacePanel::ZoneId() const {
    return cmbZones->BoundText().ToValue();
}

Value ZonePlacePanel::PlaceId() const {
    return cmbPlaces->BoundText().ToValue();
}

void ZonePlacePanel::cmbZones_Change() {
    const DbValue zone = cmbZones->BoundText();
    PlaceList list;
    try {
        list = ReadPlaces(zone);
    } catch (...) {
        // The list of the zone before would offer a place of another zone.
        ForgetPlaces();
        throw;
    }
    // listedZone_ is set only after a successful read; a failed read has already cleared the list
    // through ForgetPlaces.
    listedZone_ = zone;
    Places.Show(std::move(list.Source), std::move(list.Rows));
    TakeFirstPlace();
}

void ZonePlacePanel::TakeFirstPlace() {
    // A text that names no zone (one being typed) lists no places, and the
    // place box shows none; only a chosen zone without places is worth a message.
    const bool zoneChosen = !listedZone_.IsNull();
    // The meridian is checked before the rows are counted, so an unusable one is reported even
    // when the zone has places.
    if (zoneChosen) ReportUnsoundZone();
    if (Places.Recordset().RecordCount() == 0) {
        cmbPlaces->SetText(QString());
        txtLatLong->clear();
        Notify();
        if (zoneChosen) Tell(s_, NoPlacesMessage);
        return;
    }
    // Row 0 is the first place in the order the list query returned.
    cmbPlaces->ChooseRow(0);
    ShowChosenCoordinates();
    Notify();
}

void ZonePlacePanel::ReportUnsoundZone() {
    try {
        TableRecordset& countries = CountriesTable(s_);
        // The zone is found by primary key; a zone missing from the table gets no message, and a
        // read error is shown rather than thrown.
        countries.Index("PrimaryKey");
        countries.Seek("=", {cmbZones->BoundText()});
        if (countries.NoMatch()) return;
        const std::string zone = countries.Field("Zone").Text();
        // A meridian that CoordinateText can read is usable and needs no message.
        if (CoordinateText::Read(zone, CoordinateKind::ZoneMeridian)) return;
        Tell(s_, "The time zone " + countries.Field("Country").Text() + " has the meridian \"" + zone +
                     "\", which no chart can use. Correct it in the time-zone editor: " +
                     CoordinateForm(CoordinateKind::ZoneMeridian) + ".");
    } catch (const std::exception& e) {
        TellError(s_, e);
    }
}

void ZonePlacePanel::cmbPlaces_Click() {
    // A place without a row (deleted meanwhile) keeps the coordinates shown.
    std::string name, latitude, longitude;
    try {
        const DbValue id = cmbPlaces->BoundText();
        if (id.IsNull()) return;
        TableRecordset& places = PlacesTable(s_);
        places.Index("PrimaryKey");
        places.Seek("=", {id});
        if (places.NoMatch()) return;
        name = places.Field("PlaceName").Text();
        latitude = places.Field("Latitude").Text();
        longitude = places.Field("Longitude").Text();
        // The coordinates are shown before they are checked, so the user can see the text the
        // message refers to.
        txtLatLong->setText(QString::fromStdString(latitude + " " + longitude));
    } catch (const std::exception& e) {
        TellError(s_, e);
        return;
    }
    // Rows saved before coordinates were checked may not read as meant.
    const bool latOk = CoordinateText::Read(latitude, CoordinateKind::Latitude).has_value();
    const bool lonOk = CoordinateText::Read(longitude, CoordinateKind::Longitude).has_value();
    if (latOk && lonOk) return;
    // The message names only the unreadable fields; for example, a bad latitude alone gives one
    // clause and one expected form, with no "and" or "; ".
    std::string text = "The place " + name + " has";
    if (!latOk) text += " the latitude \"" + latitude + "\"";
    if (!latOk && !lonOk) text += " and";
    if (!lonOk) text += " the longitude \"" + longitude + "\"";
    text += ", which no chart can use. Correct it with the \"*\" button: ";
    if (!latOk) text += "latitude " + CoordinateForm(CoordinateKind::Latitude);
    if (!latOk && !lonOk) text += "; ";
    if (!lonOk) text += "longitude " + CoordinateForm(CoordinateKind::Longitude);
    Tell(s_, text + ".");
}

void ZonePlacePanel::cmdNewLatLong_Click() {
    TableRecordset& countries = CountriesTable(s_);
    countries.Index("PrimaryKey");
    const DbValue id = cmbZones->BoundText();
    // Seek runs only with a zone; the null check below comes first, so NoMatch is never consulted
    // without a Seek.
    if (!id.IsNull()) countries.Seek("=", {id});
    // The editor edits the places of the current zone: without one it has nothing to show.
    if (id.IsNull() || countries.NoMatch()) {
        Tell(s_, "Choose a time zone first.");
        return;
    }
    const DbValue chosen = cmbPlaces->BoundText();
    // The editor's window is the zone box's window; the id it returns is tried as the new choice.
    const DbValue added = ShowPlacesEditor(s_, cmbZones->window());
    // The place just added, else the one chosen before, else the zone's first.
    ListZonePlaces();
    // TakeFirstPlace runs only when neither the added place nor the earlier choice can be chosen,
    // for example after the chosen place was deleted and nothing was added.
    if (!cmbPlaces->ChooseBoundValue(added) && (chosen.IsNull() || !(cmbPlaces->BoundText() == chosen)))
        TakeFirstPlace();
    // Shows the table's coordinates for the place now chosen and warns about any that cannot be
    // read.
    cmbPlaces_Click();
    Notify();
}

} // namespace tormuna
