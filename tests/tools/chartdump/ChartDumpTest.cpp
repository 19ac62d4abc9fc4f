// Runs the chartdump program on birth lines and reads its JSON back.
#include "engine/Horoscope.h"
#include "engine/Panchang.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tormuna {
namespace {

namespace fs = std::filesystem;

struct DumpResult {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

DumpResult RunChartDump(const std::string& input) {
    const fs::path dir = fs::temp_directory_path() / ("chartdump-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << input;
    const std::string cmd = std::string("'") + CHARTDUMP_PATH + "' < '" + (dir / "in.txt").string() +
                            "' > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() +
                            "'";
    const int status = std::system(cmd.c_str());
    DumpResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream out(ReadFile(dir / "out.txt"));
    for (std::string line; std::getline(out, line);)
        r.lines.push_back(line);
    r.errors = ReadFile(dir / "err.txt");
    fs::remove_all(dir);
    return r;
}

QJsonObject Parse(const std::string& line) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &err);
    EXPECT_EQ(err.error, QJsonParseError::NoError) << line;
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

// The same birth as the first input line, computed in process.
ChartData DelhiChart() {
    ChartData s;
    BirthRecord& b = s.Birth;
    b.Day = 15;
    b.Month = 8;
    b.Year = 1947;
    b.Hour = 0;
    b.Minute = 0;
    b.Second = 0;
    b.LatDeg = 28;
    b.LatMin = 37;
    b.LatDir = "N";
    b.LonDeg = 77;
    b.LonMin = 13;
    b.LonDir = "E";
    b.ZoneMeridianDeg = 82.5;
    b.ZoneHours = 5.5;
    b.ClockCorrection = -1;
    s.AyanamsaIndex = AyanamsaKP;
    s.TrueRahu = false;
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    return s;
}

TEST(ChartDump, WritesTheWholeChartAtFullPrecision) {
    const DumpResult r = RunChartDump("# comment\n\n15 8 1947 0 0 0 28N37 77E13 82E30 1 0 -1\n"
                                      "21 6 2010 12 0 0 70N0 20E0 15E0 2 1 0\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.errors, "");

    const QJsonObject o = Parse(r.lines[0]);
    ChartData s = DelhiChart();
    const ChartState& c = s.Chart;
    EXPECT_EQ(o["T"].toDouble(), c.JulianCenturies);
    EXPECT_EQ(o["DayFraction"].toDouble(), c.DayFraction);
    EXPECT_EQ(o["LocalSiderealTime"].toDouble(), c.LocalSiderealTime);
    EXPECT_EQ(o["Obliquity"].toDouble(), c.Obliquity);

    const QJsonArray planets = o["PlanetLong"].toArray();
    ASSERT_EQ(planets.size(), 27);
    for (int i = 0; i <= 26; ++i) {
        if (i == 0 || i == 14) {
            EXPECT_TRUE(planets[i].isNull()) << i;
        } else {
            EXPECT_EQ(planets[i].toDouble(), c.PlanetLong(i)) << i; // bit for bit
        }
    }
    for (const char* key : {"BhavMadhya", "BhavSandhi"}) {
        const QJsonArray houses = o[key].toArray();
        ASSERT_EQ(houses.size(), 13) << key;
        EXPECT_TRUE(houses[0].isNull()) << key;
        for (int h = 1; h <= 12; ++h) {
            const double expected = std::string(key) == "BhavMadhya" ? c.BhavMadhya(h) : c.BhavSandhi(h);
            EXPECT_EQ(houses[h].toDouble(), expected) << key << " " << h;
        }
    }
    const QJsonArray varga = o["VargaSign"].toArray();
    ASSERT_EQ(varga.size(), 14);
    for (int p = 0; p <= 13; ++p) {
        const QJsonArray row = varga[p].toArray();
        ASSERT_EQ(row.size(), 8);
        for (int chart = 0; chart <= 7; ++chart)
            EXPECT_EQ(row[chart].toInt(), c.VargaSign(p, chart));
    }

    const SunRiseSet sun = GetSunRiseSet(s.Birth, s.Chart);
    const QJsonArray sunTimes = o["SunRiseSet"].toArray();
    ASSERT_EQ(sunTimes.size(), 5);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(sunTimes[i].toDouble(), sun.Hours(i)) << i;
    EXPECT_EQ(o["SunState"].toString(), "RisesAndSets");

    const Panchang p = GetPanchang(s.Chart);
    const QJsonArray panchang = o["Panchang"].toArray();
    ASSERT_EQ(panchang.size(), 5);
    EXPECT_EQ(panchang[0].toInt(), p.Tithi);
    EXPECT_EQ(panchang[1].toInt(), p.Pada);
    EXPECT_EQ(panchang[2].toInt(), p.Nakshatra);
    EXPECT_EQ(panchang[3].toInt(), p.Yoga);
    EXPECT_EQ(panchang[4].toInt(), p.MoonSign);

    // Midsummer north of the polar circle: no sunrise, no sunset.
    const QJsonObject polar = Parse(r.lines[1]);
    EXPECT_EQ(polar["SunState"].toString(), "AlwaysUp");
    const QJsonArray polarTimes = polar["SunRiseSet"].toArray();
    ASSERT_EQ(polarTimes.size(), 5);
    EXPECT_EQ(polarTimes[0].toDouble(), 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(polarTimes[i].isNull()) << i;
}

TEST(ChartDump, ZoneTextGivesTheZoneMeridian) {
    // Each clock time is 12:00 Universal Time on 1 January 2000 in its zone.
    // Zones east of the date line run past 180E: UTC+12:45, +13 and +14.
    // There the clock shows the next day, so the day fraction is -1.
    struct Case {
        const char* zone;
        const char* clock;
        double dayFraction;
    };
    const Case cases[] = {{"82E30", "1 1 2000 17 30 0", 0}, {"75W0", "1 1 2000 7 0 0", 0},
                          {"5E30", "1 1 2000 12 22 0", 0},  {"0E0", "1 1 2000 12 0 0", 0},
                          {"180W0", "1 1 2000 0 0 0", 0},   {"191E15", "2 1 2000 0 45 0", -1},
                          {"195E00", "2 1 2000 1 0 0", -1}, {"210E00", "2 1 2000 2 0 0", -1}};
    for (const auto& c : cases) {
        const DumpResult r = RunChartDump(std::string(c.clock) + " 28N37 77E13 " + c.zone + " 0 1 0\n");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.lines.size(), 1u);
        const QJsonObject o = Parse(r.lines[0]);
        EXPECT_NEAR(o["DayFraction"].toDouble(), c.dayFraction, 1e-15) << c.zone;
        EXPECT_NEAR(o["T"].toDouble(), 1, 1e-15) << c.zone;
    }
}

// The birth line reads its coordinates as the places windows do: small
// letters and leading zeros give the same chart as the plain form.
TEST(ChartDump, CoordinatesReadAsTheWindowsReadThem) {
    const DumpResult plain = RunChartDump("1 1 2000 12 0 0 28N37 77E13 82E30 0 1 0\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    ASSERT_EQ(plain.lines.size(), 1u);
    for (const char* coordinates : {"28n37 77e13 82e30", "028N37 077E13 082E30", "0028N037 77E13 82E30"}) {
        const DumpResult r = RunChartDump(std::string("1 1 2000 12 0 0 ") + coordinates + " 0 1 0\n");
        ASSERT_EQ(r.exitCode, 0) << coordinates << ": " << r.errors;
        ASSERT_EQ(r.lines.size(), 1u) << coordinates;
        EXPECT_EQ(r.lines[0], plain.lines[0]) << coordinates;
    }
}

TEST(ChartDump, ReportsBadLinesAndGoesOn) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"1 1 2000 12 0 0 28N37 77E13 82E30 0 1", "expected 12 fields"},
        {"30 2 2000 12 0 0 28N37 77E13 82E30 0 1 0", "day 30 is outside 1..29"},
        {"1 13 2000 12 0 0 28N37 77E13 82E30 0 1 0", "month 13"},
        {"1 1 2000 24 0 0 28N37 77E13 82E30 0 1 0", "hour 24"},
        {"1 1 2000 12 0 0 28E37 77E13 82E30 0 1 0", "latitude \"28E37\""},
        {"1 1 2000 12 0 0 28N37 77 82E30 0 1 0", "longitude \"77\""},
        {"1 1 2000 12 0 0 28N37 77E13 82E3x 0 1 0", "zone \"82E3x\""},
        {"1 1 2000 12 0 0 95N0 77E13 82E30 0 1 0", "latitude \"95N0\" is out of range"},
        {"1 1 2000 12 0 0 28N37 181E0 82E30 0 1 0", "longitude \"181E0\" is out of range"},
        {"1 1 2000 12 0 0 28N37 77E13 210E01 0 1 0", "zone \"210E01\" is out of range"},
        {"1 1 2000 12 0 0 28N37 77E13 180W01 0 1 0", "zone \"180W01\" is out of range"},
        {"1 1 2000 12 0 0 28N37 77E13 82E30 3 1 0", "ayanamsa 3"},
        {"1 1 2000 12 0 0 28N37 77E13 82E30 0 2 0", "true node 2"},
        {"1 1 2000 12 0 0 28N37 77E13 82E30 0 1 one", "clock correction \"one\""},
        {"1 1 2000 12 0 0 28N37 77E13 82E30 0 1 nan", "clock correction \"nan\""},
    };
    for (const auto& c : cases) {
        const DumpResult r =
            RunChartDump(std::string(c.line) + "\n1 1 2000 12 0 0 28N37 77E13 82E30 0 1 0\n");
        EXPECT_EQ(r.exitCode, 1) << c.line;
        EXPECT_NE(r.errors.find("line 1: "), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        ASSERT_EQ(r.lines.size(), 1u) << c.line; // the good line after it is still computed
        EXPECT_TRUE(Parse(r.lines[0]).contains("PlanetLong"));
    }
}

} // namespace
} // namespace tormuna
