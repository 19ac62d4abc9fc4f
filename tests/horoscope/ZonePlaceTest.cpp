#include "FormFixture.h"

#include "platform/db/TableRecordset.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

const std::string NoPlaces =
    "Places not available in the database for the chosen time zone at the moment.\r\n"
    " Kindly add a new place for this time zone manually.";

std::string PlaceField(Session& s, const DbValue& id, const char* field) {
    auto& places = *s.Files->PlacesRecordset;
    places.Index("PrimaryKey");
    places.Seek("=", {id});
    return places.NoMatch() ? std::string() : places.Field(field).Text();
}

} // namespace

TEST(ZonePlacePanel, ChoosingAZoneListsItsPlacesAndTakesTheFirst) {
    FormFixture f;
    ZonePlacePanel& panel = *f.Form().Panel(0);
    panel.cmbPlaces_Click();
    const QString delhiCoordinates = panel.txtLatLong->text();
    EXPECT_EQ(delhiCoordinates, "28N39 77E14");

    panel.cmbZones->SetText("Nepal [86E15]");
    EXPECT_EQ(f.s.Horoscope.Person(0).ZoneId, Value(NepalId));
    ASSERT_EQ(panel.cmbPlaces->count(), 44);
    for (int i = 0; i < panel.cmbPlaces->count(); ++i) {
        const auto& row = panel.Places.Recordset().Row(i);
        EXPECT_EQ(row[static_cast<std::size_t>(panel.Places.Recordset().FieldIndex("Country ID"))].Integer(),
                  NepalId);
    }
    EXPECT_EQ(panel.cmbPlaces->Text(), "Bāglung");
    EXPECT_EQ(f.s.Horoscope.Person(0).PlaceId.Text(), panel.cmbPlaces->BoundText().Text());
    // The coordinates stay those of the place last clicked.
    EXPECT_EQ(panel.txtLatLong->text(), delhiCoordinates);
    panel.cmbPlaces_Click();
    EXPECT_EQ(panel.txtLatLong->text().toStdString(),
              PlaceField(f.s, panel.cmbPlaces->BoundText(), "Latitude") + " " +
                  PlaceField(f.s, panel.cmbPlaces->BoundText(), "Longitude"));
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(ZonePlacePanel, AZoneWithoutPlacesSaysSoAndATextOfNoZoneSaysNothing) {
    FormFixture f;
    f.s.Files->PlacesDatabase->Execute(
        "INSERT INTO Countries (\"Country ID\", Country, Zone) VALUES (900, 'Empty Isle', '10E00')");
    frmMain& form = f.Form();
    ZonePlacePanel& panel = *form.Panel(0);

    panel.cmbZones->SetText("Empty Isle [10E00]");
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{NoPlaces});
    EXPECT_EQ(panel.cmbPlaces->count(), 0);
    EXPECT_TRUE(f.s.Horoscope.Person(0).PlaceId.IsEmpty());

    // Texts on the way to a zone, as typed, empty the list quietly.
    f.prompt.Messages.clear();
    panel.cmbZones->SetText("India [82E30]");
    ASSERT_GT(panel.cmbPlaces->count(), 0);
    panel.cmbZones->SetText("Ind");
    EXPECT_EQ(panel.cmbPlaces->count(), 0);
    EXPECT_TRUE(f.s.Horoscope.Person(0).ZoneId.IsEmpty());
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(ZonePlacePanel, ClickingAPlaceWithoutARowKeepsTheCoordinatesSilently) {
    FormFixture f;
    ZonePlacePanel& panel = *f.Form().Panel(0);
    panel.cmbPlaces_Click();
    f.s.Files->PlacesDatabase->Execute("DELETE FROM Places WHERE \"Place ID\" = ?", {DbValue(DelhiId)});
    panel.txtLatLong->setText("kept");
    panel.cmbPlaces_Click();
    EXPECT_EQ(panel.txtLatLong->text(), "kept");
    EXPECT_TRUE(f.prompt.Messages.empty());
}

TEST(ZonePlacePanel, TheStarButtonEditsTheZonesPlacesAndReadsThemAgain) {
    FormFixture f;
    frmMain& form = f.Form();
    ZonePlacePanel& panel = *form.Panel(0);
    panel.cmbZones->SetText("Nepal [86E15]");
    int opened = 0;
    panel.ShowPlacesEditor = [&](Session& s, QWidget*) {
        ++opened;
        // The editor opens on the chosen zone.
        EXPECT_EQ(s.Files->CountriesRecordset->Field("Country ID").Integer(), NepalId);
        s.Files->PlacesDatabase->Execute("INSERT INTO Places (\"Country ID\", Latitude, Longitude, PlaceName)"
                                         " VALUES (?, '27N00', '85E00', 'Aaa Village')",
                                         {DbValue(NepalId)});
    };
    panel.cmbPlaces->SetText("Banepa");
    panel.cmdNewLatLong_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel.cmbPlaces->count(), 45);
    EXPECT_EQ(panel.cmbPlaces->Text(), "Aaa Village");

    // Without a zone the editor would have no zone to show.
    panel.cmbZones->SetText("Nowhere");
    f.prompt.Messages.clear();
    panel.cmdNewLatLong_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Choose a time zone first."});
}
