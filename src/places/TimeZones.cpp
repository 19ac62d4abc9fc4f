/*
 * A time-zone window built control by control. It shows the Countries table in name order, one
 * zone at a time, in a name box and three meridian boxes for degrees, minutes and an E or W
 * letter. It opens in add mode with empty boxes and the first zone current. Add, Find and the
 * moves first call SavePrompt with IsZoneChanged, saving through SaveZone on Yes. Find and the
 * moves then bring a stored zone into the boxes through updateform, and Delete removes the shown
 * zone with its places.
 */
#include "places/TimeZones.h"

#include "platform/db/TableRecordset.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tormuna {

namespace {

constexpr Int16 KeyEnter = 13;
const QColor WindowColour(218, 221, 102);
const QColor BoxTextColour(128, 64, 64);

TextBox* Box(QWidget* parent, int maxLength, QRect where) {
    TextBox* box = MakeTextBox(parent, maxLength, where);
    // Every box, the search box included, gets the yellow editor paint and this text colour.
    PaintEditorBox(box, BoxTextColour);
    return box;
}

} // namespace

TimeZones::TimeZones(Session& s, QWidget* owner) : QDialog(owner), s_(s) {
    setWindowTitle("Time Zones");
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipSize(5940, 2565));
    SetBackground(this, WindowColour);

    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(TwipRect(360, 600, 5175, 1095));
    Label1 = MakeLabel(this, "Zone/Country", TwipRect(480, 720, 1335, 375));
    txtCity = Box(this, 30, TwipRect(1935, 720, 3495, 330));
    Label2 = MakeLabel(this, "Longitude", TwipRect(480, 1080, 1335, 375));
    const int lefts[] = {1935, 2520, 3120};
    // Degrees take up to three characters, minutes two and the letter one.
    const int lengths[] = {3, 2, 1};
    for (Int16 i = 0; i <= 2; ++i)
        txtLongitude(i) = Box(this, lengths[i], TwipRect(lefts[i], 1080, 495, 330));
    cmdAdd = MakeButton(this, "&Add", TwipRect(3120, 2640, 990, 495));
    cmdDelete = MakeButton(this, "&Delete", TwipRect(4185, 2640, 990, 495));
    cmdFind = MakeButton(this, "&Find", TwipRect(105, 3315, 855, 375));
    txtSearch = Box(this, 15, TwipRect(1575, 3315, 3495, 330));
    // From left to right the buttons are Top, Previous, Next and Bottom, 840 twips apart. Their
    // indexes are Top 1, Next 2, Previous 3, Bottom 4, as cmdMove_Click reads them.
    cmdMove(1) = MakeButton(this, "&Top", TwipRect(945, 3840, 750, 375));
    cmdMove(3) = MakeButton(this, "&Previous", TwipRect(1785, 3840, 750, 375));
    cmdMove(2) = MakeButton(this, "&Next", TwipRect(2625, 3840, 750, 375));
    cmdMove(4) = MakeButton(this, "&Bottom", TwipRect(3465, 3840, 750, 375));

    QWidget* order[] = {txtCity,    txtLongitude(0), txtLongitude(1), txtLongitude(2), cmdAdd,  txtSearch,
                        cmdMove(4), cmdMove(3),      cmdMove(2),      cmdMove(1),      cmdFind, cmdDelete};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    txtCity->setFocus();

    auto select = [this] { takefullfocus(); };
    WatchBox(txtCity, select, [this] { Handle([this] { txtCity_KeyPress(KeyEnter); }); });
    WatchBox(txtSearch, select, [this] { Handle([this] { txtSearch_KeyPress(KeyEnter); }); });
    for (Int16 i = 0; i <= 2; ++i) {
        WatchBox(txtLongitude(i), select,
                 [this, i] { Handle([this, i] { txtLongitude_KeyPress(i, KeyEnter); }); });
        // Every meridian box reports its changes, but only the letter box's changes are acted on.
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
    // Loaded last and under Handle, so a failure is reported rather than thrown out of the
    // constructor.
    Handle([this] { Form_Load(); });
}

void TimeZones::ShowModal(Session& s, QWidget* owner) {
    TimeZones window(s, owner);
    window.exec();
}

TableRecordset& TimeZones::Zones() {
    TableRecordset& countries = CountriesTable(s_);
    if (countries.Index() != "Country") countries.Index("Country");
    return countries;
}

std::optional<std::int64_t> TimeZones::Position() {
    TableRecordset& countries = CountriesTable(s_);
    // With no current row there is no mark, and ReturnTo then leaves the table where it is.
    if (!countries.HasCurrentRow()) return std::nullopt;
    return countries.Bookmark();
}

void TimeZones::ReturnTo(const std::optional<std::int64_t>& mark) {
    if (mark) CountriesTable(s_).Bookmark(*mark);
}

std::string TimeZones::ZoneText() const {
    // Joined as degrees, letter, minutes, taking boxes 0, 2 and 1. This is the same order
    // CheckedBoxes is given in SaveZone.
    return JoinCoordinate(txtLongitude(0)->Text(), txtLongitude(2)->Text(), txtLongitude(1)->Text());
}

// ---- showing and saving ----

void TimeZones::Form_Load() {
    Zones().MoveFirst();
    StartNewZone();
}

void TimeZones::updateform() {
    TableRecordset& countries = CountriesTable(s_);
    if (!countries.HasCurrentRow()) return;
    txtCity->SetText(countries.Field("Country").Text());
    const CoordinateParts zone = ShownCoordinate(countries.Field("Zone").Text());
    txtLongitude(0)->SetText(zone.Deg);
    txtLongitude(1)->SetText(zone.Min);
    txtLongitude(2)->SetText(zone.Dir);
}

void TimeZones::takefullfocus() {
    SelectActiveText(this);
}

bool TimeZones::IsZoneChanged() {
    TableRecordset& countries = Zones();
    if (addMode_) {
        // A new zone missing its name, degrees or letter counts as unchanged, so SavePrompt goes
        // on without a question.
        if (txtCity->Text().empty() || txtLongitude(0)->Text().empty() || txtLongitude(2)->Text().empty())
            return false;
        const auto mark = Position();
        countries.Seek("=", {DbValue(txtCity->Text())});
        if (!countries.NoMatch()) {
            // A name already taken leaves the table on that zone and shows it. The new zone is
            // then not offered for saving.
            updateform();
            Ask(s_, "Time Zone already exists, so changes can't be saved!");
            return false;
        }
        // A free name returns the table to its earlier row, if it had one.
        ReturnTo(mark);
        return true;
    }
    if (!countries.HasCurrentRow()) return false;
    // The stored text is compared with the boxes joined by ZoneText; it is not read back into
    // parts.
    return countries.Field("Country").Text() != txtCity->Text() ||
           countries.Field("Zone").Text() != ZoneText();
}

void TimeZones::SaveZone() {
    TableRecordset& countries = Zones();
    if (!addMode_ && !countries.HasCurrentRow())
        throw Error("No time zone is shown, so the changes can't be saved.");
    // Refused values stay in the boxes for the user to correct.
    if (TrimmedBlank(txtCity->Text())) throw Error("A time zone needs a name: enter it in the Zone/Country box.");
    // The checks run in order: shown row, name, meridian. The first refusal throws before anything
    // is written.
    const std::string meridian = CheckedBoxes("Longitude", CoordinateKind::ZoneMeridian, txtLongitude(0)->Text(),
                                              txtLongitude(2)->Text(), txtLongitude(1)->Text());
    // A new zone is written without becoming current.
    WriteRow(countries, addMode_, [&] {
        countries.SetField("Country", txtCity->Text());
        countries.SetField("Zone", meridian);
    });
    // Reached only after a successful write, so a refused save stays in add mode.
    addMode_ = false;
    ZonesChanged(s_);
}

void TimeZones::StartNewZone() {
    txtCity->SetText("");
    txtLongitude(0)->SetText("");
    txtLongitude(1)->SetText("");
    txtLongitude(2)->SetText("E");
    txtCity->setFocus();
    addMode_ = true;
}

// ---- commands ----

void TimeZones::cmdAdd_Click() {
    // Cancel keeps the boxes. No drops the changes and Yes saves them, and then the boxes are
    // emptied.
    if (SavePrompt(s_, IsZoneChanged(), [this] { SaveZone(); }) == SavePromptResult::Cancelled) return;
    StartNewZone();
}

void TimeZones::cmdDelete_Click() {
    TableRecordset& countries = Zones();
    // A new zone not yet saved is only dropped: the current row is then a
    // zone the boxes do not show.
    const bool shown = !addMode_ && countries.HasCurrentRow();
    const std::string question = shown ? ZoneDeleteQuestion(countries) : "Are you sure to delete?";
    if (Ask(s_, question, Prompter::Buttons::YesNo) != Prompter::Answer::Yes) return;
    if (shown) DeleteZoneWithPlaces(s_, countries);
    // Whether a stored zone went or a new one was dropped, the first zone is shown next. An empty
    // table starts a new zone instead.
    countries.MoveFirst();
    if (countries.HasCurrentRow()) {
        addMode_ = false;
        updateform();
    } else {
        StartNewZone();
    }
}

void TimeZones::cmdFind_Click() {
    // Read before the prompt, because SaveZone clears add mode.
    const bool adding = addMode_;
    const SavePromptResult asked = SavePrompt(s_, IsZoneChanged(), [this] { SaveZone(); });
    if (asked == SavePromptResult::Cancelled) return;
    const std::string text = txtSearch->Text();
    if (text.empty()) {
        Ask(s_, "Error:Nothing to search for!", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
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
        Ask(s_, "Search failed!", Prompter::Buttons::Ok, Prompter::Icon::Exclamation);
        return;
    }
    addMode_ = false;
    updateform();
}

void TimeZones::cmdMove_Click(Int16 Index) {
    if (Index < 1 || Index > 4) throw RangeError("No move button " + std::to_string(Index));
    if (SavePrompt(s_, IsZoneChanged(), [this] { SaveZone(); }) == SavePromptResult::Cancelled) return;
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
        // Next past the last row leaves no current row, so it settles on the last. Previous
        // likewise settles on the first.
        if (!countries.HasCurrentRow()) countries.MoveLast();
        break;
    case 3:
        if (countries.HasCurrentRow()) countries.MovePrevious();
        if (!countries.HasCurrentRow()) countries.MoveFirst();
        break;
    }
    if (!countries.HasCurrentRow()) return; // an empty table
    // A move ends add mode even when the table stays on the row it was on.
    addMode_ = false;
    updateform();
}

// ---- boxes ----

void TimeZones::txtLongitude_Change(Int16 Index) {
    if (Index != 2) return;
    const QString t = txtLongitude(2)->text().toUpper();
    // The letter is read in upper case: "w" becomes "W", while "x" or an empty box becomes "E".
    const QString letter = t == "E" || t == "W" ? t : QStringLiteral("E");
    // Writing only when the text differs ends the loop. The textChanged that setText emits comes
    // back with a letter that already fits.
    if (letter != txtLongitude(2)->text()) txtLongitude(2)->setText(letter);
}

void TimeZones::txtCity_KeyPress(Int16 KeyAscii) {
    if (KeyAscii == KeyEnter) txtLongitude(0)->setFocus();
}

void TimeZones::txtLongitude_KeyPress(Int16 Index, Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    if (Index < 2)
        txtLongitude(Index + 1)->setFocus();
    else
        txtSearch->setFocus();
}

void TimeZones::txtSearch_KeyPress(Int16 KeyAscii) {
    if (KeyAscii != KeyEnter) return;
    cmdFind_Click();
    // The focus goes back to the name box whatever the search found.
    txtCity->setFocus();
}

} // namespace tormuna
