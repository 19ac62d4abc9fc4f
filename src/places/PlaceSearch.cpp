/*
 * A dialog that searches places, or time zones in Countries mode, by the start of their name and
 * lists the matches in a grid. The user can add, modify or delete through the boxes below the
 * grid. Typing in the search box rebuilds the grid's query. Clicking a row copies it into the
 * boxes and remembers that row's id, zone and coordinate texts, which Modify, Delete and
 * ShownZoneId use. The mode is held only in the window title, which CountryMode reads back. Each
 * write notifies the zone lists, and a write that succeeds clears the boxes and reruns the search.
 */
#include "places/PlaceSearch.h"

#include "platform/db/DataFiles.h"
#include "platform/db/PlacesQueries.h"
#include "platform/db/TableRecordset.h"
#include "platform/widgets/DBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace tormuna {

namespace {

const QColor WindowColour(215, 200, 25);

QFont LabelFont(double points) {
    QFont f("MS Sans Serif");
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Only spaces are stripped, so "  Pune " gives "Pune" and a text of spaces gives an empty one.
std::string TrimBlanks(const std::string& t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

using BoxRow = Array<TextBox*, 0, 2>;

// A stored coordinate shown in degree, minute and letter boxes as the chart reads it.
void SetParts(const BoxRow& row, const std::string& stored) {
    const CoordinateParts p = ShownCoordinate(stored);
    row(0)->SetText(p.Deg);
    row(2)->SetText(p.Dir);
    row(1)->SetText(p.Min);
}

// The text that the boxes stand for: the clicked row's own while they show it
// (a row may hold an older form, such as 28N5), else the boxes joined as stored.
std::string Joined(const BoxRow& row, const std::string& clicked) {
    // JoinCoordinate takes degrees, letter, minutes in that order.
    const std::string typed = JoinCoordinate(row(0)->Text(), row(2)->Text(), row(1)->Text());
    if (clicked.empty()) return typed;
    const CoordinateParts shown = ShownCoordinate(clicked);
    // A row stored as 28N5 shows 28, 50 and N. While the boxes still read so, both joins match and
    // 28N5 itself is returned, so lookups on the stored text still find the row.
    return JoinCoordinate(shown.Deg, shown.Dir, shown.Min) == typed ? clicked : typed;
}

// The boxes are passed in the order CheckedBoxes takes: degrees, letter, minutes.
std::string Checked(const std::string& box, CoordinateKind kind, const BoxRow& row) {
    return CheckedBoxes(box, kind, row(0)->Text(), row(2)->Text(), row(1)->Text());
}

} // namespace

PlaceSearch::PlaceSearch(PlacesContext s, QWidget* owner) : QDialog(owner), s_(s) {
    setWindowTitle("Place...");
    // A fixed-size tool window.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipSize(5985, 5160));
    SetBackground(this, WindowColour);

    lblSText = MakeLabel(this, "Enter Place :", TwipRect(360, 360, 1335, 240));
    lblSText->setFont(LabelFont(9.75));
    SetTextColour(lblSText, QColor(235, 0, 0));
    lblSText->adjustSize();
    txtSText = MakeTextBox(this, 0, TwipRect(1800, 360, 2055, 285));
    cmdClose = MakeButton(this, "&Close", TwipRect(4200, 240, 1095, 495));
    grdResults = new DBGrid(this);
    grdResults->setGeometry(TwipRect(240, 840, 5175, 2055));
    // The grid is bound to datResults here, but datResults gets its database only in Form_Load.
    grdResults->SetDataSource(&datResults);
    // The columns share the width beside the record selectors and the scroll bar.
    grdResults->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lblDiscription = MakeLabel(this, "Country Name :", TwipRect(360, 3000, 1335, 255));
    txtCountry = MakeTextBox(this, 0, TwipRect(1800, 3000, 2055, 285));
    lblPlace = MakeLabel(this, "Place", TwipRect(360, 3360, 1335, 255));
    txtPlace = MakeTextBox(this, 0, TwipRect(1800, 3360, 2055, 285));
    lblLongitude = MakeLabel(this, "Longitude", TwipRect(360, 3720, 1335, 255));
    // Longitude degrees take three characters and latitude degrees two, as in CoordinateBoxes.
    txtLongitude(0) = MakeTextBox(this, 3, TwipRect(1800, 3720, 615, 285));
    txtLongitude(1) = MakeTextBox(this, 2, TwipRect(2520, 3720, 615, 285));
    txtLongitude(2) = MakeTextBox(this, 1, TwipRect(3240, 3720, 615, 285));
    lblLatitude = MakeLabel(this, "Latitude", TwipRect(360, 4080, 1335, 255));
    txtLatitude(0) = MakeTextBox(this, 2, TwipRect(1800, 4080, 615, 285));
    txtLatitude(1) = MakeTextBox(this, 2, TwipRect(2520, 4080, 615, 285));
    txtLatitude(2) = MakeTextBox(this, 1, TwipRect(3240, 4080, 615, 285));
    cmdAdd = MakeButton(this, "&Add", TwipRect(4200, 3000, 1215, 495));
    cmdModify = MakeButton(this, "&Modify", TwipRect(4200, 3480, 1215, 495));
    cmdDelete = MakeButton(this, "&Delete", TwipRect(4200, 3960, 1215, 495));
    for (QLabel* label : {lblDiscription, lblPlace, lblLatitude, lblLongitude})
        label->setFont(LabelFont(8.25));
    // The label was sized to its text just above, so PlaceLayout can keep the search box clear of
    // it.
    PlaceLayout();

    QWidget* order[] = {txtSText,       cmdAdd,         cmdModify,       cmdDelete,       cmdClose,
                        txtCountry,     txtPlace,       txtLongitude(0), txtLongitude(1), txtLongitude(2),
                        txtLatitude(0), txtLatitude(1), txtLatitude(2),  grdResults};
    // Each control is chained after the one before, so the array order is the tab order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    txtSText->setFocus();

    // Every text box selects its whole text on focus through takefullfocus.
    auto select = [this] { takefullfocus(); };
    for (TextBox* box : {txtSText, txtCountry, txtLatitude(0), txtLatitude(1), txtLatitude(2),
                         txtLongitude(0), txtLongitude(1), txtLongitude(2), txtPlace})
        WatchBox(box, select);
    connect(txtSText, &QLineEdit::textChanged, this, [this] { txtSText_Change(); });
    connect(grdResults, &DBGrid::Click, this, [this] { grdResults_Click(); });
    // Modify has no catch of its own, so its Errors go straight to Handle. Add and Delete report
    // most of theirs themselves.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Handle([this] { cmdAdd_Click(); }); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { Handle([this] { cmdModify_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Handle([this] { cmdDelete_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    FitToControls(this);
    // Form_Load runs during construction, so a missing places file is reported before the window
    // is shown.
    Handle([this] { Form_Load(); });
}

PlaceSearch::~PlaceSearch() {
    // The grid listens to datResults, which goes before the window's children.
    delete grdResults;
}

void PlaceSearch::SetMode(Mode mode) {
    // Countries mode hides the latitude row. The longitude boxes then hold the zone meridian,
    // which CheckedZoneMeridian reads.
    const bool zones = mode == Mode::Countries;
    // CountryMode compares against this exact title, so the two texts must change together.
    setWindowTitle(zones ? "Country..." : "Place...");
    lblSText->setText(zones ? "Enter Country :" : "Enter Place :");
    lblSText->adjustSize();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblLatitude, txtLatitude(0), txtLatitude(1), txtLatitude(2)})
        w->setVisible(!zones);
    PlaceLayout();
}

// The search box starts after its label, however wide the label's font draws
// it, and keeps its right edge.
void PlaceSearch::PlaceLayout() {
    const QRect designed = TwipRect(1800, 360, 2055, 285);
    // The box starts 6 pixels after the label's right edge, but never left of its designed left.
    // Because QRect's right edge is inclusive, the width needs the +1 to keep the designed right
    // edge.
    const int left = std::max(designed.left(), lblSText->geometry().right() + 6);
    txtSText->setGeometry(left, designed.top(), designed.right() - left + 1, designed.height());
}

void PlaceSearch::ShowModal(PlacesContext s, QWidget* owner, Mode mode) {
    PlaceSearch window(s, owner);
    // The mode is set before exec; the grid stays empty until something is typed.
    window.SetMode(mode);
    window.exec();
}

bool PlaceSearch::CountryMode() const {
    return windowTitle() == "Country...";
}

// The longitude text that Delete matches rows on.
std::string PlaceSearch::LongitudeText() const {
    return Joined(txtLongitude, clickedLongitude_);
}

std::string PlaceSearch::LatitudeText() const {
    return Joined(txtLatitude, clickedLatitude_);
}

void PlaceSearch::Form_Load() {
    // The grid reads the open places file, with its password.
    if (!s_.Data.Files || !s_.Data.Files->PlacesDatabase) throw Error("The places file is not open.");
    datResults.SetDatabase(s_.Data.Files->PlacesDatabase);
    datResults.Refresh();
}

void PlaceSearch::takefullfocus() {
    SelectActiveText(this);
}

void PlaceSearch::ClearBoxes() {
    for (TextBox* box : {txtCountry, txtLatitude(0), txtLatitude(1), txtLatitude(2), txtLongitude(0),
                         txtLongitude(1), txtLongitude(2), txtPlace})
        box->SetText("");
    // With the clicked state reset, Modify refuses until a row is clicked again.
    clickedPlace_.reset();
    clickedZone_ = {};
    clickedZoneName_.clear();
    clickedLatitude_.clear();
    clickedLongitude_.clear();
}

void PlaceSearch::SearchAfresh(const char* done) {
    Tell(s_.Messages, done);
    ClearBoxes();
    txtSText->setFocus();
    // The search is rerun so the list reflects the write.
    txtSText_Change();
}

PlaceSearch::PlaceTexts PlaceSearch::CheckedPlace() const {
    // The name is checked before the coordinates. Each Checked throws an error naming its box.
    if (TrimmedBlank(txtPlace->Text())) throw Error("A place needs a name: enter it in the Place box.");
    return {Checked("Latitude", CoordinateKind::Latitude, txtLatitude),
            Checked("Longitude", CoordinateKind::Longitude, txtLongitude)};
}

DbValue PlaceSearch::ShownZoneId() {
    // The clicked zone is reused only while the Country box still shows its name; an edited name
    // is looked up afresh.
    if (!clickedZone_.IsNull() && txtCountry->Text() == clickedZoneName_) return clickedZone_;
    return ZoneIdOf(txtCountry->Text());
}

// The zone of the first Countries row named exactly so; empty when there is none.
DbValue PlaceSearch::ZoneIdOf(const std::string& country) {
    TableRecordset& countries = CountriesTable(s_.Data);
    // The name must match exactly; with duplicate names, the first row found wins.
    if (!countries.FindFirst({{countries.FieldName(1), country}})) return {};
    return countries.Field("Country ID");
}

// ---- search and grid ----

void PlaceSearch::txtSText_Change() {
    try {
        const std::string typed = txtSText->Text();
        // An empty box keeps the last list; a box of blanks lists every row.
        if (!typed.empty()) {
            const std::string text = TrimBlanks(typed);
            // Both queries match rows whose name starts with the trimmed text.
            RecordSource source = CountryMode() ? CountryPrefixQuery(text) : PlaceNamePrefixQuery(text);
            try {
                QueryResult rows = datResults.Read(source);
                // The rows are read before Show, so a failing read leaves the catch to decide what
                // is listed.
                datResults.Show(std::move(source), std::move(rows));
            } catch (...) {
                // The rows of an earlier text would be taken for this one's,
                // and changed or deleted as such: the list shows none.
                datResults.Show(std::move(source), QueryResult(datResults.Recordset().Columns(), {}));
                // The error is reported by the outer catch after the empty list is shown.
                throw;
            }
        }
        // The id tells places of one name apart; the user has no use for it.
        if (!CountryMode() && grdResults->columnCount() > 3) grdResults->setColumnHidden(3, true);
        // Names need the room ("Aurangabad, Maharashtra"); coordinates are short.
        const int nameColumn = CountryMode() ? 1 : 0;
        QHeaderView* header = grdResults->horizontalHeader();
        for (int c = 0; c < grdResults->columnCount(); ++c)
            header->setSectionResizeMode(c, c == nameColumn ? QHeaderView::Stretch
                                                            : QHeaderView::ResizeToContents);
    } catch (const std::exception& e) {
        TellError(s_.Messages, e);
    }
}

void PlaceSearch::grdResults_Click() {
    try {
        if (CountryMode()) {
            // In Countries mode, column 1 is the name and column 2 the meridian. The meridian goes
            // into the longitude boxes.
            txtCountry->SetText(grdResults->ColumnText(1).toStdString());
            clickedLongitude_ = grdResults->ColumnText(2).toStdString();
            SetParts(txtLongitude, clickedLongitude_);
            return;
        }
        // State from an earlier click is dropped first, so a failed lookup leaves nothing from
        // another row.
        clickedPlace_.reset();
        clickedZone_ = {};
        clickedZoneName_.clear();
        clickedLatitude_.clear();
        clickedLongitude_.clear();
        const std::string name = grdResults->ColumnText(0).toStdString();
        // The clicked row itself, by its id: names are not unique.
        const int row = grdResults->Row();
        const QueryResult& rows = datResults.Recordset();
        // FieldIndex gives a negative value when the result has no Place ID column.
        const int idColumn = rows.FieldIndex("Place ID");
        // A click off the rows picks nothing and tells nothing.
        if (row < 0 || idColumn < 0) return;
        const DbValue id = rows.Row(row)[static_cast<std::size_t>(idColumn)];
        TableRecordset& places = PlacesTable(s_.Data);
        // This changes the shared Places index, so code that seeks the table sets its own index
        // first.
        places.Index("PrimaryKey");
        places.Seek("=", {id});
        std::string country;
        // When the id is gone from Places, the country box stays empty and clickedPlace_ stays
        // unset, so Modify refuses.
        if (!places.NoMatch()) {
            clickedPlace_ = id;
            TableRecordset& countries = CountriesTable(s_.Data);
            countries.Index("Country ID");
            countries.Seek("=", {places.Field("Country ID")});
            // A place whose zone was deleted shows no zone, so it can't be saved under another.
            if (!countries.NoMatch()) {
                country = countries.Field("Country").Text();
                clickedZone_ = countries.Field("Country ID");
                clickedZoneName_ = country;
            }
        }
        txtCountry->SetText(country);
        txtPlace->SetText(name);
        clickedLatitude_ = grdResults->ColumnText(1).toStdString();
        clickedLongitude_ = grdResults->ColumnText(2).toStdString();
        SetParts(txtLatitude, clickedLatitude_);
        SetParts(txtLongitude, clickedLongitude_);
    } catch (const std::exception& e) {
        // Modify must not write boxes filled only in part.
        clickedPlace_.reset();
        TellError(s_.Messages, e);
    }
}

// ---- writes ----

void PlaceSearch::cmdAdd_Click() {
    try {
        // In Countries mode, the meridian and the name are checked before anything is written.
        const SaveAttempt saving(PlacesTable(s_.Data).Db());
        if (CountryMode()) {
            const std::string meridian = CheckedZoneMeridian();
            WriteZone(CountriesTable(s_.Data), true, meridian);
        } else {
            const PlaceTexts checked = CheckedPlace();
            const DbValue zone = ZoneToSaveIn();
            // ZoneToSaveIn has already told the user, and returning here keeps the typed boxes.
            if (zone.IsNull()) return;
            WritePlace(PlacesTable(s_.Data), true, zone, checked);
        }
    } catch (const std::exception& e) {
        // The boxes keep what was typed.
        TellError(s_.Messages, e, NumberedError(e));
        return;
    }
    // The list is refreshed before the boxes are cleared, so the new row can be seen.
    txtSText_Change();
    Tell(s_.Messages, "Data has Saved.");
    ClearBoxes();
}

void PlaceSearch::cmdModify_Click() {
    // Any throw from here on leaves the boxes as typed.
    const SaveAttempt saving(PlacesTable(s_.Data).Db());
    if (CountryMode()) {
        const std::string meridian = CheckedZoneMeridian();
        TableRecordset& countries = CountriesTable(s_.Data);
        countries.Index("Country");
        // The zone is found by the name in the Country box, not by the clicked row.
        countries.Seek("=", {DbValue(txtCountry->Text())});
        if (countries.NoMatch()) {
            Tell(s_.Messages,
                 "No Time Zone has the name \"" + txtCountry->Text() + "\", so nothing is changed.");
            return;
        }
        WriteZone(countries, false, meridian);
    } else {
        if (!clickedPlace_) {
            Tell(s_.Messages, "Click the place to change in the list first.");
            return;
        }
        const PlaceTexts checked = CheckedPlace();
        const DbValue zone = ZoneToSaveIn();
        if (zone.IsNull()) return;
        TableRecordset& places = PlacesTable(s_.Data);
        places.Index("PrimaryKey");
        // The clicked place is sought again by id, since the row may have been deleted since the
        // click.
        places.Seek("=", {*clickedPlace_});
        if (places.NoMatch()) throw Error("The place " + txtPlace->Text() + " is no longer in the database.");
        WritePlace(places, false, zone, checked);
    }
    SearchAfresh("Data has Modified.");
}

std::string PlaceSearch::CheckedZoneMeridian() const {
    if (TrimmedBlank(txtCountry->Text()))
        throw Error("A time zone needs a name: enter it in the Country Name box.");
    // The meridian comes from the longitude boxes, checked as a ZoneMeridian.
    return Checked("Zone meridian", CoordinateKind::ZoneMeridian, txtLongitude);
}

DbValue PlaceSearch::ZoneToSaveIn() {
    const DbValue zone = ShownZoneId();
    // The user is told here; callers just return on an empty id.
    if (zone.IsNull())
        Tell(s_.Messages,
             "No Time Zone has the name \"" + txtCountry->Text() + "\", so the place can't be saved.");
    return zone;
}

void PlaceSearch::WriteZone(TableRecordset& countries, bool adding, const std::string& meridian) {
    WriteRow(countries, adding, [&] {
        // Countries fields by position: 1 is the name, 2 the meridian.
        countries.SetField(1, txtCountry->Text());
        countries.SetField(2, meridian);
    });
    ZonesChanged(s_.ZoneLists);
}

void PlaceSearch::WritePlace(TableRecordset& places, bool adding, const DbValue& zone,
                             const PlaceTexts& checked) {
    WriteRow(places, adding, [&] {
        // Places fields by position: 1 is the zone id, 7 the name, 6 the longitude and 5 the
        // latitude. Delete matches on the same 5 and 6.
        places.SetField(1, zone);
        places.SetField(7, txtPlace->Text());
        places.SetField(6, checked.Longitude);
        places.SetField(5, checked.Latitude);
    });
    ZonesChanged(s_.ZoneLists);
}

void PlaceSearch::cmdDelete_Click() {
    // Nothing happens without a country name, or, in place mode, without a place name.
    if (txtCountry->Text().empty() || (!CountryMode() && txtPlace->Text().empty())) return;
    if (CountryMode()) {
        // The question names the zone found and the places that go with it.
        TableRecordset& countries = CountriesTable(s_.Data);
        bool found = false;
        try {
            // The zone is matched on name and meridian text. LongitudeText gives the clicked row's
            // own text while the boxes still show it, so older stored forms still match.
            found = countries.FindFirst(
                {{countries.FieldName(1), txtCountry->Text()}, {countries.FieldName(2), LongitudeText()}});
        } catch (const std::exception& e) {
            TellError(s_.Messages, e);
            return;
        }
        if (!found) {
            Tell(s_.Messages, "Record can not be deleted.");
            return;
        }
        // The question is asked after the zone is found, so it can name the zone and its places.
        if (Ask(s_.Messages, ZoneDeleteQuestion(countries), Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
            return;
        try {
            DeleteZoneWithPlaces(s_.ZoneLists, countries);
        } catch (const std::exception& e) {
            TellError(s_.Messages, e);
            return;
        }
    } else {
        if (Ask(s_.Messages, "Do You want to Delete the Record.", Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
            return;
        bool found = false;
        try {
            TableRecordset& rs = PlacesTable(s_.Data);
            const SaveAttempt deleting(rs.Db());
            // The row is matched on name and both coordinate texts, not on the clicked id. When
            // rows repeat these, the first one found is deleted.
            found = rs.FindFirst({{"PlaceName", txtPlace->Text()},
                                  {rs.FieldName(6), LongitudeText()},
                                  {rs.FieldName(5), LatitudeText()}});
            if (found) rs.Delete();
        } catch (const std::exception& e) {
            TellError(s_.Messages, e);
            return;
        }
        if (!found) {
            Tell(s_.Messages, "Record can not be deleted.");
            return;
        }
        // The zone lists are notified only after a row was actually deleted.
        ZonesChanged(s_.ZoneLists);
    }
    SearchAfresh("Record Deleted");
}

void PlaceSearch::cmdClose_Click() {
    close();
}

} // namespace tormuna
