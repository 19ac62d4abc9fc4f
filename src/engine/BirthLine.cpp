/*
 * Reads a birth line into a BirthRecord and CalcOptions. SplitBirthLine breaks it into fields, and
 * FillBirthFields checks each field by its position through WholeField, NumberField and
 * CoordinateField, which throw an Error naming the field and its text. Fields are written as they
 * pass, so a fill that throws can leave the earlier fields of the record already changed.
 */
#include "engine/BirthLine.h"

#include "common/Coordinate.h"
#include "common/Dates.h"
#include "common/Error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tormuna {

// Stream extraction treats any run of blanks, tabs or newlines as one separator; a first field
// starting with # drops the whole line, so "#x 1 2" gives no fields.
std::vector<std::string> SplitBirthLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    if (!fields.empty() && fields[0].starts_with('#')) fields.clear();
    return fields;
}

namespace {

// from_chars takes an optional minus but no plus and no blanks, so "+5", " 5" and an empty text
// are not whole numbers. The bounds lo and hi both count as in range.
long WholeField(const std::string& text, const char* name, long lo, long hi) {
    long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw Error(std::string(name) + " \"" + text + "\" is not a whole number");
    // A number too long for any field is out of range too, not "not a number".
    if (ec == std::errc::result_out_of_range || v < lo || v > hi) {
        throw Error(std::string(name) + " " + text + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    }
    return v;
}

// One leading plus is skipped; the general format reads "5.5", "-3" and "2e1" alike, and both -24
// and 24 pass.
double NumberField(const std::string& text, const char* name) {
    double v = 0;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || !std::isfinite(v))
        throw Error(std::string(name) + " \"" + text + "\" is not a number of hours");
    // Too large for a double (1e999) is out of range; too small (1e-999) is 0.
    if (ec == std::errc::result_out_of_range) v = std::strtod(std::string(begin, end).c_str(), nullptr);
    if (!std::isfinite(v) || v < -24 || v > 24)
        throw Error(std::string(name) + " " + text + " is outside -24..24 hours");
    return v;
}

// A coordinate field, read by the rule of every coordinate text.
CoordinateText CoordinateField(const std::string& text, const char* name, CoordinateKind kind) {
    CoordinateFault fault = CoordinateFault::None;
    if (auto c = CoordinateText::Read(text, kind, &fault)) return *c;
    // Only a range fault has its own message; any other failure shows a sample text, with N for a
    // latitude and E for the other kinds.
    if (fault == CoordinateFault::Range) throw Error(std::string(name) + " \"" + text + "\" is out of range");
    throw Error(std::string(name) + " \"" + text + "\" is not a coordinate such as 28" +
                (kind == CoordinateKind::Latitude ? "N" : "E") + "37");
}

} // namespace

void FillBirthFields(BirthRecord& b, CalcOptions& o, const std::vector<std::string>& f, int firstYear,
                     int lastYear) {
    // Extra and missing fields both fail here, before any field of the record is written.
    if (f.size() != 12) {
        throw Error("expected 12 fields (DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR), found " +
                    std::to_string(f.size()));
    }
    // Year and month come before the day so that DaysInMonth can bound it: "29 02 2001" fails as
    // outside 1..28, while "29 02 2000" passes.
    b.Year = static_cast<Int32>(WholeField(f[2], "year", firstYear, lastYear));
    b.Month = static_cast<Int16>(WholeField(f[1], "month", 1, 12));
    b.Day = static_cast<Int16>(WholeField(f[0], "day", 1, DaysInMonth(b.Year, b.Month)));
    b.Hour = static_cast<Int16>(WholeField(f[3], "hour", 0, 23));
    b.Minute = static_cast<Int16>(WholeField(f[4], "minute", 0, 59));
    b.Second = static_cast<Int16>(WholeField(f[5], "second", 0, 59));

    const CoordinateText lat = CoordinateField(f[6], "latitude", CoordinateKind::Latitude);
    b.LatDeg = static_cast<Int16>(lat.Deg());
    b.LatMin = static_cast<Int16>(lat.Min());
    // The direction is kept as a one-letter text, which the record's readers compare with "S" and
    // "W".
    b.LatDir = std::string(1, lat.Dir());
    const CoordinateText lon = CoordinateField(f[7], "longitude", CoordinateKind::Longitude);
    b.LonDeg = static_cast<Int16>(lon.Deg());
    b.LonMin = static_cast<Int16>(lon.Min());
    b.LonDir = std::string(1, lon.Dir());
    // Zones east of the date line keep their meridian past 180E (UTC+14 is 210E).
    const CoordinateText zone = CoordinateField(f[8], "zone", CoordinateKind::ZoneMeridian);
    b.ZoneDeg = static_cast<double>(zone.Deg());
    b.ZoneMin = static_cast<double>(zone.Min());
    b.ZoneDir = std::string(1, zone.Dir());
    b.ZoneMeridianDeg = zone.Degrees();
    // Following the record's east-positive rule, 82E30 is 82.5 degrees and so 5.5 hours.
    b.ZoneHours = zone.Degrees() / 15;

    // Only 0, 1 and 2 are taken here, and only 1 sets the true node; any other digit is an error,
    // not true.
    o.AyanamsaIndex = static_cast<Int16>(WholeField(f[9], "ayanamsa", 0, 2));
    o.TrueRahu = WholeField(f[10], "true node", 0, 1) == 1;
    b.ClockCorrection = NumberField(f[11], "clock correction");
}

} // namespace tormuna
