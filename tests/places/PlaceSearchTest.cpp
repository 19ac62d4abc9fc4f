/*
 * Drives the place search window against the small places file that PlacesSession builds, and
 * checks what it lists, shows in its boxes, writes and tells the user. Each test builds a window
 * on the fixture's context s and calls SetMode before anything else. It then sets box texts, and
 * setting the search box's text runs the search. Grid and button handlers are called directly.
 * Results are read back from the widgets and, through the fixture's PlaceRow, ZoneRow, Column and
 * Count, straight from the database, while prompt records every message and hands out queued
 * answers.
 */
#include "places/PlaceSearch.h"

#include "ActiveWindow.h"
#include "LineEditLook.h"
#include "PlacesFixture.h"
#include "platform/widgets/DBGrid.h"

#include <QLabel>
#include <QScrollBar>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Reads one grid column top to bottom, so a whole listing compares as one vector; an empty grid
// gives an empty vector. Each listed row must have an item in that column, since the item is
// dereferenced.
std::vector<std::string> GridColumn(const DBGrid& grid, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out.push_back(grid.item(r, column)->text().toStdString());
    return out;
}

// Joins the eight edit boxes in screen order: country, place, the three latitude parts, then the
// three longitude parts, each followed by a bar. Eight empty boxes read as eight bars, and a
// clicked Delhi reads India|Delhi|28|37|N|77|13|E|.
std::string Boxes(const PlaceSearch& w) {
    std::string t;
    for (const TextBox* b : {w.txtCountry, w.txtPlace, w.txtLatitude(0), w.txtLatitude(1), w.txtLatitude(2),
                             w.txtLongitude(0), w.txtLongitude(1), w.txtLongitude(2)})
        t += b->Text() + "|";
    return t;
}

class SearchWindow : public PlacesSession {
protected:
    // Searches and clicks the row of the grid whose first shown column is name.
    void Click(PlaceSearch& w, const std::string& search, int row, int column = 0) {
        // Setting the text runs the search, so the row index counts rows of this text's listing,
        // not of an earlier one.
        w.txtSText->SetText(search);
        // A fatal assertion here returns only from this helper, so the calling test carries on
        // after the failure is recorded.
        ASSERT_LT(row, w.grdResults->rowCount());
        // Any column of the row may be made current; the tests click column 2 once to show that it
        // loads the same row.
        w.grdResults->setCurrentCell(row, column);
        w.grdResults_Click();
    }
};

TEST_F(SearchWindow, ListsNamesBeginningWithTheTypedTextAsALiteral) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    EXPECT_EQ(w.grdResults->rowCount(), 0);

    // Surrounding blanks are dropped and case is ignored, so "  L " still finds Lucknow. A percent
    // sign and a quote are matched as plain letters and find nothing, while blanks alone list all
    // six places sorted by name.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"l", {"Lucknow"}},   {"  L ", {"Lucknow"}},
        {"k", {"Kathmandu"}}, {"%", {}},
        {"' OR 1=1 --", {}},  {"   ", {"Agra", "Delhi", "Kathmandu", "Lucknow", "Meerut", "Pokhara"}},
    };
    for (const auto& [typed, names] : cases) {
        w.txtSText->SetText(typed);
        EXPECT_EQ(GridColumn(*w.grdResults, 0), names) << typed;
    }
    w.txtSText->SetText("de");
    // An emptied box lists no new rows: the grid keeps Delhi from "de". That is why blanks, not an
    // empty text, are typed to list everything.
    w.txtSText->SetText("");
    EXPECT_EQ(GridColumn(*w.grdResults, 0), std::vector<std::string>{"Delhi"});
    // Places are listed as name, Latitude and Longitude, in that column order.
    EXPECT_EQ(w.grdResults->horizontalHeaderItem(1)->text(), "Latitude");
    EXPECT_TRUE(w.grdResults->isColumnHidden(3)); // the place id

    // Countries mode retitles the window and relabels the search box, and hides the latitude boxes
    // because a zone has only a meridian.
    w.SetMode(PlaceSearch::Mode::Countries);
    EXPECT_EQ(w.windowTitle(), "Country...");
    EXPECT_EQ(w.lblSText->text(), "Enter Country :");
    EXPECT_TRUE(w.txtLatitude(0)->isHidden());
    w.txtSText->SetText("N");
    // In Countries mode the zone name sits in column 1 and its stored meridian text in column 2;
    // "N" matches only Nepal.
    EXPECT_EQ(GridColumn(*w.grdResults, 1), std::vector<std::string>{"Nepal"});
    EXPECT_EQ(GridColumn(*w.grdResults, 2), std::vector<std::string>{"85E45"});
}

TEST_F(SearchWindow, AClickShowsTheRowInTheBoxesAsTheChartReadsIt) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    // The click is on the longitude cell, yet the whole row fills the boxes, with "28N37" split
    // into 28, 37 and N.
    Click(w, "d", 0, 2);
    EXPECT_EQ(Boxes(w), "India|Delhi|28|37|N|77|13|E|");
    // An older row's lone minute digit is tens of minutes.
    Click(w, "m", 0);
    // Meerut's stored "077E42" also loses its leading zero in the degree box.
    EXPECT_EQ(Boxes(w), "India|Meerut|28|50|N|77|42|E|");

    w.SetMode(PlaceSearch::Mode::Countries);
    Click(w, "In", 0);
    EXPECT_EQ(w.txtCountry->Text(), "India");
    // A zone click splits the stored meridian "82E30" into 82, 30 and E, read here joined as
    // 8230E.
    EXPECT_EQ(w.txtLongitude(0)->Text() + w.txtLongitude(1)->Text() + w.txtLongitude(2)->Text(), "8230E");
}

TEST_F(SearchWindow, AddAndModifyStoreTypedMinutesInTwoDigits) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    // Fills the three latitude and three longitude part boxes from two arrays of degree, minute
    // and letter.
    const auto type = [&w](const char* lat[3], const char* lon[3]) {
        for (int i = 0; i < 3; ++i) {
            w.txtLatitude(i)->SetText(lat[i]);
            w.txtLongitude(i)->SetText(lon[i]);
        }
    };
    const char* lat5[] = {"28", "5", "N"};
    const char* lon5[] = {"78", "5", "E"};
    w.txtCountry->SetText("India");
    w.txtPlace->SetText("Zzz Testnagar");
    type(lat5, lon5);
    w.cmdAdd_Click();
    EXPECT_EQ(prompt.Messages, Messages{"Data has Saved."});
    // A typed "5" is stored as "05", so it can no longer be read as the tens digit of an older
    // one-digit row.
    EXPECT_EQ(
        Column(
            "SELECT \"Latitude\" || '|' || \"Longitude\" FROM Places WHERE \"PlaceName\" = 'Zzz Testnagar'"),
        std::vector<std::string>{"28N05|78E05"});

    // Clicked again, the row shows the minutes typed; 7 minutes are in range.
    Click(w, "zzz", 0);
    // Read back from the stored "28N05", the minute box shows 05, not 50.
    EXPECT_EQ(Boxes(w), "India|Zzz Testnagar|28|05|N|78|05|E|");
    w.txtLatitude(1)->SetText("7");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "Data has Modified.");
    EXPECT_EQ(
        Column(
            "SELECT \"Latitude\" || '|' || \"Longitude\" FROM Places WHERE \"PlaceName\" = 'Zzz Testnagar'"),
        std::vector<std::string>{"28N07|78E05"});

    // An older row keeps its place when only its name is changed, and is found to be deleted.
    Click(w, "m", 0);
    w.txtPlace->SetText("Meerut City");
    w.cmdModify_Click();
    // Modify rewrites the coordinates from the boxes as well, so Meerut's old "28N5" and "077E42"
    // come back as 28N50 and 77E42, under the same id and zone.
    EXPECT_EQ(PlaceRow(meerut), "Meerut City|28N50|77E42|" + std::to_string(india));
    // The stored latitude is put back in its one-digit form outside the window. The Delete that
    // follows must then find a row whose text differs from what the boxes show.
    db->Execute("UPDATE Places SET \"Latitude\" = '28N5' WHERE \"PlaceName\" = 'Meerut City'");
    Click(w, "meerut", 0);
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Record Deleted");
    EXPECT_EQ(PlaceRow(meerut), "(none)");

    // A zone's meridian the same way.
    w.SetMode(PlaceSearch::Mode::Countries);
    w.txtCountry->SetText("Zzz Zone");
    w.txtLongitude(0)->SetText("82");
    w.txtLongitude(1)->SetText("5");
    w.txtLongitude(2)->SetText("E");
    // A zone's meridian is padded the same way: "5" minutes are stored as 82E05.
    w.cmdAdd_Click();
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Zzz Zone'"),
              std::vector<std::string>{"82E05"});
    Click(w, "zzz", 0);
    w.txtLongitude(1)->SetText("7");
    w.cmdModify_Click();
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Zzz Zone'"),
              std::vector<std::string>{"82E07"});
}

TEST_F(SearchWindow, AddWritesTheBoxesToTheNamedZone) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    // A search is listed before the Add, so the grid can be checked for re-listing afterwards.
    w.txtSText->SetText("p");
    w.txtCountry->SetText("Nepal");
    w.txtPlace->SetText("Patan");
    w.txtLatitude(0)->SetText("27");
    w.txtLatitude(1)->SetText("4");
    w.txtLatitude(2)->SetText("N");
    w.txtLongitude(0)->SetText("85");
    w.txtLongitude(1)->SetText("19");
    w.txtLongitude(2)->SetText("E");
    w.cmdAdd_Click();
    EXPECT_EQ(prompt.Messages, Messages{"Data has Saved."});
    // A successful Add empties every box.
    EXPECT_EQ(Boxes(w), "||||||||");
    // The search for "p" runs again after the save, so the new Patan is listed beside Pokhara.
    EXPECT_EQ(GridColumn(*w.grdResults, 0), (std::vector<std::string>{"Patan", "Pokhara"}));
    // The single minute digit "4" is stored as 04, and the place takes Nepal's id from the country
    // box.
    EXPECT_EQ(Column("SELECT \"PlaceName\" || \"Latitude\" || \"Longitude\" || \"Country ID\" FROM Places "
                     "WHERE \"PlaceName\" = 'Patan'"),
              std::vector<std::string>{"Patan27N0485E19" + std::to_string(nepal)});

    // A zone name with other capitals names no zone: nothing is written.
    w.txtCountry->SetText("nepal");
    // The boxes were emptied by the Add above, so only the parts needed for this attempt are set
    // again.
    w.txtPlace->SetText("Bhaktapur");
    w.txtLatitude(0)->SetText("27");
    w.txtLatitude(2)->SetText("N");
    w.txtLongitude(0)->SetText("85");
    w.txtLongitude(2)->SetText("E");
    w.cmdAdd_Click();
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"nepal\", so the place can't be saved.");
    // Seven is the six fixture places plus Patan, so Bhaktapur was not inserted, and its typed
    // name stays for the user to correct the zone.
    EXPECT_EQ(Count("Places"), 7);
    EXPECT_EQ(w.txtPlace->Text(), "Bhaktapur");

    w.SetMode(PlaceSearch::Mode::Countries);
    w.txtCountry->SetText("Japan");
    w.txtLongitude(0)->SetText("135");
    w.txtLongitude(1)->SetText("0");
    w.txtLongitude(2)->SetText("E");
    w.cmdAdd_Click();
    // "0" minutes are stored as 00.
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Japan'"),
              std::vector<std::string>{"135E00"});
}

TEST_F(SearchWindow, ModifyChangesOnlyTheClickedPlace) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    // Another window left PlacesRecordset on Agra; nothing was clicked here yet.
    Places().Index("PrimaryKey");
    Places().Seek("=", {DbValue(static_cast<long long>(agra))});
    w.txtCountry->SetText("India");
    w.txtPlace->SetText("Agra Cantt");
    // The recordset's current row is Agra, but nothing was clicked in this window, so Modify
    // refuses.
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages, Messages{"Click the place to change in the list first."});
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));

    Click(w, "po", 0);
    w.txtCountry->SetText("India");
    w.txtLatitude(1)->SetText("15");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "Data has Modified.");
    // Pokhara now carries India's id: Modify takes the zone from the country box, not from the
    // zone of the row clicked.
    EXPECT_EQ(PlaceRow(pokhara), "Pokhara|28N15|83E59|" + std::to_string(india));
    EXPECT_EQ(Boxes(w), "||||||||");
    // Still six places, so Modify updated the row in place rather than inserting one.
    EXPECT_EQ(Count("Places"), 6);
}

TEST_F(SearchWindow, ModifyOfAZoneChangesTheMeridianOfTheNamedZone) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Countries);
    Click(w, "ne", 0);
    w.txtLongitude(1)->SetText("30");
    w.cmdModify_Click();
    // Only Nepal's meridian changes; India keeps its 82E30.
    EXPECT_EQ(ZoneRow(nepal), "Nepal|85E30");
    EXPECT_EQ(ZoneRow(india), "India|82E30");

    w.txtCountry->SetText("Atlantis");
    w.txtLongitude(0)->SetText("1");
    w.txtLongitude(2)->SetText("E");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"Atlantis\", so nothing is changed.");
    // Three zones remain, so an unknown name is neither inserted nor matched.
    EXPECT_EQ(Count("Countries"), 3);
}

TEST_F(SearchWindow, DeleteFindsTheRowOnlyByItsExactStoredTexts) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    Click(w, "l", 0);
    // With the minutes changed to 52, the boxes no longer match Lucknow's stored 26N51.
    w.txtLatitude(1)->SetText("52");
    w.cmdDelete_Click();
    // The question comes first and the failed look-up after it, so the look-up happens only once
    // the user has agreed.
    EXPECT_EQ(prompt.Messages, (Messages{"Do You want to Delete the Record.", "Record can not be deleted."}));

    Click(w, "l", 0);
    prompt.Answers = {Answer::Cancel};
    w.cmdDelete_Click();
    // After Cancel the row is still there; only its leading name is compared.
    EXPECT_EQ(PlaceRow(lucknow).substr(0, 7), "Lucknow");
    // With the queued Cancel used up, this Delete goes through.
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Record Deleted");
    EXPECT_EQ(PlaceRow(lucknow), "(none)");
    // "l" matched only Lucknow, so after the delete no row is listed.
    EXPECT_EQ(w.grdResults->rowCount(), 0);

    // A zone goes with its places, after a question that names both.
    w.SetMode(PlaceSearch::Mode::Countries);
    Click(w, "nepal", 0);
    prompt.Messages.clear();
    prompt.Answers = {Answer::Cancel};
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages,
              Messages{"Are you sure to delete the time zone Nepal [85E45] and its 2 places?"});
    EXPECT_EQ(ZoneRow(nepal), "Nepal|85E45");
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Record Deleted");
    EXPECT_EQ(ZoneRow(nepal), "(none)");
    EXPECT_EQ(PlaceRow(kathmandu), "(none)");
    EXPECT_EQ(PlaceRow(pokhara), "(none)");
    // Three remain: six, less Lucknow and the two Nepal places.
    EXPECT_EQ(Count("Places"), 3);

    // Empty boxes delete nothing and ask nothing.
    const auto asked = prompt.Messages.size();
    // No question is added, so Delete returned before asking.
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.size(), asked);
}

TEST_F(SearchWindow, APlaceOfADeletedZoneCannotBeSavedUnderTheLastShownZone) {
    // The zone row is removed directly, leaving Kathmandu with a zone id that no zone row holds.
    db->Execute("DELETE FROM Countries WHERE \"Country ID\" = ?", {DbValue(static_cast<long long>(nepal))});
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    // Delhi is clicked first so the country box holds India. The Kathmandu click must then empty
    // it, not leave India for Modify to save under.
    Click(w, "d", 0);
    EXPECT_EQ(w.txtCountry->Text(), "India");
    Click(w, "k", 0);
    EXPECT_EQ(Boxes(w), "|Kathmandu|27|42|N|85|19|E|");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"\", so the place can't be saved.");
    // The refused Modify leaves the row with its old Nepal id.
    EXPECT_EQ(PlaceRow(kathmandu), "Kathmandu|27N42|85E19|" + std::to_string(nepal));
}

TEST_F(SearchWindow, OfTwoSameNamedPlacesTheClickedOneIsShownAndModified) {
    // AddPlace returns the new row's id, so the two rows named Agra can be read apart.
    const auto second = AddPlace(*db, nepal, "Agra", "28N00", "84E00");
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    Click(w, "agra", 1); // the Nepal row
    EXPECT_EQ(Boxes(w), "Nepal|Agra|28|00|N|84|00|E|");
    // Modify with nothing changed rewrites that row as it was.
    w.cmdModify_Click();
    // Only the clicked row is rewritten, so Modify works by that row's id, not by its name.
    EXPECT_EQ(PlaceRow(second), "Agra|28N00|84E00|" + std::to_string(nepal));
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));

    Click(w, "agra", 1);
    w.txtPlace->SetText("Agra Fort");
    w.cmdModify_Click();
    EXPECT_EQ(PlaceRow(second), "Agra Fort|28N00|84E00|" + std::to_string(nepal));
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));

    // The zone typed over the shown one is the one written.
    Click(w, "agra fort", 0);
    w.txtCountry->SetText("India");
    w.cmdModify_Click();
    EXPECT_EQ(PlaceRow(second), "Agra Fort|28N00|84E00|" + std::to_string(india));
}

TEST_F(SearchWindow, RefusedNamesAndCoordinatesAreNamedAndKeptInTheBoxes) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    struct Case {
        const char* name;
        const char* lat[3]; // degrees, minutes, letter
        const char* lon[3];
        // Each message is checked only by its start, so the rest of the wording may change freely.
        const char* message; // the start of it
    } const cases[] = {
        {"Patan",
         {"99", "75", "N"},
         {"85", "19", "E"},
         "Latitude \"99 75 N\" can't be saved. Enter degrees 0 to 90"},
        {"Patan", {"27", "40", "N"}, {"999", "99", "E"}, "Longitude \"999 99 E\" can't be saved."},
        {"Patan", {"9x", "7a", "N"}, {"85", "19", "E"}, "Latitude \"9x 7a N\""},
        {"Patan", {"27", "40", "E"}, {"85", "19", "E"}, "Latitude \"27 40 E\""},
        {"Patan", {"", "", ""}, {"85", "19", "E"}, "Latitude is empty."},
        {"", {"27", "40", "N"}, {"85", "19", "E"}, "A place needs a name"},
        {"  ", {"27", "40", "N"}, {"85", "19", "E"}, "A place needs a name"},
    };
    for (const auto& c : cases) {
        prompt.Messages.clear();
        w.txtCountry->SetText("Nepal");
        w.txtPlace->SetText(c.name);
        TextBox* const lat[] = {w.txtLatitude(0), w.txtLatitude(1), w.txtLatitude(2)};
        TextBox* const lon[] = {w.txtLongitude(0), w.txtLongitude(1), w.txtLongitude(2)};
        for (int i = 0; i < 3; ++i) {
            lat[i]->SetText(c.lat[i]);
            lon[i]->SetText(c.lon[i]);
        }
        const std::string typed = Boxes(w);
        w.cmdAdd_Click();
        ASSERT_EQ(prompt.Messages.size(), 1u) << c.message;
        // rfind starting at position 0 can only match at the start, so this checks that the
        // message begins with the expected words.
        EXPECT_EQ(prompt.Messages[0].rfind(c.message, 0), 0u) << prompt.Messages[0];
        // The boxes are compared with what was typed before the Add, so a refusal neither clears
        // nor reformats them.
        EXPECT_EQ(Boxes(w), typed);
        EXPECT_EQ(Count("Places"), 6) << c.message;
    }

    // Modify refuses the same way and writes nothing.
    Click(w, "po", 0);
    w.txtLatitude(1)->SetText("75");
    // For a place, Modify with 75 minutes throws Error out of the handler instead of adding a
    // message, and the row and the typed 75 stay as they were.
    EXPECT_THROW(w.cmdModify_Click(), Error);
    EXPECT_EQ(PlaceRow(pokhara), "Pokhara|28N14|83E59|" + std::to_string(nepal));
    EXPECT_EQ(w.txtLatitude(1)->Text(), "75");

    // Small letters are stored as capitals.
    w.txtLatitude(1)->SetText("15");
    w.txtLatitude(2)->SetText("n");
    w.txtLongitude(2)->SetText("e");
    w.cmdModify_Click();
    // The lowercase n and e are accepted and stored as N and E.
    EXPECT_EQ(PlaceRow(pokhara), "Pokhara|28N15|83E59|" + std::to_string(nepal));

    w.SetMode(PlaceSearch::Mode::Countries);
    Click(w, "ne", 0);
    w.txtLongitude(0)->SetText("999");
    w.txtLongitude(2)->SetText("W");
    EXPECT_THROW(w.cmdModify_Click(), Error);
    EXPECT_EQ(ZoneRow(nepal), "Nepal|85E45");
    w.txtCountry->SetText("Tonga");
    w.txtLongitude(0)->SetText("195");
    w.txtLongitude(1)->SetText("00");
    w.txtLongitude(2)->SetText("e");
    // The zone's Add accepts 195 degrees and a lowercase e, stored as 195E00.
    w.cmdAdd_Click();
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Tonga'"),
              std::vector<std::string>{"195E00"});
}

TEST_F(SearchWindow, AFailedAddShowsTheErrorNumber) {
    // A trigger aborts every insert into Places with the text "disk full", so the Add fails inside
    // the database after the box checks have passed.
    db->Execute("CREATE TRIGGER refuse BEFORE INSERT ON Places BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    for (auto [box, text] : {std::pair{w.txtCountry, "Nepal"},
                             {w.txtPlace, "Patan"},
                             {w.txtLatitude(0), "27"},
                             {w.txtLatitude(1), "40"},
                             {w.txtLatitude(2), "N"},
                             {w.txtLongitude(0), "85"},
                             {w.txtLongitude(1), "19"},
                             {w.txtLongitude(2), "E"}})
        box->SetText(text);
    w.cmdAdd_Click();
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_EQ(prompt.Messages[0].rfind("Error 1811\r\n", 0), 0u)
        << prompt.Messages[0]; // a constraint refused it
    EXPECT_NE(prompt.Messages[0].find("disk full"), std::string::npos);
    // The failed Add keeps the typed place name.
    EXPECT_EQ(w.txtPlace->Text(), "Patan");
}

// The rows of the text before would be taken for rows of this one.
TEST_F(SearchWindow, ASearchTheDatabaseRefusesIsToldAndListsNoRow) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    w.txtSText->SetText("de");
    // Renaming the table makes every later query on Places fail while the window stays open.
    db->Execute("ALTER TABLE Places RENAME TO Gone");
    w.txtSText->SetText("l");
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_NE(prompt.Messages[0].find("Places"), std::string::npos) << prompt.Messages[0];
    // The grid is emptied rather than left holding the rows for "de".
    EXPECT_EQ(GridColumn(*w.grdResults, 0), std::vector<std::string>{});
}

TEST_F(SearchWindow, AClickTheDatabaseRefusesIsToldAndAClickOffTheRowsIsNot) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    w.txtSText->SetText("de");
    // With no current cell, the click handler has no row to load and tells nothing.
    w.grdResults->setCurrentCell(-1, -1);
    w.grdResults_Click();
    EXPECT_TRUE(prompt.Messages.empty());
    EXPECT_EQ(w.txtPlace->Text(), "");

    db->Execute("ALTER TABLE Places RENAME TO Gone");
    // The empty text runs no search, so the grid keeps the rows of "de" and row 0 exists to click;
    // the one message comes from the click's own read.
    Click(w, "", 0);
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_NE(prompt.Messages[0].find("Places"), std::string::npos) << prompt.Messages[0];
}

TEST_F(SearchWindow, TheSearchBoxFollowsItsLabelAndTheGridShowsEveryColumn) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Countries);
    // The window is shown so the layout gives the widgets real geometry.
    w.show();
    EXPECT_GT(w.txtSText->geometry().left(), w.lblSText->geometry().right());
    // The search box's right edge is compared with that of the rectangle TwipRect builds from
    // these values.
    EXPECT_EQ(w.txtSText->geometry().right(), TwipRect(1800, 360, 2055, 285).right());

    w.SetMode(PlaceSearch::Mode::Places);
    w.txtSText->SetText(" "); // every place, more than the grid shows at once
    // Lets pending layout events run, so the scroll bar's visibility and the column widths are
    // settled before they are measured.
    QApplication::processEvents();
    ASSERT_TRUE(w.grdResults->verticalScrollBar()->isVisible());
    // The right edge of the last shown column must fit inside the viewport, even with the vertical
    // scroll bar taking room.
    const int lastRight = w.grdResults->columnViewportPosition(2) + w.grdResults->columnWidth(2);
    EXPECT_LE(lastRight, w.grdResults->viewport()->width());
    EXPECT_GT(w.grdResults->columnWidth(0), w.grdResults->viewport()->width() / 4);
}

TEST_F(SearchWindow, ShowModalSetsTheModeBeforeShowing) {
    std::string shown;
    // The callback receives the window shown modally and records its title, its label and whether
    // a latitude box is visible.
    ModalWatch watch(LookThenClose([&](QWidget* w) {
        auto* find = dynamic_cast<PlaceSearch*>(w);
        ASSERT_NE(find, nullptr);
        shown = find->windowTitle().toStdString() + find->lblSText->text().toStdString() +
                (find->txtLatitude(0)->isVisible() ? "+latitude" : "");
    }));
    PlaceSearch::ShowModal(s, nullptr, PlaceSearch::Mode::Countries);
    // The record has no "+latitude", so Countries mode was already set when the window appeared.
    EXPECT_EQ(shown, "Country...Enter Country :");
}

} // namespace

TEST_F(SearchWindow, LongNamesReadWholeBesideTheirCoordinates) {
    AddPlace(*db, india, "Aurangabad, Maharashtra", "19N53", "75E21");
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    w.show();
    w.txtSText->SetText("Au");
    ASSERT_EQ(w.grdResults->rowCount(), 1);
    // The font metrics of the grid's own font give the width each text needs.
    const QFontMetrics fm(w.grdResults->font());
    EXPECT_GT(w.grdResults->columnWidth(0), fm.horizontalAdvance("Aurangabad, Maharashtra"));
    EXPECT_GT(w.grdResults->columnWidth(1), fm.horizontalAdvance("19N53"));
    EXPECT_GT(w.grdResults->columnWidth(2), fm.horizontalAdvance("75E21"));
}

// A long name shows its first letter, wholly selected, while its box has the
// focus, however the focus came.
TEST_F(SearchWindow, AFocusedBoxShowsItsLongNameFromTheFirstLetter) {
    PlaceSearch w(s);
    w.SetMode(PlaceSearch::Mode::Places);
    SteadyCursor steady;
    ASSERT_TRUE(ShowActive(w));
    const QString name = "Daulatpur, Himachal Pradesh (31N47 75E59)";
    // Each entry is one way the focus can reach a box, traced by its description.
    for (const auto& r : FocusRoads) {
        SCOPED_TRACE(r.what);
        // The focus is first put on another box, so every entry arrives at the place box afresh.
        w.txtSText->setFocus();
        w.txtPlace->setText(name);
        Settle();
        // Unless the name overflows the box, showing its start would prove nothing.
        ASSERT_TRUE(LongerThanItsBox(w.txtPlace));
        ComeInto(w.txtPlace, w.txtPlace, r.road);
        ASSERT_TRUE(w.txtPlace->hasFocus());
        // The whole name is selected, so typing replaces it.
        EXPECT_EQ(w.txtPlace->selectedText(), name);
        EXPECT_TRUE(ShowsItsStartWithTheFocus(w.txtPlace));
        Settle();
    }
}
