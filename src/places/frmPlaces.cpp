/*
 * Edits the places of one time zone, one place at a time, in the dialog built here. The zone id is
 * read from the current Countries row in Form_Load. Every seek uses the "Place" index of the
 * places table, keyed on zone id and then name, and InZone rejects a row that belongs to another
 * zone. addMode_ marks the boxes as holding a new place that is not yet saved, as opposed to the
 * current row. Each command first passes through SavePrompt, and bookmarks taken with Position are
 * restored by ReturnTo when a seek or move fails.
 */
#include "places/frmPlaces.h"

#include "platform/db/TableRecordset.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tormuna {

namespace {

// The key code that the Enter callbacks pass to the KeyPress handlers, which act on nothing else.
constexpr Int16 KeyEnter = 13;
const QColor WindowColour(218, 221, 102);

// Makes a text box limited to maxLength characters and painted as an editor box.
TextBox* Box(QWidget* parent, int maxLength, QRect where) {
    TextBox* box = MakeTextBox(parent, maxLength, where);
    PaintEditorBox(box);
    return box;
}

} // namespace

frmPlaces::frmPlaces(Session& s, QWidget* owner) : QDialog(owner), s_(s) {
    setWindowTitle("Latitudes/Longitudes");
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipSize(6120, 2760));
    SetBackground(this, WindowColour);

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(TwipRect(360, 480, 5295, 1335));
    Label1 = MakeLabel(this, "Place", TwipRect(480, 615, 1335, 375));
    txtCity = Box(this, 30, TwipRect(1920, 615, 3495, 330));
    Label2 = MakeLabel(this, "Latitude", TwipRect(480, 975, 1335, 375));
    Label3 = MakeLabel(this, "Logitude", TwipRect(480, 1320, 1335, 375));
    // Each coordinate has three boxes at the same left positions. Latitude degrees take two digits
    // and longitude degrees three; minutes take two and the letter one.
    const int lefts[] = {1920, 2520, 3120};
    const int latLengths[] = {2, 2, 1};
    const int lonLengths[] = {3, 2, 1};
    for (Int16 i = 0; i <= 2; ++i) {
        txtLatitude(i) = Box(this, latLengths[i], TwipRect(lefts[i], 975, 495, 330));
        txtLongitude(i) = Box(this, lonLengths[i], TwipRect(lefts[i], 1335, 495, 330));
    }
    cmdAdd = MakeButton(this, "&Add", TwipRect(3480, 2760, 1110, 495));
    cmdDelete = MakeButton(this, "&Delete", TwipRect(4680, 2760, 990, 495));
    cmdFind = MakeButton(this, "&Find", TwipRect(600, 3855, 855, 375));
    txtSearch = Box(this, 15, TwipRect(2040, 3960, 3495, 330));
    // The indexes match the switch in cmdMove_Click, not the order on screen, which is Top,
    // Previous, Next, Bottom.
    cmdMove(1) = MakeButton(this, "&Top", TwipRect(1425, 4275, 750, 375));
    cmdMove(3) = MakeButton(this, "&Previous", TwipRect(2265, 4275, 750, 375));
    cmdMove(2) = MakeButton(this, "&Next", TwipRect(3105, 4275, 750, 375));
    cmdMove(4) = MakeButton(this, "&Bottom", TwipRect(3945, 4275, 750, 375));

    // Tab order; the search box comes first and so has the focus at opening.
    QWidget* order[] = {txtSearch,       txtCity,         txtLatitude(0),  txtLatitude(1), txtLatitude(2),
                        txtLongitude(0), txtLongitude(1), txtLongitude(2), cmdMove(2),     cmdMove(3),
                        cmdDelete,       cmdMove(1),      cmdMove(4),      cmdFind,        cmdAdd};
    // Chains each widget to the next one, so the tab order follows the array.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    txtSearch->setFocus();

    // Entering any box selects its whole text.
    auto select = [this] { takefullfocus(); };
    // Enter in a box is routed through Handle to its KeyPress handler, which moves the focus
    // along.
    WatchBox(txtCity, select, [this] { Handle([this] { txtCity_KeyPress(KeyEnter); }); });
    WatchBox(txtSearch, select, [this] { Handle([this] { txtSearch_KeyPress(KeyEnter); }); });
    for (Int16 i = 0; i <= 2; ++i) {
        WatchBox(txtLatitude(i), select,
                 [this, i] { Handle([this, i] { txtLatitude_KeyPress(i, KeyEnter); }); });
        WatchBox(txtLongitude(i), select,
                 [this, i] { Handle([this, i] { txtLongitude_KeyPress(i, KeyEnter); }); });
        // Every part of a coordinate is watched, but only the letter box (index 2) is acted on by
        // the _Change handlers.
        connect(txtLatitude(i), &QLineEdit::textChanged, this,
                [this, i] { Handle([this, i] { txtLatitude_Change(i); }); });
        connect(txtLongitude(i), &QLineEdit::textChanged, this,
                [this, i] { Handle([this, i] { txtLongitude_Change(i); }); });
    }
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Handle([this] { cmdAdd_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Handle([this] { cmdDelete_Click(); }); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { Handle([this] { cmdFind_Click(); }); });
    for (Int16 i = 1; i <= 4; ++i)
        connect(cmdMove(i), &QPushButton::clicked, this,
                [this, i] { Handle([this, i] { cmdMove_Click(i); }); });

    FitToControls(this);
    // Form_Load runs last, after every box exists and is wired, and through Handle, so that any
    // error it raises goes through RunHandler.
    Handle([this] { Form_Load(); });
}

// The window is destroyed on return, so the added id is returned by value after exec ends.
DbValue frmPlaces::ShowModal(Session& s, QWidget* owner) {
    frmPlaces window(s, owner);
    window.exec();
    return window.AddedPlace();
}

// ---- the zone's places ----

bool frmPlaces::InZone() const {
    const TableRecordset& places = PlacesTable(s_);
    // A place counts only when a zone is set, there is a current row, and that row's Country ID
    // equals the zone id by number. A row with a null Country ID is outside the zone.
    if (zoneId_.IsNull() || !places.HasCurrentRow()) return false;
    const DbValue id = places.Field("Country ID");
    return !id.IsNull() && id.Number() == zoneId_.Number();
}

bool frmPlaces::SeekFirstOfZone() {
    if (zoneId_.IsNull()) return false;
    TableRecordset& places = PlacesTable(s_);
    // Seeks the first key at or after the zone id with an empty name, which is the zone's first
    // place. If the zone has no places, the seek lands on a later zone's first row, and InZone
    // turns it into false.
    places.Seek(">=", {zoneId_, DbValue(std::string())});
    return !places.NoMatch() && InZone();
}

bool frmPlaces::SeekLastOfZone() {
    if (zoneId_.IsNull()) return false;
    // The last row before the next zone id; ids are whole numbers.
    TableRecordset& places = PlacesTable(s_);
    // For zone 5 this seeks the last key below 6, which is the last place of zone 5 if there is
    // one. Otherwise the row is of an earlier zone and InZone rejects it.
    places.Seek("<", {DbValue(static_cast<long long>(zoneId_.Integer() + 1))});
    return !places.NoMatch() && InZone();
}

std::optional<std::int64_t> frmPlaces::Position() const {
    const TableRecordset& places = PlacesTable(s_);
    // With no current row there is no bookmark, and ReturnTo then leaves the table where it is.
    if (!places.HasCurrentRow()) return std::nullopt;
    return places.Bookmark();
}

void frmPlaces::ReturnTo(const std::optional<std::int64_t>& mark) {
    if (mark) PlacesTable(s_).Bookmark(*mark);
}

// ---- showing and saving ----

void frmPlaces::Form_Load() {
    TableRecordset& countries = CountriesTable(s_);
    // The zone stays null when no country row is current, and every seek then fails.
    zoneId_ = countries.HasCurrentRow() ? countries.Field("Country ID") : DbValue();
    // Every Seek in this window depends on this index.
    PlacesTable(s_).Index("Place");
    if (SeekFirstOfZone()) {
        addMode_ = false;
        updateform();
    } else {
        StartNewPlace();
    }
}

void frmPlaces::updateform() {
    // When the current row is not a place of the zone, the boxes keep what they already show.
    if (!InZone()) return;
    const TableRecordset& places = PlacesTable(s_);
    txtCity->SetText(places.Field("PlaceName").Text());
    const CoordinateParts lat = ShownCoordinate(places.Field("Latitude").Text());
    txtLatitude(0)->SetText(lat.Deg);
    txtLatitude(1)->SetText(lat.Min);
    txtLatitude(2)->SetText(lat.Dir);
    const CoordinateParts lon = ShownCoordinate(places.Field("Longitude").Text());
    txtLongitude(0)->SetText(lon.Deg);
    txtLongitude(1)->SetText(lon.Min);
    txtLongitude(2)->SetText(lon.Dir);
}

void frmPlaces::takefullfocus() {
    SelectActiveText(this);
}

bool frmPlaces::IsPlaceChanged() {
    // For a new place, "changed" means complete enough to save: a name, both degrees and valid
    // letters. Minutes may be empty, and a half-filled new place raises no save prompt.
    if (addMode_) {
        const std::string latDir = txtLatitude(2)->Text();
        const std::string lonDir = txtLongitude(2)->Text();
        return !txtCity->Text().empty() && !txtLatitude(0)->Text().empty() &&
               !txtLongitude(0)->Text().empty() && (latDir == "N" || latDir == "S") &&
               (lonDir == "E" || lonDir == "W");
    }
    if (!InZone()) return false;
    const TableRecordset& places = PlacesTable(s_);
    // The boxes are joined in the same order (degrees, letter, minutes) that SavePlace passes to
    // CheckedBoxes, so an unedited place compares equal to its stored text.
    return places.Field("PlaceName").Text() != txtCity->Text() ||
           places.Field("Latitude").Text() !=
               JoinCoordinate(txtLatitude(0)->Text(), txtLatitude(2)->Text(), txtLatitude(1)->Text()) ||
           places.Field("Longitude").Text() !=
               JoinCoordinate(txtLongitude(0)->Text(), txtLongitude(2)->Text(), txtLongitude(1)->Text());
}

void frmPlaces::SavePlace() {
    // Each check throws before anything is written, so a refusal leaves the table as it was.
    if (zoneId_.IsNull()) throw Error("No time zone is chosen, so the place can't be saved.");
    if (!addMode_ && !InZone()) throw Error("No place is shown, so the changes can't be saved.");
    // Refused values stay in the boxes for the user to correct.
    if (TrimmedBlank(txtCity->Text())) throw Error("A place needs a name: enter it in the Place box.");
    const std::string latitude = CheckedBoxes("Latitude", CoordinateKind::Latitude, txtLatitude(0)->Text(),
                                              txtLatitude(2)->Text(), txtLatitude(1)->Text());
    const std::string longitude = CheckedBoxes("Longitude", CoordinateKind::Longitude, txtLongitude(0)->Text(),
                                               txtLongitude(2)->Text(), txtLongitude(1)->Text());
    TableRecordset& places = PlacesTable(s_);
    // WriteRow adds a row in add mode and edits the current row otherwise.
    WriteRow(places, addMode_, [&] {
        places.SetField("Country ID", zoneId_);
        places.SetField("PlaceName", txtCity->Text());
        places.SetField("Latitude", latitude);
        places.SetField("Longitude", longitude);
    });
    // The saved place is current, so what follows starts from the place the boxes show.
    places.Bookmark(places.LastModified());
    // Only a new row sets added_; editing an existing place leaves the earlier id in place.
    if (addMode_) added_ = places.Field("Place ID");
    addMode_ = false;
}

void frmPlaces::StartNewPlace() {
    txtCity->SetText("");
    txtLatitude(0)->SetText("");
    txtLatitude(1)->SetText("");
    // These default letters are the same ones the _Change handlers fall back to.
    txtLatitude(2)->SetText("N");
    txtLongitude(0)->SetText("");
    txtLongitude(1)->SetText("");
    txtLongitude(2)->SetText("E");
    txtCity->setFocus();
    addMode_ = true;
}

void frmPlaces::ShowFirstPlace() {
    if (SeekFirstOfZone()) {
        addMode_ = false;
        updateform();
    } else {
        StartNewPlace();
    }
}

// ---- commands ----

void frmPlaces::cmdAdd_Click() {
    // SavePrompt offers to save only when IsPlaceChanged is true; Cancelled keeps the boxes
    // unchanged.
    if (SavePrompt(s_, IsPlaceChanged(), [this] { SavePlace(); }) == SavePromptResult::Cancelled) return;
    StartNewPlace();
}

void frmPlaces::cmdDelete_Click() {
    // The question names whatever is in the Place box, even when that place was never saved.
    if (Ask(s_, "Are you sure to delete information about " + txtCity->Text() + "?",
            Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    // A new place not yet saved is only dropped: the current row is then a
    // place the boxes do not show.
    if (!addMode_ && InZone()) PlacesTable(s_).Delete();
    // After a delete or a dropped new place, the zone's first place is shown, or a blank new place
    // when none is left.
    ShowFirstPlace();
}

void frmPlaces::cmdFind_Click() {
    if (SavePrompt(s_, IsPlaceChanged(), [this] { SavePlace(); }) == SavePromptResult::Cancelled) return;
    const std::string text = txtSearch->Text();
    if (text.empty()) {
        Ask(s_, "Error:Nothing to search for!", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
        return;
    }
    // The position is taken before the seek, so a failed search returns to the place it started
    // from.
    const auto mark = Position();
    bool found = false;
    if (!zoneId_.IsNull()) {
        TableRecordset& places = PlacesTable(s_);
        // Finds the zone's first name that sorts at or after the text, so "Ber" finds "Berlin" or
        // a later name. Text that sorts after every name of the zone lands in the next zone and
        // counts as not found.
        places.Seek(">=", {zoneId_, DbValue(text)});
        found = !places.NoMatch() && InZone();
    }
    if (!found) {
        ReturnTo(mark);
        Ask(s_, "Search failed!", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
        return;
    }
    addMode_ = false;
    updateform();
}

void frmPlaces::cmdMove_Click(Int16 Index) {
    // The range check comes before the save prompt, so an invalid index asks nothing.
    if (Index < 1 || Index > 4) throw RangeError("No move button " + std::to_string(Index));
    const SavePromptResult asked = SavePrompt(s_, IsPlaceChanged(), [this] { SavePlace(); });
    if (asked == SavePromptResult::Cancelled) return;
    // SavePlace made the saved row current, so it is shown before the move starts from it.
    if (asked == SavePromptResult::Saved) updateform();

    TableRecordset& places = PlacesTable(s_);
    const auto mark = Position();
    bool moved = false;
    switch (Index) {
    case 1:
        moved = SeekFirstOfZone();
        break;
    case 2:
        // Next and Previous need a current row. Stepping past either end, or into another zone,
        // counts as not moved.
        if (mark) {
            places.MoveNext();
            moved = !places.Eof() && InZone();
        }
        break;
    case 3:
        if (mark) {
            places.MovePrevious();
            moved = !places.Bof() && InZone();
        }
        break;
    case 4:
        moved = SeekLastOfZone();
        break;
    }
    // A failed move goes back to the mark; when there was no mark, the table stays where the seek
    // left it.
    if (!moved) ReturnTo(mark);
    // With no place of the zone at all the window stays as it is.
    if (!InZone()) return;
    addMode_ = false;
    updateform();
}

// ---- boxes ----

void frmPlaces::txtLatitude_Change(Int16 Index) {
    if (Index != 2) return;
    // The letter is upper-cased, and anything other than N or S, including empty, becomes N.
    // setText raises textChanged again, but the second call finds the letter already correct and
    // stops.
    const QString t = txtLatitude(2)->text().toUpper();
    const QString letter = t == "N" || t == "S" ? t : QStringLiteral("N");
    if (letter != txtLatitude(2)->text()) txtLatitude(2)->setText(letter);
}

void frmPlaces::txtLongitude_Change(Int16 Index) {
    if (Index != 2) return;
    const QString t = txtLongitude(2)->text().toUpper();
    const QString letter = t == "E" || t == "W" ? t : QStringLiteral("E");
    if (letter != txtLongitude(2)->text()) txtLongitude(2)->setText(letter);
}

void frmPlaces::txtCity_KeyPress(Int16 KeyAscii) {
    // Enter walks the boxes in order: place, latitude parts, longitude parts, then the search box.
    if (KeyAscii == KeyEnter) txtLatitude(0)->setFocus();
}

void frmPlaces::txtLatitude_KeyPress(Int16 Index, Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    if (Index < 2)
        txtLatitude(Index + 1)->setFocus();
    else
        txtLongitude(0)->setFocus();
}

void frmPlaces::txtLongitude_KeyPress(Int16 Index, Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    if (Index < 2)
        txtLongitude(Index + 1)->setFocus();
    else
        txtSearch->setFocus();
}

void frmPlaces::txtSearch_KeyPress(Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    // Enter in the search box runs Find and then moves the focus to the Place box, even when the
    // search failed.
    cmdFind_Click();
    txtCity->setFocus();
}

} // namespace tormuna
