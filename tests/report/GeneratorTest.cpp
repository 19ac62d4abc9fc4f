#include "OutputFixture.h"

#include "report/Generator.h"
#include "report/PageLists.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;
using tormuna::testing::ReadFile;

namespace {

class NoTextTables : public ChartTextTables {
public:
    void SelectCalcIndexes() override { ++calls; }
    int calls = 0;
};

class ClosedTextTables : public ChartTextTables {
public:
    void SelectCalcIndexes() override {
        throw Error("Object variable not set: the dictionary file is closed");
    }
};

// Delhi in zone 82E30 (id 1) and a western place in 75W00 (id 2).
struct GeneratorFixture : OutputFixture {
    NoTextTables tables;
    std::shared_ptr<Database> places;

    GeneratorFixture() {
        places = Database::Open(dir / "zvbData2.db", "", Database::Mode::Create);
        places->ExecuteScript(
            ReadFile(std::filesystem::path(TORMUNA_SOURCE_DIR) / "data/schema/zvbData2.sql"));
        places->Execute(
            "INSERT INTO \"Countries\" (\"Country ID\", \"Country\", \"Zone\") VALUES (1, 'India', '82E30')");
        places->Execute(
            "INSERT INTO \"Countries\" (\"Country ID\", \"Country\", \"Zone\") VALUES (2, 'USA', '75W00')");
        places->Execute("INSERT INTO \"Places\" (\"Place ID\", \"Country ID\", \"Latitude\", \"Longitude\", "
                        "\"PlaceName\") VALUES (7, 1, '28N37', '77E13', 'Delhi')");
        s.Files->PlacesDatabase = places;
        s.Files->PlacesRecordset = places->OpenRecordset("Places");
        s.Files->CountriesRecordset = places->OpenRecordset("Countries");
        s.TextTables = &tables;

        auto& native = s.Horoscope.Person(0);
        native = {"Asha", "15-Jul-2006", "10:30:00 PM", Value("1"), Value("7"), 1, {"+", "1", "30"}};
        s.Horoscope.VFrom = "2024";
        s.Horoscope.VYears = "3";
        s.Main.ZoneId = 1;
        s.Main.PlaceId = 7;
    }
};

} // namespace

TEST(GeneratorTest, LoadBirthRecordFillsTheRecordFromInputsAndRows) {
    GeneratorFixture f;
    f.s.Horoscope.AyanamsaIndex = 2;
    LoadBirthRecord(f.s, 0);
    const BirthRecord& b = f.s.Birth;
    EXPECT_EQ(b.Name, "Asha");
    EXPECT_EQ(b.PlaceName, "Delhi");
    EXPECT_EQ(b.Country, "India");
    EXPECT_EQ(b.Sex, "Female");
    EXPECT_EQ((std::vector<int>{b.Day, b.Month, b.Year, b.Hour, b.Minute, b.Second}),
              (std::vector<int>{15, 7, 2006, 22, 30, 0}));
    EXPECT_EQ((std::vector<int>{b.LatDeg, b.LatMin, b.LonDeg, b.LonMin}), (std::vector<int>{28, 37, 77, 13}));
    EXPECT_EQ(b.LatDir, "N");
    EXPECT_DOUBLE_EQ(b.ZoneMeridianDeg.Num(), 82.5);
    EXPECT_DOUBLE_EQ(b.ZoneHours.Num(), 5.5);
    // Summer time puts the clock ahead: the correction takes it back.
    EXPECT_DOUBLE_EQ(b.ClockCorrection.Num(), -1.5);
    EXPECT_EQ(f.s.WarTimeCorr(0), Value(1));
    EXPECT_EQ(f.s.WarTimeCorr(1), Value("30"));
    EXPECT_EQ(f.s.AyanamsaIndex, 2);
    EXPECT_NE(f.s.Chart.PlanetLong(2), 0);

    f.s.Horoscope.Person(0).ZoneId = 2;
    f.s.Horoscope.Person(0).SexIndex = 0;
    f.s.Horoscope.Person(0).WTC[0] = "";
    LoadBirthRecord(f.s, 0);
    EXPECT_DOUBLE_EQ(f.s.Birth.ZoneHours.Num(), -5);
    EXPECT_EQ(f.s.Birth.Sex, "Male");
    EXPECT_EQ(f.s.WarTimeCorr(0), Value(-1));
}

// The clock correction takes the clock back to standard time: the minutes
// share the sign of the hours, also when the hours are 0.
TEST(GeneratorTest, TheWarTimeBoxesGiveASignedClockCorrection) {
    struct {
        const char* sign;
        const char* hours;
        const char* minutes;
        double correction;
    } cases[] = {
        {"+", "1", "30", -1.5},  {"-", "1", "30", 1.5}, {"-", "0", "30", 0.5},
        {"+", "0", "45", -0.75}, {"", "2", "0", 2},
    };
    for (const auto& c : cases) {
        GeneratorFixture f;
        auto& wtc = f.s.Horoscope.Person(0).WTC;
        wtc[0] = c.sign;
        wtc[1] = c.hours;
        wtc[2] = c.minutes;
        LoadBirthRecord(f.s, 0);
        EXPECT_DOUBLE_EQ(f.s.Birth.ClockCorrection.Num(), c.correction)
            << '"' << c.sign << "\" " << c.hours << " " << c.minutes;
    }
}

TEST(GeneratorTest, LoadBirthRecordSelectsTheTextIndexesBeforeAnyChartState) {
    {
        GeneratorFixture f;
        LoadBirthRecord(f.s, 0);
        LoadBirthRecord(f.s, 0);
        EXPECT_EQ(f.tables.calls, 2);
    }
    ClosedTextTables closed;
    const std::vector<ChartTextTables*> notOpen = {nullptr, &closed};
    for (ChartTextTables* tables : notOpen) {
        GeneratorFixture f;
        f.s.TextTables = tables;
        f.s.Tables.SignKeys(1) = "set before";
        const LookupTables tablesBefore = f.s.Tables;
        EXPECT_THROW(LoadBirthRecord(f.s, 0), Error);
        EXPECT_EQ(f.s.Chart, ChartState{});
        EXPECT_EQ(f.s.Tables, tablesBefore);
    }
}

TEST(GeneratorTest, LoadBirthRecordRefusesWhatItCannotRead) {
    GeneratorFixture f;
    const BirthRecord before = f.s.Birth;
    f.s.Horoscope.Person(0).PlaceId = 99;
    EXPECT_THROW(LoadBirthRecord(f.s, 0), Error);
    f.s.Horoscope.Person(0).PlaceId = 7;
    f.s.Horoscope.Person(0).DOB = "31-Feb-2006";
    EXPECT_THROW(LoadBirthRecord(f.s, 0), Error);
    EXPECT_EQ(f.s.Birth.Name, before.Name);
}

TEST(GeneratorTest, WithoutAZoneOrPlaceOnlyTheModeAndKeysChange) {
    for (int missing = 0; missing < 2; ++missing) {
        GeneratorFixture f;
        (missing == 0 ? f.s.Main.ZoneId : f.s.Main.PlaceId) = Value();
        f.s.ReportKind = "H";
        f.s.Print.PrintMode = PrintingMode::Report;
        f.s.Tables.PlanetKeys.Fill("");
        ComputeBirthCharts(f.s);
        EXPECT_EQ(f.s.ChartMode, 1);
        EXPECT_EQ(f.s.Tables.PlanetKeys(13), "PLUTO");
        EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Report);
        EXPECT_TRUE(f.s.Preview.YearList.Items.empty());
        EXPECT_TRUE(f.s.Preview.PageList.Items.empty());
        EXPECT_EQ(f.s.Birth.Name, "");
        EXPECT_FALSE(f.s.Style.HindiOutput);
    }
}

TEST(GeneratorTest, ComputeBirthChartsPreparesListsChartAndStyle) {
    GeneratorFixture f;
    f.s.ReportKind = "";
    f.s.Horoscope.ChartingIndex = 1;
    ComputeBirthCharts(f.s);
    EXPECT_TRUE(f.s.Preview.PageList.Items.empty());
    EXPECT_EQ(f.s.Preview.YearList.Items, (std::vector<std::string>{"2024", "2025", "2026"}));
    EXPECT_EQ(f.s.VarshaYear, 2024);
    EXPECT_EQ(f.s.Birth.Name, "Asha");
    EXPECT_EQ(f.s.ChartStyle, ChartStyle::SouthIndian);
    EXPECT_TRUE(f.s.Style.HindiOutput);
    EXPECT_EQ(f.s.Style.TextFont, "Sulekh");
    EXPECT_EQ(f.s.Style.TextFontSize, 14);
    EXPECT_EQ(f.s.Print.PrintMode, PrintingMode::Screen);

    // After a horoscope report: the bare-key list; the year list is built afresh.
    f.s.ReportKind = "H";
    f.s.Preview.YearList.ListIndex = 1;
    // The second person is computed first; the native's record is left behind.
    f.s.Horoscope.Person(1) = f.s.Horoscope.Person(0);
    f.s.Horoscope.Person(1).Name = "Second";
    ComputeBirthCharts(f.s);
    EXPECT_EQ(f.s.Preview.PageList.ListCount(), 14);
    EXPECT_FALSE(f.s.Preview.PageList.HasChoice());
    EXPECT_EQ(f.s.PageKeys(4), "ZorvathYoga");
    EXPECT_EQ(f.s.PageKeys(5), "RAVI");
    EXPECT_EQ(f.s.PageKeys(13), "KETU");
    EXPECT_EQ(f.s.Preview.YearList.Items, (std::vector<std::string>{"2024", "2025", "2026"}));
    EXPECT_EQ(f.s.Preview.YearList.ListIndex, 0);
    EXPECT_EQ(f.s.Birth.Name, "Asha");
}

TEST(GeneratorTest, AnnualYearsThatAreNoNumbersLeaveTheYearListAndStillGiveTheChart) {
    struct Case {
        const char* from;
        const char* years;
    };
    const std::string longFrom = "2024" + std::string(100000, ' ');
    for (const Case c : {Case{"20x4", "3"}, Case{"", "3"}, Case{"2024.5", "3"}, Case{"2024", "many"},
                         Case{longFrom.c_str(), "3"}}) {
        GeneratorFixture f;
        f.s.VarshaYear = 1999;
        f.s.Horoscope.VFrom = c.from;
        f.s.Horoscope.VYears = c.years;
        ComputeBirthCharts(f.s);
        EXPECT_TRUE(f.s.Preview.YearList.Items.empty()) << c.from << " " << c.years;
        EXPECT_EQ(f.s.VarshaYear, 1999) << c.from << " " << c.years;
        EXPECT_EQ(f.s.Birth.Name, "Asha") << c.from << " " << c.years;
        EXPECT_EQ(f.s.Style.TextFont, "Sulekh");
    }
}
