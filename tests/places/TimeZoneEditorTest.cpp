/*
 * Drives a TimeZoneEditor through its boxes and click handlers against the PlacesSession fixture's
 * three seeded zones, Antarctica, India and Nepal. Each test checks what the boxes show, what the
 * prompter was asked, and what the Countries and Places tables hold afterwards. A move away from
 * edited boxes first asks "Save Changes?", and with no answer queued the prompter's reply saves.
 * Most tests therefore check the saved row and then where the move landed.
 */
#include "places/TimeZoneEditor.h"

#include "PlacesFixture.h"

#include <QPushButton>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Joins city, degrees, minutes and letter with '|' so one string compares the whole screen; a
// fresh editor gives "|||E" because the letter box falls back to E.
std::string Shown(const TimeZoneEditor& w) {
    return w.txtCity->Text() + "|" + w.txtLongitude(0)->Text() + "|" + w.txtLongitude(1)->Text() + "|" +
           w.txtLongitude(2)->Text();
}

// Leaves the letter box alone, so it keeps whatever it held, E at opening.
void Type(TimeZoneEditor& w, const std::string& name, const std::string& deg, const std::string& min) {
    w.txtCity->SetText(name);
    w.txtLongitude(0)->SetText(deg);
    w.txtLongitude(1)->SetText(min);
}

class ZoneEditor : public PlacesSession {};

TEST_F(ZoneEditor, OpensEmptyAndBrowsesTheWholeTableInNameOrder) {
    TimeZoneEditor w(s);
    EXPECT_EQ(Shown(w), "|||E");
    EXPECT_TRUE(w.AddMode());
    EXPECT_EQ(Countries().Index(), "Country");

    // Move codes as these steps show them: 1 first, 2 next, 3 previous, 4 last. Next from the
    // opening state lands on India because Antarctica is current though not shown, and previous on
    // the first or next on the last stays put.
    const std::pair<Int16, const char*> steps[] = {{2, "India|82|30|E"},     {1, "Antarctica|0|00|E"},
                                                   {3, "Antarctica|0|00|E"}, {4, "Nepal|85|45|E"},
                                                   {2, "Nepal|85|45|E"},     {3, "India|82|30|E"}};
    for (auto [move, shown] : steps) {
        w.cmdMove_Click(move);
        EXPECT_EQ(Shown(w), shown) << "move " << move;
    }
    // Any move leaves add mode.
    EXPECT_FALSE(w.AddMode());
    EXPECT_TRUE(prompt.Messages.empty());
}

TEST_F(ZoneEditor, ANewZoneIsSavedWithoutBecomingCurrent) {
    TimeZoneEditor w(s);
    w.cmdMove_Click(2); // India
    w.cmdAdd_Click();
    // Add mode with untouched boxes has nothing to save, so the move simply goes on from India.
    w.cmdMove_Click(2); // nothing typed: nothing asked
    EXPECT_EQ(Shown(w), "Nepal|85|45|E");
    EXPECT_TRUE(prompt.Messages.empty());

    w.cmdMove_Click(1);
    w.cmdAdd_Click();
    Type(w, "Japan", "135", "00");
    w.cmdMove_Click(2);
    // No answer was queued, and the default reply saves Japan.
    EXPECT_EQ(prompt.Messages, Messages{"Save Changes?"});
    EXPECT_EQ(Shown(w), "India|82|30|E"); // on from Antarctica, which was current
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Japan'"),
              std::vector<std::string>{"135E00"});
    // The three seeded zones plus Japan.
    EXPECT_EQ(Count("Countries"), 4);
}

TEST_F(ZoneEditor, AZoneNameThatExistsIsRefusedAndShown) {
    TimeZoneEditor w(s);
    // The name check ignores case, so "india" collides with India.
    Type(w, "india", "80", "00");
    w.cmdMove_Click(2);
    EXPECT_EQ(prompt.Messages, Messages{"Time Zone already exists, so changes can't be saved!"});
    EXPECT_EQ(Shown(w), "Nepal|85|45|E"); // the move went on from India
    EXPECT_EQ(Count("Countries"), 3);
    // India keeps 82E30 although 80/00 was typed.
    EXPECT_EQ(ZoneRow(india), "India|82E30");

    // A name not yet in the table leaves the current zone where it was.
    w.cmdAdd_Click();
    Type(w, "Bhutan", "90", "00");
    // Declining discards Bhutan; previous from Nepal, still current, shows India.
    prompt.Answers = {Answer::No};
    w.cmdMove_Click(3);
    EXPECT_EQ(Shown(w), "India|82|30|E");
}

TEST_F(ZoneEditor, ChangesOfTheShownZoneAreWrittenToItAlone) {
    TimeZoneEditor w(s);
    w.cmdMove_Click(4); // Nepal
    w.txtLongitude(1)->SetText("40");
    // A lowercase w is stored as W.
    w.txtLongitude(2)->SetText("w");
    w.cmdMove_Click(1);
    EXPECT_EQ(prompt.Messages, Messages{"Save Changes?"});
    // The stored form is degrees, letter, minutes: 85, W, 40 gives 85W40.
    EXPECT_EQ(ZoneRow(nepal), "Nepal|85W40");
    EXPECT_EQ(ZoneRow(india), "India|82E30");
    EXPECT_EQ(ZoneRow(antarctica), "Antarctica|0E00");
}

TEST_F(ZoneEditor, FindShowsTheFirstZoneAtOrAfterTheText) {
    TimeZoneEditor w(s);
    w.cmdMove_Click(2);
    // "j" falls between India and Nepal, so the first name at or after it is Nepal.
    w.txtSearch->SetText("j");
    w.cmdFind_Click();
    EXPECT_EQ(Shown(w), "Nepal|85|45|E");
    // "Z" is past every name, so the search fails and the view stays on Nepal.
    w.txtSearch->SetText("Z");
    w.cmdFind_Click();
    w.txtSearch->SetText("");
    w.cmdFind_Click();
    EXPECT_EQ(prompt.Messages, (Messages{"Search failed!", "Error:Nothing to search for!"}));
    EXPECT_EQ(prompt.Icons, (std::vector<Prompter::Icon>(2, Prompter::Icon::Exclamation)));
    EXPECT_EQ(Shown(w), "Nepal|85|45|E");
    w.txtSearch->SetText("a");
    // Key 13, Enter, in the search box runs the same find.
    w.txtSearch_KeyPress(13);
    EXPECT_EQ(Shown(w), "Antarctica|0|00|E");
}

TEST_F(ZoneEditor, AfterSavingANewZoneAFailedFindStaysOnIt) {
    TimeZoneEditor w(s);
    Type(w, "Zulu", "10", "00");
    w.txtSearch->SetText("zz");
    w.cmdFind_Click(); // Yes saves Zulu; then nothing is at or after "zz"
    EXPECT_EQ(prompt.Messages, (Messages{"Save Changes?", "Search failed!"}));
    // The saved new zone stays shown and becomes current even though the find failed.
    EXPECT_EQ(Shown(w), "Zulu|10|00|E");

    // An edit of the boxes now belongs to Zulu, not to the zone current before.
    w.txtLongitude(1)->SetText("30");
    // Moving away saves the 30 minutes into Zulu, not into Antarctica.
    w.cmdMove_Click(1);
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Zulu'"),
              std::vector<std::string>{"10E30"});
    EXPECT_EQ(ZoneRow(antarctica), "Antarctica|0E00");
}

TEST_F(ZoneEditor, DeleteRemovesTheShownZoneWithItsPlacesAndNeverAnUnseenOne) {
    TimeZoneEditor w(s);
    // At opening the first zone is current but not shown: nothing is deleted.
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages, Messages{"Are you sure to delete?"});
    EXPECT_EQ(Count("Countries"), 3);
    // The question only moves the view to the first zone and leaves add mode.
    EXPECT_EQ(Shown(w), "Antarctica|0|00|E");
    EXPECT_FALSE(w.AddMode());

    w.cmdMove_Click(2);
    prompt.Answers = {Answer::No};
    w.cmdDelete_Click();
    // The question names the zone with its stored meridian and counts its places.
    EXPECT_EQ(prompt.Messages.back(), "Are you sure to delete the time zone India [82E30] and its 4 places?");
    EXPECT_EQ(ZoneRow(india), "India|82E30");
    EXPECT_EQ(Count("Places"), 6);

    // A zone and its places go together, or neither goes.
    db->ExecuteScript(
        "CREATE TRIGGER refuse BEFORE DELETE ON Countries BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    // The trigger aborts the Countries delete; India's places must still be there afterwards, so
    // their removal is undone with it.
    EXPECT_THROW(w.cmdDelete_Click(), Error);
    EXPECT_EQ(ZoneRow(india), "India|82E30");
    EXPECT_EQ(Count("Places"), 6);
    db->ExecuteScript("DROP TRIGGER refuse;");

    int listsRead = 0;
    // The hook registered under this fixture must run exactly once per completed delete.
    zoneLists[this] = [&] { ++listsRead; };
    w.cmdDelete_Click();
    EXPECT_EQ(ZoneRow(india), "(none)");
    EXPECT_EQ(Shown(w), "Antarctica|0|00|E");
    EXPECT_EQ(Column("SELECT count(*) FROM Places WHERE \"Country ID\" = " + std::to_string(india)),
              std::vector<std::string>{"0"});
    // India's 4 places are gone; Nepal's 2 remain.
    EXPECT_EQ(Count("Places"), 2);
    EXPECT_EQ(listsRead, 1);

    w.cmdMove_Click(1);
    w.cmdDelete_Click();
    // A zone without places gets the shorter wording.
    EXPECT_EQ(prompt.Messages.back(),
              "Are you sure to delete the time zone Antarctica [0E00]? It has no places.");
    // Removes the hook so it can't outlive the captured counter.
    zoneLists.erase(this);
}

TEST_F(ZoneEditor, NamesAndMeridiansAreCheckedBeforeSaving) {
    struct Case {
        const char* name;
        const char* deg;
        const char* min;
        const char* letter;
        const char* message; // the start of it; nullptr: saved
    } const cases[] = {
        {"Far East", "999", "99", "W",
         "Longitude \"999 99 W\" can't be saved. Enter degrees and minutes from 180"},
        {"Far East", "210", "01", "E", "Longitude \"210 01 E\""},
        {"Far West", "180", "30", "W", "Longitude \"180 30 W\""},
        {"Far East", "8x", "00", "E", "Longitude \"8x 00 E\""},
        {"Far East", "", "", "E", nullptr}, // nothing typed: nothing to save
        {"  ", "82", "30", "E", "A time zone needs a name"},
        {"Kiribati Line", "210", "00", "E", nullptr},
        {"Chatham", "191", "15", "E", nullptr},
        {"Baker", "180", "00", "W", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh editor per case keeps one case's saves and prompts from carrying into the next.
        TimeZoneEditor w(s);
        prompt.Messages.clear();
        w.txtCity->SetText(c.name);
        w.txtLongitude(0)->SetText(c.deg);
        w.txtLongitude(1)->SetText(c.min);
        w.txtLongitude(2)->SetText(c.letter);
        const std::string typed = Shown(w);
        const long before = Count("Countries");
        // Goes through the button's click rather than the handler.
        w.cmdMove(1)->click();
        if (c.message) {
            // The first message is "Save Changes?", the second the refusal.
            ASSERT_EQ(prompt.Messages.size(), 2u) << c.name;
            // rfind at position 0 checks that the message starts with the expected text.
            EXPECT_EQ(prompt.Messages[1].rfind(c.message, 0), 0u) << prompt.Messages[1];
            EXPECT_EQ(Shown(w), typed);
            EXPECT_EQ(Count("Countries"), before);
        } else if (*c.deg) {
            EXPECT_EQ(Count("Countries"), before + 1) << c.name;
        }
    }
    // The edges shown by the cases: east is kept up to 210E00 while 210 01 E is refused, and west
    // up to 180W00 while 180 30 W is refused.
    EXPECT_EQ(
        Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" IN ('Kiribati Line', 'Chatham', 'Baker')"
               " ORDER BY \"Country\""),
        (std::vector<std::string>{"180W00", "191E15", "210E00"}));
}

TEST_F(ZoneEditor, TheLetterBoxHoldsEOrW) {
    TimeZoneEditor w(s);
    // A lowercase w becomes W; anything else, including empty, becomes E.
    const std::pair<const char*, const char*> cases[] = {{"w", "W"}, {"x", "E"}, {"", "E"}};
    for (auto [typed, kept] : cases) {
        w.txtLongitude(2)->SetText(typed);
        EXPECT_EQ(w.txtLongitude(2)->Text(), kept) << typed;
    }
}

TEST_F(ZoneEditor, RefusedWritesAreReportedWithTheBoxesKept) {
    db->ExecuteScript("CREATE TRIGGER refuse BEFORE UPDATE ON Countries"
                      " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    TimeZoneEditor w(s);
    w.cmdMove_Click(2);
    w.txtCity->SetText("Bharat");
    w.cmdMove(2)->click();
    ASSERT_EQ(prompt.Messages.size(), 2u);
    EXPECT_NE(prompt.Messages[1].find("refused"), std::string::npos);
    // After the refused write the typed name stays in the boxes while the row keeps India.
    EXPECT_EQ(Shown(w), "Bharat|82|30|E");
    EXPECT_EQ(ZoneRow(india), "India|82E30");
}

} // namespace

class ZoneLists : public PlacesSession {};

// The windows start on a zone by its name; only a whole name finds it.
TEST_F(ZoneLists, AZoneIsNamedAsTheListsShowItAndAMissingOneGivesNothing) {
    // The text joins the name with its stored meridian in brackets.
    EXPECT_EQ(ZoneListTextOf(data, "India"), "India [82E30]");
    EXPECT_EQ(ZoneListTextOf(data, "Nepal"), "Nepal [85E45]");
    EXPECT_EQ(ZoneListTextOf(data, "Ind"), "");
    EXPECT_EQ(ZoneListTextOf(data, "Atlantis"), "");
}
