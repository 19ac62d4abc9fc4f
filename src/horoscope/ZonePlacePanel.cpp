#include "horoscope/ZonePlacePanel.h"

#include "places/PlacesForms.h"
#include "places/frmPlaces.h"
#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tormuna {

namespace {
const char* const NoPlacesMessage =
    "Places not available in the database for the chosen time zone at the moment."
    "\r\n Kindly add a new place for this time zone manually.";
}

ZonePlacePanel::ZonePlacePanel(Session& s, QWidget* parent, DataControl& zones) : QObject(parent), s_(s) {
    ShowPlacesEditor = [](Session& session, QWidget* owner) { frmPlaces::ShowModal(session, owner); };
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

    connect(cmbZones, &DBCombo::Change, this, [this] { RunHandler(s_, [this] { cmbZones_Change(); }); });
    connect(cmbPlaces, &DBCombo::Change, this, [this] { Notify(); });
    connect(cmbPlaces, &DBCombo::Click, this, [this] { RunHandler(s_, [this] { cmbPlaces_Click(); }); });
    connect(cmdNewLatLong, &QPushButton::clicked, this,
            [this] { RunHandler(s_, [this] { cmdNewLatLong_Click(); }); });
}

ZonePlacePanel::~ZonePlacePanel() {
    delete cmbZones;
    delete cmbPlaces;
}

void ZonePlacePanel::Bind() {
    if (!s_.Files || !s_.Files->PlacesDatabase) throw Error("The places data file is not open");
    Places.SetDatabase(s_.Files->PlacesDatabase);
    ListZonePlaces();
}

void ZonePlacePanel::SetZoneTextQuietly(const std::string& text) {
    const QSignalBlocker block(cmbZones);
    cmbZones->SetText(QString::fromStdString(text));
    Notify();
}

void ZonePlacePanel::SetPlaceTextQuietly(const std::string& text) {
    const QSignalBlocker block(cmbPlaces);
    cmbPlaces->SetText(QString::fromStdString(text));
    Notify();
}

void ZonePlacePanel::ListZonePlaces() {
    Places.SetRecordSource(PlaceListQuery(cmbZones->BoundText()));
    Places.Refresh();
    Notify();
}

Value ZonePlacePanel::ZoneId() const {
    return cmbZones->BoundText().ToValue();
}

Value ZonePlacePanel::PlaceId() const {
    return cmbPlaces->BoundText().ToValue();
}

void ZonePlacePanel::cmbZones_Change() {
    // A text that names no zone (one being typed) lists no places; only a
    // chosen zone without places is worth a message.
    const bool zoneChosen = !cmbZones->BoundText().IsNull();
    ListZonePlaces();
    if (!zoneChosen) return;
    const QueryResult& rows = Places.Recordset();
    if (rows.RecordCount() == 0) {
        Ask(s_, NoPlacesMessage);
        return;
    }
    const int name = rows.FieldIndex("PlaceName");
    cmbPlaces->SetText(QString::fromStdString(rows.Row(0)[static_cast<std::size_t>(name)].Text()));
    Notify();
}

void ZonePlacePanel::cmbPlaces_Click() {
    // A place without a row (deleted meanwhile) keeps the coordinates shown.
    try {
        const DbValue id = cmbPlaces->BoundText();
        if (id.IsNull()) return;
        TableRecordset& places = PlacesTable(s_);
        places.Index("PrimaryKey");
        places.Seek("=", {id});
        if (places.NoMatch()) return;
        txtLatLong->setText(
            QString::fromStdString(places.Field("Latitude").Text() + " " + places.Field("Longitude").Text()));
    } catch (const std::exception&) {
    }
}

void ZonePlacePanel::cmdNewLatLong_Click() {
    TableRecordset& countries = CountriesTable(s_);
    countries.Index("PrimaryKey");
    const DbValue id = cmbZones->BoundText();
    if (!id.IsNull()) countries.Seek("=", {id});
    // The editor edits the places of the current zone: without one it has nothing to show.
    if (id.IsNull() || countries.NoMatch()) {
        Ask(s_, "Choose a time zone first.");
        return;
    }
    ShowPlacesEditor(s_, cmbZones->window());
    cmbZones_Change();
}

} // namespace tormuna
