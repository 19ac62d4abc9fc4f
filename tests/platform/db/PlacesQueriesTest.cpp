/*
 * Checks the SQL sources that the zone and place query builders return by opening each source's
 * Sql with its Params on a small places file. The tests then look at the column names, the row
 * order, the type of each bound parameter and which rows come back. The fixture gives India eight
 * places whose names hold the LIKE wildcards % and _, and near-misses such as "500 Town" and
 * "AXB". With these, a prefix search shows whether it matched the typed text literally or as a
 * pattern.
 */
#include "platform/db/PlacesQueries.h"
#include "PlacesFileFixture.h"

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {

class PlacesQueries : public PlacesFileTest {
protected:
    void SetUp() override {
        PlacesFileTest::SetUp();
        // Indonesia West is added last, so a list in name order (India, Indonesia West, Nepal)
        // differs from the order the zones were added in.
        india = AddZone(*db, "India", "82E30");
        nepal = AddZone(*db, "Nepal", "85E45");
        AddZone(*db, "Indonesia West", "105E00");
        // All eight share one position; with Devghat that makes nine places, the count the empty
        // prefix must return.
        for (const char* name : {"Delhi", "Dehradun", "Agra", "50% Town", "500 Town", "A_B", "AXB", "d"})
            AddPlace(*db, india, name, "28N37", "77E13");
        AddPlace(*db, nepal, "Devghat", "27N44", "84E26");
    }
    std::int64_t india = 0, nepal = 0;
};

TEST_F(PlacesQueries, ZoneListShowsNameAndMeridianBoundToTheId) {
    auto q = db->OpenQuery(ZoneListQuery().Sql);
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.FieldName(1), "CountryDesc");
    // Field 0 is read by the name "Country ID" and holds the integer id, while field 1 joins the
    // name and the meridian in brackets.
    EXPECT_EQ(q.Field("Country ID"), DbValue(static_cast<long long>(india)));
    EXPECT_EQ(q.Field("CountryDesc").Text(), "India [82E30]");
    // In name order, whatever the order the zones were added in.
    EXPECT_EQ(Column(ZoneListQuery(), 1),
              (std::vector<std::string>{"India [82E30]", "Indonesia West [105E00]", "Nepal [85E45]"}));
}

TEST_F(PlacesQueries, PlaceListOfAZoneTakesItsIdAsAWholeNumber) {
    // The double 2.0 and the text "2" stand for Nepal, the second zone added; each must still be
    // bound as an integer.
    for (const DbValue& id :
         {DbValue(static_cast<long long>(nepal)), DbValue::FromValue(Value(2.0)), DbValue("2")}) {
        auto source = PlaceListQuery(id);
        ASSERT_EQ(source.Params.size(), 1u);
        EXPECT_TRUE(source.Params[0].IsInteger());
        EXPECT_EQ(Column(source, 7), (std::vector<std::string>{"Devghat"})) << id.Text();
    }
    EXPECT_EQ(Column(PlaceListQuery(DbValue(static_cast<long long>(india))), 7).size(), 8u);
}

TEST_F(PlacesQueries, PlaceListWithoutAChosenZoneIsEmpty) {
    // A null, an empty text, a zone's description and the non-whole 1.5 each give no rows, yet the
    // query keeps its eight columns.
    for (const DbValue& id : {DbValue(), DbValue(""), DbValue("India [82E30]"), DbValue(1.5)}) {
        auto source = PlaceListQuery(id);
        auto q = db->OpenQuery(source.Sql, source.Params);
        EXPECT_EQ(q.RecordCount(), 0) << id.Text();
        EXPECT_EQ(q.FieldCount(), 8);
    }
}

TEST_F(PlacesQueries, PrefixSearchMatchesTheTypedTextLiterallyAndIgnoresCase) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"de", {"Dehradun", "Delhi", "Devghat"}},
        {"DEL", {"Delhi"}},
        {"d", {"d", "Dehradun", "Delhi", "Devghat"}},
        {"50%", {"50% Town"}},
        {"%", {}},
        {"A_", {"A_B"}},
        {"_", {}},
        {"x' OR '1'='1", {}},
        {"Delhi ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Column(PlaceNamePrefixQuery(c.text), 0), c.names) << c.text;
    EXPECT_EQ(Column(PlaceNamePrefixQuery(""), 0).size(), 9u);

    auto q = db->OpenQuery(PlaceNamePrefixQuery("agr").Sql, PlaceNamePrefixQuery("agr").Params);
    // The prefix search gives only these four columns, in this order, unlike the full place list.
    EXPECT_EQ(q.Columns(), (std::vector<std::string>{"PlaceName", "Latitude", "Longitude", "Place ID"}));
    EXPECT_EQ(q.Field("Longitude").Text(), "77E13");
}

TEST_F(PlacesQueries, ZonePrefixSearchGivesAllColumns) {
    auto source = CountryPrefixQuery("ind");
    auto q = db->OpenQuery(source.Sql, source.Params);
    EXPECT_EQ(q.Columns(), (std::vector<std::string>{"Country ID", "Country", "Zone"}));
    EXPECT_EQ(Column(source, 1), (std::vector<std::string>{"India", "Indonesia West"}));
    // The literal "In%" matches no zone name, though as a LIKE pattern it would match both.
    EXPECT_EQ(Column(CountryPrefixQuery("In%"), 1), std::vector<std::string>{});
}

} // namespace
