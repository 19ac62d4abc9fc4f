#include "OutputFixture.h"

#include "engine/Panchang.h"
#include "engine/TextFunctions.h"
#include "output/BirthParticulars.h"
#include "output/PageStyle.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;

namespace {

// Every key the page looks up, with its key as its text.
void PageKeys(OutputFixture& f) {
    f.KeysAsTexts({"Name",
                   "Sex",
                   "Female",
                   "Male",
                   "DOB",
                   "TOB",
                   "ISHTAKALA",
                   "Ghati",
                   "Place",
                   "Latitude",
                   "Longitude",
                   "North",
                   "South",
                   "East",
                   "West",
                   "Time Zone",
                   "StdLongitude",
                   "LTC",
                   "WTC",
                   "Local Time",
                   "Siderial Time",
                   "Ayanamsa",
                   "NCLAHIRI",
                   "KP",
                   "BVRAMAN",
                   "Sun Rise (Local)",
                   "Sun Set (Local)",
                   "_AAYAN",
                   "_GOOL",
                   "_RITU",
                   "Tithi",
                   "Paksh",
                   "_Krishna",
                   "_Shukla",
                   "_Purnima",
                   "_Amavasya",
                   "Shalivan Shak Samvat",
                   "Vikram Samvat",
                   "Lagna-Lagna Lord",
                   "Rashi",
                   "Rashi Lord",
                   "Sun Sign",
                   "Nakshatra",
                   "Lord",
                   "_CHARAN",
                   "Yog",
                   "_YONI",
                   "_GANA",
                   "_NADI",
                   "_VARG",
                   "_YUNJA",
                   "_AKSHAR",
                   "Bhogya",
                   "vims",
                   "Years",
                   "_Month",
                   "DAYS",
                   "RL42",
                   "_Fri",
                   "_UTTAR",
                   "_DAKSHIN",
                   "_SHISHIR",
                   "_VARNA",
                   "_HANSAK",
                   "_VASHYA",
                   "_VAISHYA",
                   "_BHOOMI",
                   "_CHATUSHPAD",
                   "_SARP",
                   "_MANUSHYA",
                   "_ANTYA",
                   "_MRIG",
                   "_PURVA",
                   "Chandra",
                   "_Trayodashi",
                   "_Subha",
                   "_Vrisha",
                   "_Kumbh",
                   "_Makar",
                   "_Rohini",
                   "_SANI",
                   "_SHUKRA",
                   "_CHANDRA"});
}

// A birth in Delhi on Friday 5 January 1990 at 10:30, with a chart set by hand.
void DelhiBirth(OutputFixture& f) {
    auto& b = f.s.Birth;
    b.Name = "Asha";
    b.Sex = "Female";
    b.PlaceName = "Delhi";
    b.Country = "India";
    b.Day = 5, b.Month = 1, b.Year = 1990;
    b.Hour = 10, b.Minute = 30, b.Second = 0;
    b.LatDeg = 28, b.LatMin = 37, b.LatDir = "N";
    b.LonDeg = 77, b.LonMin = 13, b.LonDir = "E";
    b.ZoneDeg = Value(82), b.ZoneMin = Value(30), b.ZoneDir = Value("E");
    auto& c = f.s.Chart;
    c.Latitude = 28 + 37 / 60.0;
    c.Longitude = 77 + 13 / 60.0;
    c.ZoneMeridian = 82.5;
    c.LocalSiderealTime = 17.25;
    c.PlanetLong(1) = 23.7;  // ayanamsa
    c.PlanetLong(2) = 260.5; // Sun: tropical 284.2, Capricorn
    c.PlanetLong(8) = 45;    // Moon: Taurus, Rohini pada 2
    c.BhavMadhya(1) = 300;   // Aquarius rising
}

struct Row {
    std::string label, value;
};

std::vector<Row> ReadRows(const RecordingSurface& canvas) {
    std::vector<Row> rows;
    auto texts = canvas.Texts();
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        rows.push_back({texts[i].text, texts[i + 1].text});
    return rows;
}

const std::string C = "\x93", Dash = "\x94", Open = "\xBC", Close = "\xBD", Plus = "\x8F";

} // namespace

TEST(BirthParticularsTest, AllRowsWithTheirLabelsValuesPositionsAndFonts) {
    OutputFixture f;
    PageKeys(f);
    DelhiBirth(f);
    RecordingSurface canvas;
    DrawBirthParticulars(f.s, canvas);

    const SunRiseSet sun = GetSunRiseSet(f.s.Birth, f.s.Chart);
    ASSERT_TRUE(sun.RisesAndSets());
    const double localTime = 10.5 + (77 + 13 / 60.0 - 82.5) / 15;
    auto hms = [](double h, double wrap = 24) { return FormatHourMinSec(Value(h), Value(wrap)); };

    const std::vector<Row> want = {
        {"Name", "Asha"},
        {"Sex", "Female"},
        {"DOB", "05" + Dash + "01" + Dash + "1990 " + Open + "_Fri" + Close},
        {"TOB", "10" + C + "30" + C + "00 " + Open + "ISHTAKALA " +
                    hms((localTime - sun.Hours(1)) * 2.5, 60) + " Ghati" + Close},
        {"Place", "Delhi"},
        {"Latitude", "028" + C + "37 North"},
        {"Longitude", "077" + C + "13 East"},
        {"Time Zone", "India"},
        {"StdLongitude", "082" + C + "30 East"},
        {"LTC", Dash + "00" + C + "21" + C + "08"},
        {"WTC", Plus + "00" + C + "00" + C + "00"},
        {"Local Time", "10" + C + "08" + C + "52"},
        {"Siderial Time", "17" + C + "15" + C + "00"},
        {"Ayanamsa " + Open + "NCLAHIRI" + Close, "23" + C + "42" + C + "00"},
        {"Sun Rise (Local)", hms(sun.Hours(1))},
        {"Sun Set (Local)", hms(sun.Hours(2))},
        {"_AAYAN", "_UTTAR"},
        {"_GOOL", "_DAKSHIN"},
        {"_RITU", "_SHISHIR"},
        {"Tithi", "_Trayodashi"},
        {"Paksh", "_Shukla"},
        {"Shalivan Shak Samvat", "1911" + Dash + "1912"},
        {"Vikram Samvat", "2046" + Dash + "2047"},
        {"Lagna-Lagna Lord", "_Kumbh" + Dash + "_SANI"},
        {"Rashi", "_Vrisha"},
        {"Rashi Lord", "_SHUKRA"},
        {"Sun Sign", "_Makar"},
        {"Nakshatra", "_Rohini"},
        {"NakshatraLord", "_CHANDRA"},
        {"_CHARAN", "2"},
        {"Yog", "_Subha"},
        {"_VARNA", "_VAISHYA"},
        {"_HANSAK", "_BHOOMI"},
        {"_VASHYA", "_CHATUSHPAD"},
        {"_YONI", "_SARP"},
        {"_GANA", "_MANUSHYA"},
        {"_NADI", "_ANTYA"},
        {"_VARG", "_MRIG"},
        {"_YUNJA", "_PURVA"},
        {"_AKSHAR", "RL42"},
        {"Bhogya " + Open + "vims" + Close, "Chandra 6 Years 3 _Month 0 DAYS"},
    };
    auto rows = ReadRows(canvas);
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i].label, want[i].label) << "row " << i;
        EXPECT_EQ(rows[i].value, want[i].value) << "row " << i;
    }
    EXPECT_TRUE(f.prompt.Messages.empty()) << f.prompt.Messages.front();

    // Positions: labels 800 and values 5800 right of the margin, 290 apart, 58 more after rows 5 and 16.
    auto texts = canvas.Texts();
    double y = 1008;
    for (int i = 0; i <= 40; ++i) {
        const auto& label = texts[static_cast<std::size_t>(2 * i)];
        const auto& value = texts[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(label.x, 1440 + 800) << i;
        EXPECT_EQ(value.x, 1440 + 5800) << i;
        EXPECT_EQ(label.y, y) << i;
        EXPECT_EQ(value.y, y) << i;
        bool english = i == 0 || i == 4 || i == 7;
        EXPECT_EQ(value.font, english ? "Arial" : "Sulekh") << i;
        EXPECT_EQ(value.size, english ? 10 : 14) << i;
        EXPECT_EQ(label.font, "Sulekh") << i;
        y += 290;
        if (i == 5 || i == 16) y += 58;
    }
}

TEST(BirthParticularsTest, CalendarAndCorrectionRowsFollowTheirRules) {
    struct Case {
        const char* name;
        std::function<void(ReportSession&)> set;
        int row;
        std::string value;
    };
    const std::vector<Case> cases = {
        // An exact new moon is the dark end of the month, not full moon.
        {"new moon", [](ReportSession& s) { s.Chart.PlanetLong(8) = s.Chart.PlanetLong(2); }, 19,
         "_Amavasya"},
        {"new moon paksha", [](ReportSession& s) { s.Chart.PlanetLong(8) = s.Chart.PlanetLong(2); }, 20,
         "_Krishna"},
        {"full moon", [](ReportSession& s) { s.Chart.PlanetLong(8) = s.Chart.PlanetLong(2) - 180; }, 19,
         "_Purnima"},
        {"minus half an hour",
         [](ReportSession& s) {
             s.WarTimeCorr(0) = Value(-1.0 * 0);
             s.WarTimeCorr(1) = Value("30");
             s.WarTimeCorr(2) = Value(0);
         },
         10, Dash + "00" + C + "30" + C + "00"},
        {"minus an hour and a half",
         [](ReportSession& s) {
             s.WarTimeCorr(0) = Value(-1);
             s.WarTimeCorr(1) = Value("30");
         },
         10, Dash + "01" + C + "30" + C + "00"},
        {"small n latitude is north", [](ReportSession& s) { s.Birth.LatDir = "n"; }, 5,
         "028" + C + "37 North"},
        {"S latitude is south", [](ReportSession& s) { s.Birth.LatDir = "S"; }, 5, "028" + C + "37 South"},
        {"small e longitude is east", [](ReportSession& s) { s.Birth.LonDir = "e"; }, 6,
         "077" + C + "13 East"},
        {"W longitude is west", [](ReportSession& s) { s.Birth.LonDir = "W"; }, 6, "077" + C + "13 West"},
        {"zone on the meridian", [](ReportSession& s) { s.Chart.Longitude = s.Chart.ZoneMeridian; }, 9,
         Plus + "00" + C + "00" + C + "00"},
        {"K.P.", [](ReportSession& s) { s.AyanamsaIndex = 1; }, 13, "23" + C + "42" + C + "00"},
        {"Sun past 360 is Aries", [](ReportSession& s) { s.Chart.PlanetLong(2) = 359; }, 26, "_Mesh"},
        // The era years are whole, four digits at least, past 9999 too.
        {"Shak Samvat of 100", [](ReportSession& s) { s.Birth.Year = 100; }, 21, "0021" + Dash + "0022"},
        {"Vikram Samvat of 100", [](ReportSession& s) { s.Birth.Year = 100; }, 22, "0156" + Dash + "0157"},
        {"Shak Samvat of 9999", [](ReportSession& s) { s.Birth.Year = 9999; }, 21, "9920" + Dash + "9921"},
        {"Vikram Samvat of 9999", [](ReportSession& s) { s.Birth.Year = 9999; }, 22,
         "10055" + Dash + "10056"},
    };
    for (const auto& c : cases) {
        OutputFixture f;
        PageKeys(f);
        f.KeysAsTexts({"_Mesh", "_Pratipada"});
        DelhiBirth(f);
        c.set(f.s);
        RecordingSurface canvas;
        DrawBirthParticulars(f.s, canvas);
        auto rows = ReadRows(canvas);
        EXPECT_EQ(rows[static_cast<std::size_t>(c.row)].value, c.value) << c.name;
    }
}

TEST(BirthParticularsTest, WhereTheSunNeitherRisesNorSetsTheSunRowsShowADash) {
    OutputFixture f;
    PageKeys(f);
    DelhiBirth(f);
    f.s.Chart.Latitude = 80; // January: the polar night
    ASSERT_FALSE(GetSunRiseSet(f.s.Birth, f.s.Chart).RisesAndSets());
    RecordingSurface canvas;
    DrawBirthParticulars(f.s, canvas);
    auto rows = ReadRows(canvas);
    EXPECT_EQ(rows[3].value, "10" + C + "30" + C + "00 " + Open + "ISHTAKALA " + Dash + " Ghati" + Close);
    EXPECT_EQ(rows[14].value, Dash);
    EXPECT_EQ(rows[15].value, Dash);
}

// A birth record holding no day of the calendar gives no page.
TEST(BirthParticularsTest, ABirthDateOutsideTheCalendarIsRefused) {
    OutputFixture f;
    PageKeys(f);
    DelhiBirth(f);
    for (const auto& [day, month] : {std::pair{30, 2}, std::pair{0, 1}, std::pair{5, 13}}) {
        f.s.Birth.Day = static_cast<Int16>(day);
        f.s.Birth.Month = static_cast<Int16>(month);
        RecordingSurface canvas;
        try {
            DrawBirthParticulars(f.s, canvas);
            ADD_FAILURE() << day << "-" << month << " was drawn";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Invalid Date");
        }
    }
}

// A name, place or zone too long for the space right of the value column is
// set smaller so that it ends at the right margin; a short one keeps its size.
TEST(BirthParticularsTest, LongNamesArePrintedSmallerToStayInsideTheMargin) {
    const std::string longName(40, 'N');
    for (const std::string& name : {std::string("Asha"), longName}) {
        OutputFixture f;
        PageKeys(f);
        DelhiBirth(f);
        f.s.Print.PageWidth = 11600;
        f.s.Birth.Name = name;
        RecordingSurface canvas;
        DrawBirthParticulars(f.s, canvas);
        const auto& op = canvas.FindText(name);
        const double right = op.x + op.size * RecordingSurface::CharWidthPerPoint * name.size();
        EXPECT_LE(right, 11600 - 1440 + 1) << name;
        if (name == longName)
            EXPECT_LT(op.size, 10);
        else
            EXPECT_EQ(op.size, 10);
        EXPECT_EQ(canvas.FontSize(), 14); // the body size is back for the next cell
    }
}

// A name pasted with its line breaks prints its lines apart, by a space, in
// the page heading and in the Name row alike; so does a place.
TEST(BirthParticularsTest, ALineBreakInANamePrintsAsASpace) {
    for (const std::string brk : {"\n", "\r\n", "\r"}) {
        OutputFixture f;
        PageKeys(f);
        DelhiBirth(f);
        f.s.Print.PageWidth = 11600;
        f.s.Birth.Name = "First Line" + brk + "Second Line";
        f.s.Birth.PlaceName = "New" + brk + "Delhi";
        RecordingSurface canvas;
        DrawPageFrame(f.s, canvas, false);
        DrawBirthParticulars(f.s, canvas);
        int names = 0;
        for (const auto& op : canvas.Texts()) {
            EXPECT_EQ(op.text.find_first_of("\r\n"), std::string::npos) << op.text;
            names += op.text == "First Line Second Line";
        }
        EXPECT_EQ(names, 2) << "heading and Name row";
        EXPECT_TRUE(canvas.HasText("New Delhi"));
    }
}
