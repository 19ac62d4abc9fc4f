/*
 * Fits the shared RecordEditor to the places of one time zone and supplies its hooks: the table,
 * the change test and the save, plus the find, move and delete commands. Form_Load reads the zone
 * id once, from the current Countries row. Every seek and move then counts only Places rows with
 * that Country ID, using the "Place" index with keys of zone id then name. updateform paints the
 * boxes only for a row of the zone. addMode_ marks a new place not yet saved. SaveRecord refuses
 * bad input by throwing Error before anything is written.
 */
#include "places/PlaceEditor.h"

#include "platform/db/TableRecordset.h"

#include <QPushButton>

namespace tormuna {

namespace {

// The geometry RecordEditor uses for its shared controls: window, frame, name row, buttons, search
// box and move buttons.
const RecordEditor::Layout PlacesLayout{
    .Title = "Latitudes/Longitudes",
    .Size = {6120, 2760},
    .Frame = {360, 480, 5295, 1335},
    .NameCaption = "Place",
    .NameLabel = {480, 615, 1335, 375},
    .NameBox = {1920, 615, 3495, 330},
    .Add = {3480, 2760, 1110, 495},
    .Delete = {4680, 2760, 990, 495},
    .Find = {600, 3855, 855, 375},
    .Search = {2040, 3960, 3495, 330},
    .MovesLeft = 1425,
    // A little lower than at design, where the search box's lower edge met them.
    .MovesTop = 4305,
};

// BoxLefts are the lefts of the degree, minute and letter boxes, in that order.
const RecordEditor::CoordinateRow LatitudeRow{
    .Caption = "Latitude",
    .Label = {480, 975, 1335, 375},
    .Kind = CoordinateKind::Latitude,
    .BoxLefts = {1920, 2520, 3120},
    .BoxTop = 975,
};

const RecordEditor::CoordinateRow LongitudeRow{
    .Caption = "Longitude",
    .Label = {480, 1320, 1335, 375},
    .Kind = CoordinateKind::Longitude,
    .BoxLefts = {1920, 2520, 3120},
    .BoxTop = 1335,
};

} // namespace

// The two references bind to the CoordinateBoxes returned by AddCoordinateRow, which also fills
// the label pointer passed with each row. The list handed to Finish is the tab order.
PlaceEditor::PlaceEditor(PlacesContext s, QWidget* owner)
    : RecordEditor(s, owner, PlacesLayout), txtLatitude(*AddCoordinateRow(LatitudeRow, lblLatitude)),
      txtLongitude(*AddCoordinateRow(LongitudeRow, lblLongitude)) {
    // The search box comes first and so has the focus at opening.
    Finish({txtSearch, txtCity, txtLatitude(0), txtLatitude(1), txtLatitude(2), txtLongitude(0),
            txtLongitude(1), txtLongitude(2), cmdMove(2), cmdMove(3), cmdDelete, cmdMove(1), cmdMove(4),
            cmdFind, cmdAdd},
           [this] { Form_Load(); });
}

// The window lives only in this call, so the added id is copied out before it is destroyed.
DbValue PlaceEditor::ShowModal(PlacesContext s, QWidget* owner) {
    PlaceEditor window(s, owner);
    window.exec();
    return window.AddedPlace();
}

TableRecordset& PlaceEditor::Table() {
    return PlacesTable(s_.Data);
}

// ---- the zone's places ----

bool PlaceEditor::InZone() const {
    const TableRecordset& places = PlacesTable(s_.Data);
    // With no zone or no current row, nothing of the zone is shown.
    if (zoneId_.IsNull() || !places.HasCurrentRow()) return false;
    const DbValue id = places.Field("Country ID");
    return !id.IsNull() && id.Number() == zoneId_.Number();
}

bool PlaceEditor::SeekFirstOfZone() {
    if (zoneId_.IsNull()) return false;
    TableRecordset& places = PlacesTable(s_.Data);
    // An empty name sorts first, so this lands on the zone's first name. If the zone has no places
    // it lands on another zone's row, which InZone rejects.
    places.Seek(">=", {zoneId_, DbValue(std::string())});
    return !places.NoMatch() && InZone();
}

bool PlaceEditor::SeekLastOfZone() {
    if (zoneId_.IsNull()) return false;
    // The last row before the next zone id; ids are whole numbers.
    TableRecordset& places = PlacesTable(s_.Data);
    // For zone 7 this seeks the last row below 8. If zone 7 has no places, that is a row of an
    // earlier zone, and InZone rejects it.
    places.Seek("<", {DbValue(static_cast<long long>(zoneId_.Integer() + 1))});
    return !places.NoMatch() && InZone();
}

// ---- showing and saving ----

void PlaceEditor::Form_Load() {
    TableRecordset& countries = CountriesTable(s_.Data);
    // An empty zone id makes every seek fail, so the window opens on a new record.
    zoneId_ = countries.HasCurrentRow() ? countries.Field("Country ID") : DbValue();
    // The index must be set before ShowFirstPlace seeks on it.
    PlacesTable(s_.Data).Index("Place");
    ShowFirstPlace();
}

void PlaceEditor::updateform() {
    if (!InZone()) return;
    const TableRecordset& places = PlacesTable(s_.Data);
    txtCity->SetText(places.Field("PlaceName").Text());
    txtLatitude.Show(places.Field("Latitude").Text());
    txtLongitude.Show(places.Field("Longitude").Text());
}

bool PlaceEditor::IsRecordChanged() {
    // A new place counts as changed only once the name, both degree boxes and both letters are
    // filled. A partly typed one counts as unchanged.
    if (addMode_) {
        const std::string latDir = txtLatitude(2)->Text();
        const std::string lonDir = txtLongitude(2)->Text();
        return !txtCity->Text().empty() && !txtLatitude(0)->Text().empty() &&
               !txtLongitude(0)->Text().empty() && (latDir == "N" || latDir == "S") &&
               (lonDir == "E" || lonDir == "W");
    }
    // With no place of the zone shown, there is nothing to compare against.
    if (!InZone()) return false;
    const TableRecordset& places = PlacesTable(s_.Data);
    return places.Field("PlaceName").Text() != txtCity->Text() ||
           !txtLatitude.Shows(places.Field("Latitude").Text()) ||
           !txtLongitude.Shows(places.Field("Longitude").Text());
}

void PlaceEditor::SaveRecord() {
    // The checks run in order: zone, shown place, name, then each coordinate. Checked throws on a
    // bad coordinate, so no field is written unless all pass.
    if (zoneId_.IsNull()) throw Error("No time zone is chosen, so the place can't be saved.");
    if (!addMode_ && !InZone()) throw Error("No place is shown, so the changes can't be saved.");
    // Refused values stay in the boxes for the user to correct.
    if (TrimmedBlank(txtCity->Text())) throw Error("A place needs a name: enter it in the Place box.");
    const std::string latitude = txtLatitude.Checked("Latitude");
    const std::string longitude = txtLongitude.Checked("Longitude");
    TableRecordset& places = PlacesTable(s_.Data);
    // addMode_ decides whether WriteRow adds a row or edits the current one.
    WriteRow(places, addMode_, [&] {
        places.SetField("Country ID", zoneId_);
        places.SetField("PlaceName", txtCity->Text());
        places.SetField("Latitude", latitude);
        places.SetField("Longitude", longitude);
    });
    // The saved place is current, so what follows starts from the place the boxes show.
    places.Bookmark(places.LastModified());
    // The id is read from the row just bookmarked, and only for additions.
    if (addMode_) added_ = places.Field("Place ID");
    addMode_ = false;
}

void PlaceEditor::ShowFirstPlace() {
    if (SeekFirstOfZone()) {
        addMode_ = false;
        updateform();
    } else {
        // A zone with no places opens straight into a new record.
        StartNewRecord();
    }
}

// ---- commands ----

void PlaceEditor::cmdDelete_Click() {
    if (Ask(s_.Messages, "Are you sure to delete information about " + txtCity->Text() + "?",
            Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    // A new place not yet saved is only dropped: the current row is then a
    // place the boxes do not show.
    if (!addMode_) {
        const SaveAttempt deleting(PlacesTable(s_.Data).Db());
        // InZone is checked again so that a row of another zone is never deleted.
        if (InZone()) PlacesTable(s_.Data).Delete();
    }
    // After a delete or a drop, the window shows the zone's first place, or a new record when none
    // is left.
    ShowFirstPlace();
}

void PlaceEditor::cmdFind_Click() {
    // Unsaved edits are offered for saving first; Cancel stops the search.
    if (AskToSave() == SavePromptResult::Cancelled) return;
    const std::string text = txtSearch->Text();
    if (text.empty()) {
        Tell(s_.Messages, "Error:Nothing to search for!", Prompter::Icon::Exclamation);
        return;
    }
    // The row to return to if the search fails.
    const auto mark = Position();
    bool found = false;
    if (!zoneId_.IsNull()) {
        TableRecordset& places = PlacesTable(s_.Data);
        // This finds the first name at or after the text in sort order, so "Del" can find "Delhi".
        // Text that sorts after all of the zone's names lands outside the zone and fails.
        places.Seek(">=", {zoneId_, DbValue(text)});
        found = !places.NoMatch() && InZone();
    }
    if (!found) {
        ReturnTo(mark);
        Tell(s_.Messages, "Search failed!", Prompter::Icon::Exclamation);
        return;
    }
    addMode_ = false;
    updateform();
}

void PlaceEditor::cmdMove_Click(Int16 Index) {
    // 1 is first, 2 next, 3 previous and 4 last.
    if (Index < 1 || Index > 4) throw RangeError("No move button " + std::to_string(Index));
    const SavePromptResult asked = AskToSave();
    if (asked == SavePromptResult::Cancelled) return;
    // After a save, the boxes are repainted from the saved row before moving.
    if (asked == SavePromptResult::Saved) updateform();

    TableRecordset& places = PlacesTable(s_.Data);
    const auto mark = Position();
    bool moved = false;
    switch (Index) {
    case 1:
        moved = SeekFirstOfZone();
        break;
    case 2:
        // Next and previous need a current row to move from.
        if (mark) {
            places.MoveNext();
            // Stepping past the zone's last place onto another zone's row counts as no move.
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
    // A failed move puts the table back on the row it was on.
    if (!moved) ReturnTo(mark);
    // With no place of the zone at all the window stays as it is.
    if (!InZone()) return;
    addMode_ = false;
    updateform();
}

} // namespace tormuna
