/*
 * Tests PlaceEditor, the window that pages through, finds, adds, edits and deletes the places of
 * the current time zone. Each test picks a zone, opens the editor on it, and drives it by calling
 * slots, clicking buttons or typing, with the prompter's answers queued in advance. It then checks
 * the boxes, add mode, the messages and the rows of Places. Leaving an edited place asks whether
 * to save it, and the answer decides whether the move or add goes ahead.
 */
#include "places/PlaceEditor.h"
#include "places/PlaceSearch.h"
#include "places/TimeZoneEditor.h"

#include "PlacesFixture.h"

#include <QPushButton>
#include <QTest>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Joins the city and the three latitude and three longitude boxes with |, as in
// "Agra|27|11|N|78|01|E".
std::string Shown(const PlaceEditor& w) {
    std::string t = w.txtCity->Text();
    for (long i = 0; i <= 2; ++i)
        t += "|" + w.txtLatitude(i)->Text();
    for (long i = 0; i <= 2; ++i)
        t += "|" + w.txtLongitude(i)->Text();
    return t;
}

// Fills the name and the four number boxes and leaves both letter boxes as they are.
void Type(PlaceEditor& w, const std::string& city, const std::string& latDeg, const std::string& latMin,
          const std::string& lonDeg, const std::string& lonMin) {
    w.txtCity->SetText(city);
    w.txtLatitude(0)->SetText(latDeg);
    w.txtLatitude(1)->SetText(latMin);
    w.txtLongitude(0)->SetText(lonDeg);
    w.txtLongitude(1)->SetText(lonMin);
}

class PlacesEditor : public PlacesSession {};

// India's zone opens on Agra, its first place by name, while a zone with no places opens empty in
// add mode.
TEST_F(PlacesEditor, OpensOnTheZonesFirstPlaceOrEmptyForANewOne) {
    ChooseZone(india);
    PlaceEditor w(s);
    EXPECT_EQ(Shown(w), "Agra|27|11|N|78|01|E");
    EXPECT_FALSE(w.AddMode());
    EXPECT_EQ(Places().Index(), "Place");

    ChooseZone(antarctica);
    PlaceEditor empty(s);
    EXPECT_EQ(Shown(empty), "|||N|||E");
    EXPECT_TRUE(empty.AddMode());
    EXPECT_TRUE(prompt.Messages.empty());
}

TEST_F(PlacesEditor, MovesStayInsideTheZoneInNameOrder) {
    ChooseZone(india);
    PlaceEditor w(s);
    prompt.Answers.assign(8, Answer::No); // leaving Meerut asks; see below
    // Move 1 goes to the first place, 2 to the next, 3 to the previous and 4 to the last; at
    // either end the place stays, as 3 on Agra and 2 on Meerut show.
    struct Step {
        Int16 move;
        const char* shown;
    };
    // Agra is the first row of the whole table in this order.
    const Step steps[] = {{3, "Agra"},   {2, "Delhi"},   {2, "Lucknow"}, {4, "Meerut"},
                          {2, "Meerut"}, {3, "Lucknow"}, {1, "Agra"}};
    for (const Step& step : steps) {
        w.cmdMove_Click(step.move);
        EXPECT_EQ(w.txtCity->Text(), step.shown) << "move " << step.move;
    }

    // Nepal's last place is the last row of the table.
    prompt.Messages.clear();
    ChooseZone(nepal);
    PlaceEditor n(s);
    // Last and then next stays on Pokhara, the table's last row, without going past it.
    n.cmdMove_Click(4);
    n.cmdMove_Click(2);
    EXPECT_EQ(n.txtCity->Text(), "Pokhara");
    EXPECT_TRUE(prompt.Messages.empty());

    // A zone without places: a move changes nothing.
    ChooseZone(antarctica);
    PlaceEditor a(s);
    a.txtCity->SetText("Vostok");
    // None of the four moves touches the typed name or add mode.
    for (Int16 m = 1; m <= 4; ++m)
        a.cmdMove_Click(m);
    EXPECT_EQ(Shown(a), "Vostok|||N|||E");
    EXPECT_TRUE(a.AddMode());
}

TEST_F(PlacesEditor, APlaceShownUnchangedNeverAsksToBeSaved) {
    ChooseZone(india);
    PlaceEditor w(s);
    // Meerut is stored as 28N5 and 077E42: shown as 28 50 and 77 42.
    w.cmdMove_Click(4);
    EXPECT_EQ(Shown(w), "Meerut|28|50|N|77|42|E");
    // Each pass finds the first place from "m" and moves away; none of them may ask to save.
    for (Int16 move : {1, 4, 3, 2, 1}) {
        w.txtSearch->SetText("m");
        w.cmdFind_Click();
        w.cmdMove_Click(move);
    }
    EXPECT_TRUE(prompt.Messages.empty()) << prompt.Messages.front();
    EXPECT_EQ(PlaceRow(meerut), "Meerut|28N5|077E42|" + std::to_string(india));

    // Retyping a shown minute with one digit is the same minute.
    w.cmdMove_Click(2); // Delhi, 77 13
    // The box already held 13, so setting it again, and the name Delhi again, is no change.
    w.txtLongitude(1)->SetText("13");
    w.txtCity->SetText("Delhi");
    w.cmdMove_Click(2);
    EXPECT_TRUE(prompt.Messages.empty());
    // A real change still asks.
    w.txtLatitude(1)->SetText("38");
    prompt.Answers = {Answer::No};
    // A changed minute asks once, and No leaves the row as it was.
    w.cmdMove_Click(1);
    EXPECT_EQ(prompt.Messages, Messages{"Save Changes?"});
}

TEST_F(PlacesEditor, AOneDigitMinuteIsSavedAsTypedAndReadsBackTheSame) {
    ChooseZone(india);
    struct Case {
        const char* typed;  // in the longitude's minute box
        const char* stored; // the longitude saved
        double minutes;     // as every reader takes the stored text
    } const cases[] = {{"5", "78E05", 5}, {"05", "78E05", 5}, {"50", "78E50", 50}, {"0", "78E00", 0}};
    // Each case adds a place, types the minutes and moves to the first place, which saves it; the
    // stored text is then checked.
    for (const Case& c : cases) {
        PlaceEditor w(s);
        w.cmdAdd_Click();
        Type(w, std::string("Wardha ") + c.typed, "21", "3", "78", c.typed);
        w.cmdMove_Click(1);
        const std::string name = std::string("Wardha ") + c.typed;
        const auto rows = Column(
            "SELECT \"Latitude\" || ' ' || \"Longitude\" FROM Places WHERE \"PlaceName\" = '" + name + "'");
        ASSERT_EQ(rows.size(), 1u) << c.typed;
        EXPECT_EQ(rows[0], std::string("21N03 ") + c.stored) << c.typed;
        Value deg, min, dir;
        // Parsing the stored text as other readers do must give the typed minutes, so "5" means 5
        // and not 50.
        ParseDegMinDir(Value(std::string(c.stored)), deg, min, dir);
        EXPECT_EQ(min.Num(), c.minutes) << c.typed;

        // Shown again as saved, and left without a question.
        prompt.Messages.clear();
        w.txtSearch->SetText(name);
        w.cmdFind_Click();
        // substr(3) skips "78E", so the minute box must show the stored two digits.
        EXPECT_EQ(w.txtLongitude(1)->Text(), std::string(c.stored).substr(3)) << c.typed;
        EXPECT_EQ(w.txtLatitude(1)->Text(), "03");
        // Previous then next comes back to the new place without a save question.
        w.cmdMove_Click(3);
        w.cmdMove_Click(2);
        EXPECT_EQ(w.txtCity->Text(), name);
        EXPECT_TRUE(prompt.Messages.empty()) << c.typed;
    }
}

TEST_F(PlacesEditor, FindShowsTheFirstPlaceAtOrAfterTheTextWithinTheZone) {
    ChooseZone(india);
    PlaceEditor w(s);
    w.txtSearch->SetText("b");
    w.cmdFind_Click();
    // The first place at or after "b" in this zone is Delhi.
    EXPECT_EQ(w.txtCity->Text(), "Delhi");

    w.txtSearch->SetText("Z"); // Nepal's places come next in the table, but not in this zone
    w.cmdFind_Click();
    w.txtSearch->SetText("");
    w.cmdFind_Click();
    // "Z" finds nothing in this zone and an empty text is refused; both show an exclamation
    // message and leave Delhi shown.
    EXPECT_EQ(prompt.Messages, (Messages{"Search failed!", "Error:Nothing to search for!"}));
    EXPECT_EQ(prompt.Icons, (std::vector<Prompter::Icon>(2, Prompter::Icon::Exclamation)));
    EXPECT_EQ(w.txtCity->Text(), "Delhi");
    w.cmdMove_Click(2); // still on Delhi after the failure
    EXPECT_EQ(w.txtCity->Text(), "Lucknow");

    // Enter in the search box runs Find.
    w.txtSearch->SetText("m");
    w.txtSearch_KeyPress(13);
    EXPECT_EQ(w.txtCity->Text(), "Meerut");

    ChooseZone(antarctica);
    PlaceEditor a(s);
    a.txtSearch->SetText("a");
    a.cmdFind_Click();
    EXPECT_EQ(prompt.Messages.back(), "Search failed!");
    // A failed search in an empty zone leaves it in add mode.
    EXPECT_TRUE(a.AddMode());
}

TEST_F(PlacesEditor, AnEmptyNewPlaceIsDroppedSilentlyAndATypedOneIsSavedToTheZone) {
    ChooseZone(india);
    PlaceEditor w(s);
    w.cmdMove_Click(2); // Delhi
    // Add on Delhi clears the boxes; leaving an untouched new place asks nothing, and the move
    // goes on from Delhi.
    w.cmdAdd_Click();
    EXPECT_EQ(Shown(w), "|||N|||E");
    EXPECT_TRUE(w.AddMode());
    w.cmdMove_Click(2);
    EXPECT_TRUE(prompt.Messages.empty());
    EXPECT_EQ(w.txtCity->Text(), "Lucknow");

    w.cmdAdd_Click();
    Type(w, "Kanpur", "26", "5", "80", "21");
    w.txtLatitude(2)->SetText("N");
    // The save question is asked and Kanpur is saved; the next place after it by name is Lucknow.
    w.cmdMove_Click(2); // Yes: saved, and the move goes on from Kanpur
    EXPECT_EQ(prompt.Messages, Messages{"Save Changes?"});
    EXPECT_EQ(w.txtCity->Text(), "Lucknow");
    EXPECT_FALSE(w.AddMode());
    const auto ids = Column("SELECT \"Place ID\" FROM Places WHERE \"PlaceName\" = 'Kanpur'");
    ASSERT_EQ(ids.size(), 1u);
    // Stored as typed, the minutes in two digits.
    EXPECT_EQ(PlaceRow(std::stoll(ids[0])), "Kanpur|26N05|80E21|" + std::to_string(india));
    // Previous from Lucknow is Kanpur, which is now in the zone's name order.
    w.cmdMove_Click(3);
    EXPECT_EQ(w.txtCity->Text(), "Kanpur");
}

TEST_F(PlacesEditor, SavePromptAnswersDecideWhatHappensToEdits) {
    ChooseZone(india);
    PlaceEditor w(s);
    w.txtLatitude(1)->SetText("12");

    // Cancel on Add keeps the edited minute on Agra and stays out of add mode.
    prompt.Answers = {Answer::Cancel};
    w.cmdAdd_Click();
    EXPECT_EQ(Shown(w), "Agra|27|12|N|78|01|E");
    EXPECT_FALSE(w.AddMode());

    // No moves on without saving, so Agra keeps 27N11.
    prompt.Answers = {Answer::No};
    w.cmdMove_Click(2);
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));

    w.txtLongitude(2)->SetText("w");
    w.txtCity->SetText("New Delhi");
    // Yes saves the new name and the letter, made W, to Delhi's row only, and then moves to the
    // first place.
    prompt.Answers = {Answer::Yes};
    w.cmdMove_Click(1);
    EXPECT_EQ(PlaceRow(delhi), "New Delhi|28N37|77W13|" + std::to_string(india));
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));
    EXPECT_EQ(w.txtCity->Text(), "Agra");

    // Cancel in Add keeps a new entry and add mode.
    w.cmdAdd_Click();
    Type(w, "Agartala", "23", "50", "91", "17");
    // Cancel keeps the new place in the boxes and stays in add mode; the table keeps its six rows.
    prompt.Answers = {Answer::Cancel};
    w.cmdAdd_Click();
    EXPECT_EQ(Shown(w), "Agartala|23|50|N|91|17|E");
    EXPECT_TRUE(w.AddMode());
    EXPECT_EQ(Count("Places"), 6);
}

TEST_F(PlacesEditor, DeleteRemovesTheShownPlaceOnlyAndNeverAnUnseenOne) {
    ChooseZone(india);
    PlaceEditor w(s);
    w.cmdMove_Click(2); // Delhi
    // No keeps Delhi; the next Delete asks by name, removes it and shows Agra.
    prompt.Answers = {Answer::No};
    w.cmdDelete_Click();
    EXPECT_EQ(PlaceRow(delhi).substr(0, 5), "Delhi");

    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Are you sure to delete information about Delhi?");
    EXPECT_EQ(PlaceRow(delhi), "(none)");
    EXPECT_EQ(w.txtCity->Text(), "Agra");

    // In add mode the current row is Agra, which the boxes do not show.
    w.cmdAdd_Click();
    w.txtCity->SetText("Patna");
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Are you sure to delete information about Patna?");
    EXPECT_EQ(Count("Places"), 5);
    EXPECT_EQ(w.txtCity->Text(), "Agra");
    EXPECT_FALSE(w.AddMode());

    ChooseZone(nepal);
    PlaceEditor n(s);
    // Deleting both of Nepal's places takes the count from 5 to 3 and leaves the zone empty, with
    // the editor in add mode.
    n.cmdDelete_Click();
    n.cmdDelete_Click();
    EXPECT_EQ(Shown(n), "|||N|||E");
    EXPECT_TRUE(n.AddMode());
    EXPECT_EQ(Count("Places"), 3);
}

TEST_F(PlacesEditor, LetterBoxesHoldOnlyTheirTwoCapitals) {
    ChooseZone(india);
    PlaceEditor w(s);
    // The latitude letter keeps S or N and makes anything else N; the longitude letter keeps W or
    // E and makes anything else E.
    const std::pair<const char*, const char*> lat[] = {{"s", "S"}, {"x", "N"}, {"", "N"}, {"S", "S"}};
    for (auto [typed, kept] : lat) {
        w.txtLatitude(2)->SetText(typed);
        EXPECT_EQ(w.txtLatitude(2)->Text(), kept) << typed;
    }
    const std::pair<const char*, const char*> lon[] = {{"w", "W"}, {"n", "E"}, {"", "E"}};
    for (auto [typed, kept] : lon) {
        w.txtLongitude(2)->SetText(typed);
        EXPECT_EQ(w.txtLongitude(2)->Text(), kept) << typed;
    }
}

TEST_F(PlacesEditor, BoxLengthsLimitTypingButNotStoredTexts) {
    // A 36-character name, longer than the name box lets anyone type.
    const std::string longName = "A" + std::string(35, 'x');
    db->Execute("UPDATE Places SET \"PlaceName\" = ? WHERE \"Place ID\" = ?",
                {longName, DbValue(static_cast<long long>(agra))});
    ChooseZone(india);
    PlaceEditor w(s);
    EXPECT_EQ(w.txtCity->Text(), longName);
    w.cmdMove_Click(2);
    // The stored name is shown whole, so leaving it finds nothing to save.
    EXPECT_TRUE(prompt.Messages.empty()); // nothing cut, so nothing to save

    w.cmdAdd_Click();
    // Typing stops at 30 characters in the name box and at 3 in the degree box.
    QTest::keyClicks(w.txtCity, QString(40, 'y'));
    QTest::keyClicks(w.txtLongitude(0), "12345");
    EXPECT_EQ(w.txtCity->Text(), std::string(30, 'y'));
    EXPECT_EQ(w.txtLongitude(0)->Text(), "123");
}

TEST_F(PlacesEditor, RefusedWritesAreReportedWithTheBoxesKept) {
    // A trigger aborts any insert of a place named Bad, so that save fails in the database.
    db->ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON Places WHEN NEW.\"PlaceName\" = 'Bad'"
                      " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    ChooseZone(india);
    PlaceEditor w(s);
    w.cmdAdd->click();
    Type(w, "Bad", "1", "2", "3", "4");
    w.cmdMove(2)->click();
    // The save question comes first, then the database error under the program's title; the typed
    // boxes and add mode stay, and no row is added.
    ASSERT_EQ(prompt.Messages.size(), 2u);
    EXPECT_EQ(prompt.Messages[0], "Save Changes?");
    EXPECT_NE(prompt.Messages[1].find("refused"), std::string::npos);
    EXPECT_EQ(prompt.Titles[1], "Zorvath");
    EXPECT_EQ(Shown(w), "Bad|1|2|N|3|4|E");
    EXPECT_TRUE(w.AddMode());
    EXPECT_EQ(Count("Places"), 6);

    // Without a current zone nothing can be saved to a zone.
    Countries().Index("PrimaryKey");
    Countries().Seek("=", {DbValue(999LL)});
    PlaceEditor none(s);
    EXPECT_TRUE(none.ZoneId().IsNull());
    EXPECT_EQ(Shown(none), "|||N|||E");
    Type(none, "Lost", "1", "2", "3", "4");
    // Saving without a zone is refused with a message, the typed name is kept, and no row is
    // added.
    none.cmdMove(1)->click();
    EXPECT_EQ(prompt.Messages.back(), "No time zone is chosen, so the place can't be saved.");
    EXPECT_EQ(Count("Places"), 6);
    EXPECT_EQ(none.txtCity->Text(), "Lost");
}

TEST_F(PlacesEditor, NamesAndCoordinatesAreCheckedBeforeSaving) {
    ChooseZone(india);
    struct Case {
        const char* name;
        const char* lat[2]; // degrees, minutes
        const char* lon[2];
        const char* message; // the start of it
    } const cases[] = {
        {"Patna", {"99", "75"}, {"85", "08"}, "Latitude \"99 75 N\" can't be saved. Enter degrees 0 to 90"},
        {"Patna",
         {"25", "36"},
         {"999", "99"},
         "Longitude \"999 99 E\" can't be saved. Enter degrees 0 to 180"},
        {"Patna", {"9x", "7a"}, {"85", "08"}, "Latitude \"9x 7a N\""},
        {"Patna", {"90", "01"}, {"85", "08"}, "Latitude \"90 01 N\""},
        {"Patna", {"25", "60"}, {"85", "08"}, "Latitude \"25 60 N\""},
    };
    // Each bad place is refused after the save question, with a message starting as given; the
    // boxes stay as typed, add mode stays, and no row is added.
    for (const auto& c : cases) {
        PlaceEditor w(s);
        w.cmdAdd_Click();
        prompt.Messages.clear();
        Type(w, c.name, c.lat[0], c.lat[1], c.lon[0], c.lon[1]);
        const std::string typed = Shown(w);
        w.cmdMove(1)->click();
        ASSERT_EQ(prompt.Messages.size(), 2u) << c.message;
        EXPECT_EQ(prompt.Messages[1].rfind(c.message, 0), 0u) << prompt.Messages[1];
        EXPECT_EQ(Shown(w), typed);
        EXPECT_TRUE(w.AddMode());
        EXPECT_EQ(Count("Places"), 6);
    }

    // An existing place can't lose its name.
    PlaceEditor w(s);
    prompt.Messages.clear();
    // Clearing an existing place's name and moving away is refused; Agra's row is untouched and
    // the box stays empty.
    w.txtCity->SetText("");
    w.cmdMove(2)->click();
    ASSERT_EQ(prompt.Messages.size(), 2u);
    EXPECT_EQ(prompt.Messages[1], "A place needs a name: enter it in the Place box.");
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));
    EXPECT_EQ(w.txtCity->Text(), "");
}

TEST_F(PlacesEditor, ShowModalOpensOnTheCurrentZoneAndReturnsWhenClosed) {
    ChooseZone(nepal);
    std::string shown;
    // The watch runs the check on the editor once it is shown modally and then closes it, so
    // ShowModal returns.
    ModalWatch watch(LookThenClose([&](QWidget* w) {
        auto* editor = dynamic_cast<PlaceEditor*>(w);
        ASSERT_NE(editor, nullptr);
        shown = editor->windowTitle().toStdString() + ":" + editor->txtCity->Text();
    }));
    PlaceEditor::ShowModal(s, nullptr);
    // Nepal's first place is Kathmandu.
    EXPECT_EQ(shown, "Latitudes/Longitudes:Kathmandu");
}

} // namespace

TEST_F(PlacesSession, EveryControlLiesInsideItsWindow) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<PlaceEditor>(s));
    windows.push_back(std::make_unique<TimeZoneEditor>(s));
    windows.push_back(std::make_unique<PlaceSearch>(s));
    for (const auto& w : windows) {
        // Only direct children are checked, and those that are windows of their own are skipped;
        // each one must fit its window's rectangle.
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (!c || c->isWindow()) continue;
            EXPECT_TRUE(w->rect().contains(c->geometry()))
                << w->windowTitle().toStdString() << " " << c->objectName().toStdString();
        }
    }
}
