/*
 * Edits the Countries table one zone at a time, using the shared record editor with a name box and
 * one meridian row. The window opens with empty boxes in add mode while the first zone in name
 * order is current. Find, the moves and Delete then bring a stored zone into the boxes through
 * updateform. A save, or the delete of a stored zone, re-reads the registered zone lists.
 */
#include "places/TimeZoneEditor.h"

#include "platform/db/TableRecordset.h"

#include <QPushButton>

namespace tormuna {

namespace {

const QColor BoxTextColour(128, 64, 64);

const RecordEditor::Layout ZonesLayout{
    .Title = "Time Zones",
    .Size = {5940, 2565},
    .Frame = {360, 600, 5175, 1095},
    .NameCaption = "Zone/Country",
    .NameLabel = {480, 720, 1335, 375},
    .NameBox = {1935, 720, 3495, 330},
    .Add = {3120, 2640, 990, 495},
    .Delete = {4185, 2640, 990, 495},
    .Find = {105, 3315, 855, 375},
    .Search = {1575, 3315, 3495, 330},
    .MovesLeft = 945,
    .MovesTop = 3840,
};

// The zone's standard meridian.
const RecordEditor::CoordinateRow MeridianRow{
    .Caption = "Longitude",
    .Label = {480, 1080, 1335, 375},
    .Kind = CoordinateKind::ZoneMeridian,
    .BoxLefts = {1935, 2520, 3120},
    .BoxTop = 1080,
};

} // namespace

TimeZoneEditor::TimeZoneEditor(PlacesContext s, QWidget* owner)
    : RecordEditor(s, owner, ZonesLayout, BoxTextColour),
      txtLongitude(*AddCoordinateRow(MeridianRow, lblLongitude)) {
    Finish({txtCity, txtLongitude(0), txtLongitude(1), txtLongitude(2), cmdAdd, txtSearch, cmdMove(4),
            cmdMove(3), cmdMove(2), cmdMove(1), cmdFind, cmdDelete},
           [this] { Form_Load(); });
}

void TimeZoneEditor::ShowModal(PlacesContext s, QWidget* owner) {
    TimeZoneEditor window(s, owner);
    window.exec();
}

TableRecordset& TimeZoneEditor::Table() {
    return CountriesTable(s_.Data);
}

TableRecordset& TimeZoneEditor::Zones() {
    TableRecordset& countries = CountriesTable(s_.Data);
    // The name index is set before the Seeks below look zones up by name.
    if (countries.Index() != "Country") countries.Index("Country");
    return countries;
}

// ---- showing and saving ----

void TimeZoneEditor::Form_Load() {
    Zones().MoveFirst();
    // The first zone stays current while the boxes are empty, so Next from here shows the second
    // zone.
    StartNewRecord();
}

void TimeZoneEditor::updateform() {
    TableRecordset& countries = CountriesTable(s_.Data);
    if (!countries.HasCurrentRow()) return;
    txtCity->SetText(countries.Field("Country").Text());
    txtLongitude.Show(countries.Field("Zone").Text());
}

bool TimeZoneEditor::IsRecordChanged() {
    TableRecordset& countries = Zones();
    if (addMode_) {
        // A new zone missing its name, degrees or letter counts as unchanged, so nothing is asked
        // or saved.
        if (txtCity->Text().empty() || txtLongitude(0)->Text().empty() || txtLongitude(2)->Text().empty())
            return false;
        const auto mark = Position();
        countries.Seek("=", {DbValue(txtCity->Text())});
        if (!countries.NoMatch()) {
            // A name already taken leaves the table on that zone and shows it. The new zone is
            // then not offered for saving.
            updateform();
            Tell(s_.Messages, "Time Zone already exists, so changes can't be saved!");
            return false;
        }
        // A free name puts the table back on its earlier row. With no earlier row, it stays where
        // the failed Seek left it.
        ReturnTo(mark);
        return true;
    }
    if (!countries.HasCurrentRow()) return false;
    return countries.Field("Country").Text() != txtCity->Text() ||
           !txtLongitude.Shows(countries.Field("Zone").Text());
}

void TimeZoneEditor::SaveRecord() {
    TableRecordset& countries = Zones();
    if (!addMode_ && !countries.HasCurrentRow())
        throw Error("No time zone is shown, so the changes can't be saved.");
    // Refused values stay in the boxes for the user to correct.
    if (TrimmedBlank(txtCity->Text()))
        throw Error("A time zone needs a name: enter it in the Zone/Country box.");
    // The checks run in order: a shown row, a name that is not blank, then a meridian that Checked
    // accepts. The first refusal throws, and nothing is written.
    const std::string meridian = txtLongitude.Checked("Longitude");
    // A new zone is written without becoming current.
    WriteRow(countries, addMode_, [&] {
        countries.SetField("Country", txtCity->Text());
        countries.SetField("Zone", meridian);
    });
    // Add mode ends only after a successful write; a refused write throws past here and keeps add
    // mode.
    addMode_ = false;
    ZonesChanged(s_.ZoneLists);
}

// ---- commands ----

void TimeZoneEditor::cmdDelete_Click() {
    TableRecordset& countries = Zones();
    // A new zone not yet saved is only dropped: the current row is then a
    // zone the boxes do not show.
    const bool shown = !addMode_ && countries.HasCurrentRow();
    const std::string question = shown ? ZoneDeleteQuestion(countries) : "Are you sure to delete?";
    if (Ask(s_.Messages, question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes) return;
    if (shown) DeleteZoneWithPlaces(s_.ZoneLists, countries);
    // Whether a stored zone went or a new one was dropped, the first zone is shown next. An empty
    // table starts a new record instead.
    countries.MoveFirst();
    if (countries.HasCurrentRow()) {
        addMode_ = false;
        updateform();
    } else {
        StartNewRecord();
    }
}

void TimeZoneEditor::cmdFind_Click() {
    // Read before AskToSave, because a save clears add mode.
    const bool adding = addMode_;
    const SavePromptResult asked = AskToSave();
    if (asked == SavePromptResult::Cancelled) return;
    const std::string text = txtSearch->Text();
    if (text.empty()) {
        Tell(s_.Messages, "Error:Nothing to search for!", Prompter::Icon::Exclamation);
        return;
    }
    TableRecordset& countries = Zones();
    auto mark = Position();
    // The boxes now show the zone just added; a failed search comes back to it.
    if (asked == SavePromptResult::Saved && adding) mark = countries.LastModified();
    // Goes to the first zone whose name sorts at or after the search text.
    countries.Seek(">=", {DbValue(text)});
    if (countries.NoMatch()) {
        ReturnTo(mark);
        Tell(s_.Messages, "Search failed!", Prompter::Icon::Exclamation);
        return;
    }
    addMode_ = false;
    updateform();
}

void TimeZoneEditor::cmdMove_Click(Int16 Index) {
    if (Index < 1 || Index > 4) throw RangeError("No move button " + std::to_string(Index));
    if (AskToSave() == SavePromptResult::Cancelled) return;
    TableRecordset& countries = Zones();
    switch (Index) {
    case 1:
        countries.MoveFirst();
        break;
    case 4:
        countries.MoveLast();
        break;
    case 2:
        if (countries.HasCurrentRow()) countries.MoveNext();
        // Next past the last row leaves no current row, so it settles back on the last. Previous
        // does the same at the first row.
        if (!countries.HasCurrentRow()) countries.MoveLast();
        break;
    case 3:
        if (countries.HasCurrentRow()) countries.MovePrevious();
        if (!countries.HasCurrentRow()) countries.MoveFirst();
        break;
    }
    if (!countries.HasCurrentRow()) return; // an empty table
    addMode_ = false;
    updateform();
}

} // namespace tormuna
