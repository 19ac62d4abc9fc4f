/*
 * Exercises frmFind in its Places and Countries modes. Typing in txtSText refills DBGrid1 with
 * names starting with the text, and clicking a grid row copies that record into the eight boxes.
 * Add, Modify and Delete write the boxes back, checked through the tables and the prompter's
 * messages. SetMode chooses the grid columns, the labels and which boxes are shown.
 */
#include "places/frmFind.h"

#include "PlacesFixture.h"
#include "platform/widgets/DBGrid.h"

#include <QLabel>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// Reads one grid column top to bottom as plain strings.
std::vector<std::string> GridColumn(const DBGrid& grid, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out.push_back(grid.item(r, column)->text().toStdString());
    return out;
}

// Visits the boxes in the order zone, place, latitude degrees, minutes and letter, then longitude
// degrees, minutes and letter. Each is followed by '|', so eight empty boxes read "||||||||".
std::string Boxes(const frmFind& w) {
    std::string t;
    for (const TextBox* b : {w.Text1, w.Text8, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text7})
        t += b->Text() + "|";
    return t;
}

class SearchWindow : public PlacesSession {
protected:
    // Searches and clicks the row of the grid whose first shown column is name.
    void Click(frmFind& w, const std::string& search, int row, int column = 0) {
        w.txtSText->SetText(search);
        // ASSERT returns only from this helper, stopping before setCurrentCell on a row the search
        // didn't produce.
        ASSERT_LT(row, w.DBGrid1->rowCount());
        w.DBGrid1->setCurrentCell(row, column);
        w.DBGrid1_Click();
    }
};

TEST_F(SearchWindow, ListsNamesBeginningWithTheTypedTextAsALiteral) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    // The grid stays empty until text is typed.
    EXPECT_EQ(w.DBGrid1->rowCount(), 0);

    // The text is trimmed and matched as a case-insensitive prefix. "%" and the quote are taken
    // literally and find nothing, and blank text lists every place by name.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"l", {"Lucknow"}},   {"  L ", {"Lucknow"}},
        {"k", {"Kathmandu"}}, {"%", {}},
        {"' OR 1=1 --", {}},  {"   ", {"Agra", "Delhi", "Kathmandu", "Lucknow", "Meerut", "Pokhara"}},
    };
    for (const auto& [typed, names] : cases) {
        w.txtSText->SetText(typed);
        EXPECT_EQ(GridColumn(*w.DBGrid1, 0), names) << typed;
    }
    w.txtSText->SetText("de");
    w.txtSText->SetText("");
    // Emptying the box keeps the previous list, unlike typing blanks.
    EXPECT_EQ(GridColumn(*w.DBGrid1, 0), std::vector<std::string>{"Delhi"});
    EXPECT_EQ(w.DBGrid1->columnCount(), 3);
    EXPECT_EQ(w.DBGrid1->horizontalHeaderItem(1)->text(), "Latitude");

    w.SetMode(frmFind::Mode::Countries);
    EXPECT_EQ(w.windowTitle(), "Country...");
    EXPECT_EQ(w.lblSText->text(), "Enter Country :");
    EXPECT_TRUE(w.Text2->isHidden());
    w.txtSText->SetText("N");
    // In this mode the name is column 1 and the meridian column 2.
    EXPECT_EQ(GridColumn(*w.DBGrid1, 1), std::vector<std::string>{"Nepal"});
    EXPECT_EQ(GridColumn(*w.DBGrid1, 2), std::vector<std::string>{"85E45"});
}

TEST_F(SearchWindow, AClickCopiesTheRowIntoTheBoxesAsStored) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    Click(w, "d", 0, 2);
    // Stored texts are split without change: Delhi's 28N37 gives 28|37|N.
    EXPECT_EQ(Boxes(w), "India|Delhi|28|37|N|77|13|E|");
    Click(w, "m", 0);
    // Meerut keeps 5 and 077 exactly as stored, without padding.
    EXPECT_EQ(Boxes(w), "India|Meerut|28|5|N|077|42|E|");

    w.SetMode(frmFind::Mode::Countries);
    Click(w, "In", 0);
    EXPECT_EQ(w.Text1->Text(), "India");
    EXPECT_EQ(w.Text5->Text() + w.Text6->Text() + w.Text7->Text(), "8230E");
}

TEST_F(SearchWindow, AddWritesTheBoxesToTheNamedZone) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    w.txtSText->SetText("p");
    w.Text1->SetText("Nepal");
    w.Text8->SetText("Patan");
    w.Text2->SetText("27");
    w.Text3->SetText("4");
    w.Text4->SetText("N");
    w.Text5->SetText("85");
    w.Text6->SetText("19");
    w.Text7->SetText("E");
    w.cmdAdd_Click();
    // After saving, the boxes clear and the grid, still on "p", is reread.
    EXPECT_EQ(prompt.Messages, Messages{"Data has Saved."});
    EXPECT_EQ(Boxes(w), "||||||||");
    EXPECT_EQ(GridColumn(*w.DBGrid1, 0), (std::vector<std::string>{"Patan", "Pokhara"}));
    // Latitude is stored as degrees, letter, minutes, so 27, N, 4 gives 27N4.
    EXPECT_EQ(Column("SELECT \"PlaceName\" || \"Latitude\" || \"Longitude\" || \"Country ID\" FROM Places "
                     "WHERE \"PlaceName\" = 'Patan'"),
              std::vector<std::string>{"Patan27N485E19" + std::to_string(nepal)});

    // A zone name with other capitals names no zone: nothing is written.
    w.Text1->SetText("nepal");
    w.Text8->SetText("Bhaktapur");
    w.cmdAdd_Click();
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"nepal\", so the place can't be saved.");
    // Six seeded places plus Patan; Bhaktapur stays typed.
    EXPECT_EQ(Count("Places"), 7);
    EXPECT_EQ(w.Text8->Text(), "Bhaktapur");

    w.SetMode(frmFind::Mode::Countries);
    w.Text1->SetText("Japan");
    w.Text5->SetText("135");
    w.Text6->SetText("0");
    w.Text7->SetText("E");
    w.cmdAdd_Click();
    EXPECT_EQ(Column("SELECT \"Zone\" FROM Countries WHERE \"Country\" = 'Japan'"),
              std::vector<std::string>{"135E0"});
}

TEST_F(SearchWindow, ModifyChangesOnlyTheClickedPlace) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    // Another window left PlacesRecordset on Agra; nothing was clicked here yet.
    Places().Index("PrimaryKey");
    Places().Seek("=", {DbValue(static_cast<long long>(agra))});
    w.Text1->SetText("India");
    w.Text8->SetText("Agra Cantt");
    w.cmdModify_Click();
    // Without a row clicked here, the recordset's position alone doesn't pick a row to modify.
    EXPECT_EQ(prompt.Messages, Messages{"Click the place to change in the list first."});
    EXPECT_EQ(PlaceRow(agra), "Agra|27N11|78E01|" + std::to_string(india));

    Click(w, "po", 0);
    w.Text1->SetText("India");
    w.Text3->SetText("15");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "Data has Modified.");
    // The zone moves to India and only the latitude minutes change.
    EXPECT_EQ(PlaceRow(pokhara), "Pokhara|28N15|83E59|" + std::to_string(india));
    EXPECT_EQ(Boxes(w), "||||||||");
    // The count is unchanged, so Modify updated rather than inserted.
    EXPECT_EQ(Count("Places"), 6);
}

TEST_F(SearchWindow, ModifyOfAZoneChangesTheMeridianOfTheNamedZone) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Countries);
    Click(w, "ne", 0);
    w.Text6->SetText("30");
    w.cmdModify_Click();
    EXPECT_EQ(ZoneRow(nepal), "Nepal|85E30");
    EXPECT_EQ(ZoneRow(india), "India|82E30");

    w.Text1->SetText("Atlantis");
    w.Text5->SetText("1");
    w.cmdModify_Click();
    // An unknown zone name writes nothing.
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"Atlantis\", so nothing is changed.");
    EXPECT_EQ(Count("Countries"), 3);
}

TEST_F(SearchWindow, DeleteFindsTheRowOnlyByItsExactStoredTexts) {
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    Click(w, "l", 0);
    // With minutes 52, no row matches all the stored texts, so nothing is deleted.
    w.Text3->SetText("52");
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages, (Messages{"Do You want to Delete the Record.", "Record can not be deleted."}));

    Click(w, "l", 0);
    prompt.Answers = {Answer::Cancel};
    w.cmdDelete_Click();
    EXPECT_EQ(PlaceRow(lucknow).substr(0, 7), "Lucknow");
    // The queued answers are used up, and the default reply deletes.
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.back(), "Record Deleted");
    EXPECT_EQ(PlaceRow(lucknow), "(none)");
    EXPECT_EQ(w.DBGrid1->rowCount(), 0);

    // A zone's places stay when the zone goes.
    w.SetMode(frmFind::Mode::Countries);
    Click(w, "nepal", 0);
    w.cmdDelete_Click();
    EXPECT_EQ(ZoneRow(nepal), "(none)");
    // Kathmandu keeps Nepal's now-dangling ID.
    EXPECT_EQ(PlaceRow(kathmandu), "Kathmandu|27N42|85E19|" + std::to_string(nepal));

    // Empty boxes delete nothing and ask nothing.
    const auto asked = prompt.Messages.size();
    // Nothing was clicked again after the last delete.
    w.cmdDelete_Click();
    EXPECT_EQ(prompt.Messages.size(), asked);
}

TEST_F(SearchWindow, APlaceOfADeletedZoneCannotBeSavedUnderTheLastShownZone) {
    // Deletes Nepal before the window opens, so Kathmandu's zone can't be found.
    db->Execute("DELETE FROM Countries WHERE \"Country ID\" = ?", {DbValue(static_cast<long long>(nepal))});
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    Click(w, "d", 0);
    EXPECT_EQ(w.Text1->Text(), "India");
    Click(w, "k", 0);
    // The zone box is empty rather than left at India from the Delhi click.
    EXPECT_EQ(Boxes(w), "|Kathmandu|27|42|N|85|19|E|");
    w.cmdModify_Click();
    EXPECT_EQ(prompt.Messages.back(), "No Time Zone has the name \"\", so the place can't be saved.");
    EXPECT_EQ(PlaceRow(kathmandu), "Kathmandu|27N42|85E19|" + std::to_string(nepal));
}

TEST_F(SearchWindow, SameNamedPlacesTakeTheFirstInTheRecordsetsOrder) {
    // Adds a second Agra under Nepal.
    const auto second = AddPlace(*db, nepal, "Agra", "28N00", "84E00");
    frmFind w(s);
    w.SetMode(frmFind::Mode::Places);
    Places().Index("PrimaryKey");
    Click(w, "agra", 1); // the Nepal row
    // The coordinates come from the clicked Nepal row, but the zone comes from the first Agra in
    // PrimaryKey order, India's.
    EXPECT_EQ(Boxes(w), "India|Agra|28|00|N|84|00|E|");
    w.Text8->SetText("Agra Fort");
    w.cmdModify_Click();
    // Modify writes to that first Agra, not the clicked one.
    EXPECT_EQ(PlaceRow(agra), "Agra Fort|28N00|84E00|" + std::to_string(india));
    EXPECT_EQ(PlaceRow(second), "Agra|28N00|84E00|" + std::to_string(nepal));
}

TEST_F(SearchWindow, ShowModalSetsTheModeBeforeShowing) {
    std::string shown;
    // The hook receives the window when it is shown modally and records its title, label and
    // latitude box state.
    WhenShownModally([&](QWidget* w) {
        auto* find = dynamic_cast<frmFind*>(w);
        ASSERT_NE(find, nullptr);
        shown = find->windowTitle().toStdString() + find->lblSText->text().toStdString() +
                (find->Text2->isVisible() ? "+latitude" : "");
    });
    frmFind::ShowModal(s, nullptr, frmFind::Mode::Countries);
    // No "+latitude" suffix, because Countries mode hides Text2.
    EXPECT_EQ(shown, "Country...Enter Country :");
}

} // namespace
