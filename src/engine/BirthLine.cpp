#include "engine/BirthLine.h"

#include "common/Error.h"
#include "engine/TextFunctions.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tormuna {

std::vector<std::string> SplitBirthLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    if (!fields.empty() && fields[0].starts_with('#')) fields.clear();
    return fields;
}

namespace {

long WholeField(const std::string& text, const char* name, long lo, long hi) {
    long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end)
        throw Error(std::string(name) + " \"" + text + "\" is not a whole number");
    if (v < lo || v > hi) {
        throw Error(std::string(name) + " " + text + " is outside " + std::to_string(lo) + ".." +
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
        throw Error(std::string(name) + " \"" + text + "\" is not a number of hours");
    }
    return v;
}

struct Coordinate {
    double Deg = 0;
    double Min = 0;
    std::string Dir;
};

// Digits, one of the two letters, digits: nothing else reads as meant.
Coordinate CoordinateField(const std::string& text, const char* name, char plus, char minus, double maxPlus,
                           double maxMinus) {
    const auto letter = text.find_first_not_of("0123456789");
    if (letter == 0 || letter == std::string::npos || (text[letter] != plus && text[letter] != minus) ||
        text.find_first_not_of("0123456789", letter + 1) != std::string::npos) {
        throw Error(std::string(name) + " \"" + text + "\" is not a coordinate such as 28" + plus + "37");
    }
    Value deg, min, dir;
    ParseDegMinDir(text, deg, min, dir);
    Coordinate c{deg.Num(), min.Num(), dir.Text()};
    if (c.Min >= 60 || c.Deg + c.Min / 60 > (text[letter] == plus ? maxPlus : maxMinus)) {
        throw Error(std::string(name) + " \"" + text + "\" is out of range");
    }
    return c;
}

int DaysInMonth(long month, long year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

void FillBirthFields(BirthRecord& b, CalcOptions& o, const std::vector<std::string>& f) {
    if (f.size() != 12) {
        throw Error("expected 12 fields (DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR), found " +
                    std::to_string(f.size()));
    }
    b.Year = static_cast<Int32>(WholeField(f[2], "year", 1, 9999));
    b.Month = static_cast<Int16>(WholeField(f[1], "month", 1, 12));
    b.Day = static_cast<Int16>(WholeField(f[0], "day", 1, DaysInMonth(b.Month, b.Year)));
    b.Hour = static_cast<Int16>(WholeField(f[3], "hour", 0, 23));
    b.Minute = static_cast<Int16>(WholeField(f[4], "minute", 0, 59));
    b.Second = static_cast<Int16>(WholeField(f[5], "second", 0, 59));

    const Coordinate lat = CoordinateField(f[6], "latitude", 'N', 'S', 90, 90);
    b.LatDeg = static_cast<Int16>(lat.Deg);
    b.LatMin = static_cast<Int16>(lat.Min);
    b.LatDir = lat.Dir;
    const Coordinate lon = CoordinateField(f[7], "longitude", 'E', 'W', 180, 180);
    b.LonDeg = static_cast<Int16>(lon.Deg);
    b.LonMin = static_cast<Int16>(lon.Min);
    b.LonDir = lon.Dir;
    // Zones east of the date line keep their meridian past 180E (UTC+14 is 210E).
    const Coordinate zone = CoordinateField(f[8], "zone", 'E', 'W', 210, 180);
    b.ZoneDeg = zone.Deg;
    b.ZoneMin = zone.Min;
    b.ZoneDir = zone.Dir;
    const double meridian = (zone.Deg + zone.Min / 60) * (zone.Dir == "E" ? 1 : -1);
    b.ZoneMeridianDeg = meridian;
    b.ZoneHours = meridian / 15;

    o.AyanamsaIndex = static_cast<Int16>(WholeField(f[9], "ayanamsa", 0, 2));
    o.TrueRahu = WholeField(f[10], "true node", 0, 1) == 1;
    b.ClockCorrection = NumberField(f[11], "clock correction");
}

} // namespace tormuna
