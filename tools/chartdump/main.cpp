// chartdump: computes the chart of every birth line read from standard input
// and writes it as one JSON object per line.
//
// Input, fields separated by blanks:
//   DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR
// LAT, LON and ZONE are coordinate texts such as 28N37 77E13 82E30; AYAN is
// 0 (Lahiri), 1 (K.P.) or 2 (B.V. Raman); TRUENODE 1 (true node) or 0 (mean);
// CLOCKCORR the hours to add to the clock to reach the zone's standard time.
// Blank lines and lines starting with # are skipped.
//
// A bad line is reported on standard error with its number and skipped; the
// remaining lines are still computed, and the exit status is then 1.
#include "common/Checked.h"
#include "common/Error.h"
#include "engine/Horoscope.h"
#include "engine/Panchang.h"
#include "engine/TextFunctions.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace tormuna {
namespace {

// There is no dictionary file in the tool; the chart does not need one.
class NoTextTables : public ChartTextTables {
public:
    void SelectCalcIndexes() override {}
};

class BadLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

long WholeField(const std::string& text, const char* name, long lo, long hi) {
    long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end)
        throw BadLine(std::string(name) + " \"" + text + "\" is not a whole number");
    if (v < lo || v > hi) {
        throw BadLine(std::string(name) + " " + text + " is outside " + std::to_string(lo) + ".." +
                      std::to_string(hi));
    }
    return v;
}

double NumberField(const std::string& text, const char* name) {
    double v = 0;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < -24 || v > 24) {
        throw BadLine(std::string(name) + " \"" + text + "\" is not a number of hours");
    }
    return v;
}

struct Coordinate {
    double Deg = 0;
    double Min = 0;
    std::string Dir;
};

// Digits, one of the two letters, digits: nothing else reads as meant.
Coordinate CoordinateField(const std::string& text, const char* name, char plus, char minus, double maxDeg) {
    const auto letter = text.find_first_not_of("0123456789");
    if (letter == 0 || letter == std::string::npos || (text[letter] != plus && text[letter] != minus) ||
        text.find_first_not_of("0123456789", letter + 1) != std::string::npos) {
        throw BadLine(std::string(name) + " \"" + text + "\" is not a coordinate such as 28" + plus + "37");
    }
    Value deg, min, dir;
    ParseDegMinDir(text, deg, min, dir);
    Coordinate c{deg.Num(), min.Num(), dir.Text()};
    if (c.Min >= 60 || c.Deg + c.Min / 60 > maxDeg) {
        throw BadLine(std::string(name) + " \"" + text + "\" is out of range");
    }
    return c;
}

int DaysInMonth(long month, long year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

void FillSession(Session& s, const std::vector<std::string>& f) {
    if (f.size() != 12) {
        throw BadLine(
            "expected 12 fields (DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR), found " +
            std::to_string(f.size()));
    }
    BirthRecord& b = s.Birth;
    b.Year = static_cast<Int32>(WholeField(f[2], "year", 1, 9999));
    b.Month = static_cast<Int16>(WholeField(f[1], "month", 1, 12));
    b.Day = static_cast<Int16>(WholeField(f[0], "day", 1, DaysInMonth(b.Month, b.Year)));
    b.Hour = static_cast<Int16>(WholeField(f[3], "hour", 0, 23));
    b.Minute = static_cast<Int16>(WholeField(f[4], "minute", 0, 59));
    b.Second = static_cast<Int16>(WholeField(f[5], "second", 0, 59));

    const Coordinate lat = CoordinateField(f[6], "latitude", 'N', 'S', 90);
    b.LatDeg = static_cast<Int16>(lat.Deg);
    b.LatMin = static_cast<Int16>(lat.Min);
    b.LatDir = lat.Dir;
    const Coordinate lon = CoordinateField(f[7], "longitude", 'E', 'W', 180);
    b.LonDeg = static_cast<Int16>(lon.Deg);
    b.LonMin = static_cast<Int16>(lon.Min);
    b.LonDir = lon.Dir;
    const Coordinate zone = CoordinateField(f[8], "zone", 'E', 'W', 180);
    b.ZoneDeg = zone.Deg;
    b.ZoneMin = zone.Min;
    b.ZoneDir = zone.Dir;
    const double meridian = (zone.Deg + zone.Min / 60) * (zone.Dir == "E" ? 1 : -1);
    b.ZoneMeridianDeg = meridian;
    b.ZoneHours = meridian / 15;

    s.AyanamsaIndex = static_cast<Int16>(WholeField(f[9], "ayanamsa", 0, 2));
    s.TrueRahu = WholeField(f[10], "true node", 0, 1) == 1;
    b.ClockCorrection = NumberField(f[11], "clock correction");
}

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", Finite(v, "output"));
    return buf;
}

template <typename Get> std::string List(int from, int to, Get get) {
    std::string out = "[";
    for (int i = from; i <= to; ++i) {
        if (i > from) out += ',';
        out += get(i);
    }
    return out + "]";
}

const char* SunStateName(SunDay d) {
    switch (d) {
    case SunDay::AlwaysUp:
        return "AlwaysUp";
    case SunDay::AlwaysDown:
        return "AlwaysDown";
    case SunDay::RisesAndSets:
        break;
    }
    return "RisesAndSets";
}

std::string ChartJson(Session& s) {
    CalcHoroscope(s);
    const SunRiseSet sun = GetSunRiseSet(s);
    const Panchang p = GetPanchang(s);
    const ChartState& c = s.Chart;

    std::string j = "{";
    j += "\"T\":" + Num(c.JulianCenturies);
    j += ",\"DayFraction\":" + Num(c.DayFraction);
    j += ",\"PlanetLong\":" +
         List(0, 26, [&](int i) { return i == 0 || i == 14 ? std::string("null") : Num(c.PlanetLong(i)); });
    j += ",\"BhavMadhya\":" +
         List(0, 12, [&](int i) { return i == 0 ? std::string("null") : Num(c.BhavMadhya(i)); });
    j += ",\"BhavSandhi\":" +
         List(0, 12, [&](int i) { return i == 0 ? std::string("null") : Num(c.BhavSandhi(i)); });
    j += ",\"LocalSiderealTime\":" + Num(c.LocalSiderealTime);
    j += ",\"Obliquity\":" + Num(c.Obliquity);
    j += ",\"VargaSign\":" + List(0, 13, [&](int row) {
             return List(0, 7, [&](int chart) { return std::to_string(c.VargaSign(row, chart)); });
         });
    j += ",\"SunRiseSet\":" + List(0, 4, [&](int i) {
             return i == 0 || sun.RisesAndSets() ? Num(sun.Hours(i)) : std::string("null");
         });
    j += ",\"SunState\":\"" + std::string(SunStateName(sun.State)) + "\"";
    j += ",\"Panchang\":[" + std::to_string(p.Tithi) + "," + std::to_string(p.Pada) + "," +
         std::to_string(p.Nakshatra) + "," + std::to_string(p.Yoga) + "," + std::to_string(p.MoonSign) + "]";
    return j + "}";
}

} // namespace
} // namespace tormuna

int main() {
    using namespace tormuna;
    NoTextTables tables;
    std::string line;
    long lineNo = 0;
    int status = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> fields;
        for (std::string f; in >> f;)
            fields.push_back(f);
        if (fields.empty() || fields[0].starts_with('#')) continue;
        try {
            Session s;
            s.TextTables = &tables;
            FillSession(s, fields);
            const std::string json = ChartJson(s);
            std::cout << json << '\n';
        } catch (const std::exception& e) {
            std::cerr << "chartdump: line " << lineNo << ": " << e.what() << '\n';
            status = 1;
        }
    }
    std::cout.flush();
    return status;
}
