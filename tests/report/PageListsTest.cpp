#include "OutputFixture.h"

#include "output/WorkCharts.h"
#include "report/PageLists.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace tormuna;

namespace {
Session ListSession() {
    Session s;
    FillLookupTables(s.Tables);
    return s;
}
} // namespace

TEST(PageListsTest, ReportListsHaveTheirCaptionsAndKeysInOrder) {
    Session s = ListSession();
    struct {
        std::vector<PageRow> rows;
        std::size_t size;
        int index;
        PageRow want;
    } cases[] = {
        {HoroscopePageRows(s.Tables), 14, 2, {"Vimsottari Mahadasa", "VimsMaha"}},
        {HoroscopePageRows(s.Tables), 14, 3, {"Vimsottari Pratyantar Dasa", "VimsPratya"}},
        {HoroscopePageRows(s.Tables), 14, 4, {"ZorvathYoga", "ZorvathYoga"}},
        {HoroscopePageRows(s.Tables), 14, 5, {"Prediction of  RAVI According to Zorvath", "HRAVI"}},
        {HoroscopePageRows(s.Tables), 14, 13, {"Prediction of  KETU According to Zorvath", "HKETU"}},
        {HoroscopePageRows(s.Tables, true), 14, 5, {"Prediction of  RAVI According to Zorvath", "RAVI"}},
        {HoroscopePageRows(s.Tables, true), 14, 13, {"Prediction of  KETU According to Zorvath", "KETU"}},
        {AnnualPageRows(s.Tables), 11, 2, {"Varsha Phal According to RAVI", "RAVI"}},
        {AnnualPageRows(s.Tables), 11, 10, {"Varsha Phal According to KETU", "KETU"}},
        {CombinedPageRows(s.Tables), 22, 3, {"Vimsottari Pratyantar Dasa", "VimsPratya"}},
        {CombinedPageRows(s.Tables), 22, 4, {"Prediction of RAVI According to Zorvath", "HRAVI"}},
        {CombinedPageRows(s.Tables), 22, 12, {"Prediction of KETU According to Zorvath", "HKETU"}},
        {CombinedPageRows(s.Tables), 22, 21, {"Varsha Phal According to KETU", "KETU"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.rows.size(), c.size);
        EXPECT_EQ(c.rows[0].Key, "Basic");
        EXPECT_EQ(c.rows[1].Key, "Nirayana");
        EXPECT_EQ(c.rows[c.index].Caption, c.want.Caption);
        EXPECT_EQ(c.rows[c.index].Key, c.want.Key);
    }
    EXPECT_EQ(CombinedPageRows(s.Tables)[6].Key, "HSHUKRA");
}

TEST(PageListsTest, BuildPageListAppendsWithKeysAtTheCaptionsIndex) {
    Session s = ListSession();
    BuildPageList(s, CombinedPageRows(s.Tables));
    s.Preview.PageList.Clear();
    BuildPageList(s, AnnualPageRows(s.Tables));
    EXPECT_EQ(s.Preview.PageList.ListCount(), 11);
    EXPECT_EQ(s.Preview.PageList.Items[0], "Basic Details");
    EXPECT_FALSE(s.Preview.PageList.HasChoice());
    EXPECT_EQ(s.PageKeys(10), "KETU");
    // Beyond the list the keys of the longer list stay.
    EXPECT_EQ(s.PageKeys(20), "RAHU");
    // 22 + 11 entries would pass the 31 page keys.
    EXPECT_THROW(BuildPageList(s, CombinedPageRows(s.Tables)), Error);
    EXPECT_EQ(s.Preview.PageList.ListCount(), 11);
}

TEST(PageListsTest, YearListHoldsEachYearOnceWithTheFirstChosen) {
    Session s;
    s.VarshaYear = 2026;
    s.VarshaYears = "1";
    FillYearList(s.Preview, s);
    s.VarshaYear = 2020;
    s.VarshaYears = "3";
    FillYearList(s.Preview, s);
    FillYearList(s.Preview, s);
    EXPECT_EQ(s.Preview.YearList.Items, (std::vector<std::string>{"2020", "2021", "2022"}));
    EXPECT_EQ(s.Preview.YearList.Text(), "2020");
    for (Value n : {Value(0), Value(-2), Value("0")}) {
        Session t;
        t.VarshaYear = 2020;
        t.VarshaYears = n;
        FillYearList(t.Preview, t);
        EXPECT_TRUE(t.Preview.YearList.Items.empty());
    }
    s.VarshaYear = 32767;
    s.VarshaYears = 2;
    EXPECT_THROW(FillYearList(s.Preview, s), ArithmeticError);
    s.VarshaYears = "x";
    EXPECT_THROW(FillYearList(s.Preview, s), Error);
}

TEST(PageListsTest, UnloadingThePreviewEmptiesItsListsOnTheNextTouch) {
    Session s = ListSession();
    s.VarshaYear = 2000;
    s.VarshaYears = 1;
    FillYearList(s.Preview, s);
    s.Preview.YearList.ListIndex = 0;
    s.Preview.Unload();
    FillYearList(s.Preview, s);
    EXPECT_EQ(s.Preview.YearList.Items, std::vector<std::string>{"2000"});
}

TEST(PageListsTest, TheShownPagesPlanetIsTheKeyOfTheChosenAnnualCaption) {
    struct Case {
        const char* caption;
        bool chosen;
        bool loaded;
        const char* planet;
    } cases[] = {
        {"Varsha Phal According to SANI", true, true, "SANI"},
        {"Varsha Phal According to GURU   ", true, true, "GURU"},
        {"Varsha Phal According to    ", true, true, ""},
        {"Basic Details", true, true, ""},
        {"Varsha Phal According to SANI", false, true, ""},
        {"Varsha Phal According to SANI", true, false, ""},
    };
    for (const auto& c : cases) {
        Session s = ListSession();
        BuildPageList(s, {{c.caption, "SANI"}});
        if (c.chosen) s.Preview.PageList.ListIndex = 0;
        if (!c.loaded) s.Preview.Unload();
        EXPECT_EQ(ShownPagePlanet(s), c.planet) << c.caption << " " << c.chosen << c.loaded;
    }
}

TEST(WorkChartsTest, ChandraChartTakesTheMoonsSignAsAscendant) {
    Session s;
    for (int p = 1; p <= 13; ++p)
        s.Chart.VargaSign(p, 1) = static_cast<Int16>(p % 12 + 1);
    BuildChandraChart(s);
    EXPECT_EQ(s.Chart.VargaSign(1, 0), s.Chart.VargaSign(8, 1));
    for (int p = 2; p <= 13; ++p)
        EXPECT_EQ(s.Chart.VargaSign(p, 0), s.Chart.VargaSign(p, 1));
}

TEST(WorkChartsTest, BhavChalitPlacesBodiesBetweenHouseMiddles) {
    Session s;
    // House middles every 30 degrees from 350; ascendant sign 5.
    for (int i = 1; i <= 12; ++i)
        s.Chart.BhavMadhya(i) = std::fmod(350 + 30.0 * (i - 1), 360);
    s.Chart.VargaSign(1, 1) = 5;
    for (int p = 2; p <= 13; ++p)
        s.Chart.VargaSign(p, 0) = 99;
    struct {
        int body;
        double lon;
        int sign;
    } cases[] = {
        {2, 0, 5},     // spans 0 degrees: house 1
        {3, 355, 5},   // inside house 1 past its middle
        {4, 20, 6},    // exactly on the second middle: the later house
        {5, 100, 8},   // house 4
        {6, 340, 4},   // house 12 wraps to sign 4
        {7, 349.5, 4}, // just before the first middle
    };
    for (auto c : cases)
        s.Chart.PlanetLong(c.body) = c.lon;
    for (int p = 8; p <= 13; ++p)
        s.Chart.PlanetLong(p) = 190;
    PlaceBhavChalit(s);
    EXPECT_EQ(s.Chart.VargaSign(1, 0), 5);
    for (auto c : cases)
        EXPECT_EQ(s.Chart.VargaSign(c.body, 0), c.sign) << c.lon;
    EXPECT_EQ(s.Chart.VargaSign(8, 0), 11); // house 7
}
