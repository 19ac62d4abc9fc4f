/*
 * Turns numbers into the zero-filled texts of degrees, hours, minutes and seconds. Each whole part
 * is taken by flooring a scaled value minus the parts already taken, the seconds are rounded half
 * up, and a count that reaches 60 is carried into the next part. PadZeros then gives each part its
 * width.
 */
#include "engine/TextFunctions.h"

#include "common/Checked.h"

#include <cmath>
#include <cstdint>

namespace tormuna {

std::string PadZeros(const Value& value, const Value& width) {
    // The width is floored first, so a width of 2.9 pads to 2 characters.
    const long w = CheckedNarrow<long>(std::floor(width.Num()), "width");
    if (w < 0) throw Error("Invalid procedure call: negative width " + std::to_string(w));
    const std::string t = value.Text();
    const auto n = static_cast<long>(t.size());
    // A short text is filled on the left and a long one is cut, so "7" at width 2 gives "07" and
    // "123" gives "12".
    if (n < w) return std::string(static_cast<std::size_t>(w - n), '0') + t;
    return t.substr(0, static_cast<std::size_t>(w));
}

std::string FormatDegMinSec(double lon, const std::string& colon) {
    // Lon = 45.5 gives s = 1, d = 15, m = 30, c = 0, which reads 15:30:00 within the second sign.
    const double s = CheckedNarrow<std::int32_t>(std::floor(lon / 30), "sign of a longitude");
    double d = std::floor(lon - 30 * s);
    double m = std::floor(60 * lon - 1800 * s - 60 * d);
    double c = std::floor(3600 * lon - 108000 * s - 3600 * d - 60 * m + 0.5);
    // Lon = 59.99999 rounds to c = 60, which carries to m = 60 and then to d = 30; d then becomes
    // 0, so the text is 00:00:00 of the next sign.
    if (c == 60) {
        c = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        d += 1;
    }
    if (d == 30) d = 0;
    return PadZeros(d, 2) + colon + PadZeros(m, 2) + colon + PadZeros(c, 2);
}

std::string FormatHourMinSec(const Value& hours, const Value& wrap, const std::string& colon) {
    const double x = hours.Num();
    const double range = wrap.IsEmpty() ? 24 : wrap.Num();
    // The negated test also refuses a NaN range.
    if (!(range > 0)) throw Error("Invalid procedure call: the range of hours must be positive");
    double h = CheckedNarrow<std::int32_t>(std::floor(x), "hours");
    double m = std::floor(60 * x - 60 * h);
    double c = std::floor(3600 * x - 3600 * h - 60 * m + 0.5);
    // Rounding up to a whole minute carries, so that no time reads ..:60.
    if (c == 60) {
        c = 0;
        m += 1;
    }
    if (m == 60) {
        m = 0;
        h += 1;
    }
    // Into 0..range; range itself stays as it is.
    if (h > range) h -= range * std::ceil((h - range) / range);
    // With range 24, h = -1 becomes 23.
    if (h < 0) h += range * std::ceil(-h / range);
    return PadZeros(h, 2) + colon + PadZeros(m, 2) + colon + PadZeros(c, 2);
}

} // namespace tormuna
