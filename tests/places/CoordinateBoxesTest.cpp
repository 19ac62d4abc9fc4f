/*
 * Tests CoordinateBoxes, the degree, minute and letter boxes shared by the place editor, the
 * time-zone editor and the place search. It checks the letters the letter box accepts, the row
 * labels, and the Enter key's path through the boxes. It also checks how a coordinate is shown,
 * compared with stored text and turned back into stored text. The fixture provides a session on a
 * places database with known zones.
 */
#include "places/CoordinateBoxes.h"
#include "places/PlaceEditor.h"
#include "places/PlaceSearch.h"
#include "places/TimeZoneEditor.h"

#include "PlacesFixture.h"

#include <QLabel>
#include <QTest>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

// The places session fixture, unchanged, under its own name.
class CoordinateRows : public PlacesSession {};

TEST_F(CoordinateRows, TheLetterBoxKeepsOneOfItsKindsLettersInCapitals) {
    ChooseZone(india);
    PlaceEditor places(s);
    TimeZoneEditor zones(s);
    // Box 2 is the letter box: a latitude keeps only N or S and a longitude only E or W, in
    // capitals; any other letter, or an empty box, becomes N or E, so n after W gives E, not W.
    struct Case {
        CoordinateBoxes& row;
        const char* typed;
        const char* kept;
    } cases[] = {
        {places.txtLatitude, "s", "S"}, {places.txtLatitude, "N", "N"},  {places.txtLatitude, "e", "N"},
        {places.txtLatitude, "", "N"},  {places.txtLongitude, "w", "W"}, {places.txtLongitude, "n", "E"},
        {zones.txtLongitude, "w", "W"}, {zones.txtLongitude, "", "E"},   {zones.txtLongitude, "S", "E"},
    };
    for (const Case& c : cases) {
        c.row(2)->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(c.row(2)->Text(), c.kept) << c.typed;
    }
}

TEST_F(CoordinateRows, EachRowIsLabelledWithItsCoordinate) {
    ChooseZone(india);
    PlaceEditor places(s);
    TimeZoneEditor zones(s);
    PlaceSearch find(s);
    const std::pair<QLabel*, const char*> labels[] = {
        {places.lblLatitude, "Latitude"},  {places.lblLongitude, "Longitude"},
        {zones.lblLongitude, "Longitude"}, {find.lblLatitude, "Latitude"},
        {find.lblLongitude, "Longitude"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text().toStdString(), text);
}

TEST_F(CoordinateRows, EnterLeadsFromTheNameThroughEveryBoxToTheSearchBox) {
    ChooseZone(india);
    PlaceEditor places(s);
    const std::vector<QWidget*> placesChain = {
        places.txtCity,         places.txtLatitude(0),  places.txtLatitude(1),  places.txtLatitude(2),
        places.txtLongitude(0), places.txtLongitude(1), places.txtLongitude(2), places.txtSearch};
    TimeZoneEditor zones(s);
    const std::vector<QWidget*> zonesChain = {zones.txtCity, zones.txtLongitude(0), zones.txtLongitude(1),
                                              zones.txtLongitude(2), zones.txtSearch};
    // Enter in each box must move focus to the next box in the chain, ending in the search box,
    // without any message.
    for (const auto* chain : {&placesChain, &zonesChain}) {
        for (std::size_t i = 0; i + 1 < chain->size(); ++i) {
            QTest::keyClick((*chain)[i], Qt::Key_Return);
            EXPECT_EQ((*chain)[i + 1]->window()->focusWidget(), (*chain)[i + 1]) << "after box " << i;
        }
    }
    EXPECT_TRUE(prompt.Messages.empty());
}

TEST_F(CoordinateRows, AShownCoordinateIsUnchangedAndATypedOneIsStoredInTwoDigitMinutes) {
    TimeZoneEditor zones(s);
    CoordinateBoxes& meridian = zones.txtLongitude;
    // A one-digit minute in stored text counts in tens: "82E3" shows 30, and Shows takes "82E3"
    // and "82E30" as the shown value but not "82E03".
    meridian.Show("82E3");
    EXPECT_EQ(meridian(1)->Text(), "30"); // minutes as the chart reads them
    EXPECT_TRUE(meridian.Shows("82E3"));
    EXPECT_TRUE(meridian.Shows("82E30"));
    EXPECT_FALSE(meridian.Shows("82E03"));

    struct Case {
        const char* deg;
        const char* min;
        const char* stored;
        bool shown; // whether showing the stored text gives the boxes back
    } const cases[] = {{"82", "5", "82E05", true},
                       {"82", "05", "82E05", true},
                       {"5", "", "5E00", true},
                       {"082", "30", "082E30", false}};
    // Checked pads the typed minutes to two digits, 5 to 05 and empty to 00, but keeps the degrees
    // as typed, so "082E30" is not what the boxes would show.
    for (const Case& c : cases) {
        meridian(0)->SetText(c.deg);
        meridian(1)->SetText(c.min);
        EXPECT_EQ(meridian.Checked("Longitude"), c.stored) << c.deg << " " << c.min;
        EXPECT_EQ(meridian.Shows(c.stored), c.shown) << c.stored;
    }

    // A refused text names the box and what it holds, degrees first, as typed.
    meridian(0)->SetText("300");
    meridian(1)->SetText("1");
    try {
        meridian.Checked("Longitude");
        FAIL() << "a meridian beyond 210 E was accepted";
    } catch (const Error& e) {
        // rfind at position 0 checks that the message starts with this text.
        EXPECT_EQ(std::string(e.what()).rfind("Longitude \"300 1 E\" can't be saved.", 0), 0u) << e.what();
    }

    // Clear empties the number boxes and sets the letter back to E.
    meridian.Clear();
    EXPECT_TRUE(meridian(0)->Text().empty());
    EXPECT_EQ(meridian(2)->Text(), "E");
}

} // namespace
