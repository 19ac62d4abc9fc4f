#include "engine/TextFunctions.h"

#include "common/Checked.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tormuna {

namespace {

double DigitsValue(const std::string& digits) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(v)) {
        throw Error("Overflow: the number " + digits + " is too large");
    }
    return v;
}

} // namespace

std::string PadZeros(const Value& value, const Value& width) {
    const long w = CheckedNarrow<long>(std::floor(width.Num()), "width");
    if (w < 0) throw Error("Invalid procedure call: negative width " + std::to_string(w));
    const std::string t = value.Text();
    const auto n = static_cast<long>(t.size());
    if (n < w) return std::string(static_cast<std::size_t>(w - n), '0') + t;
    return t.substr(0, static_cast<std::size_t>(w));
}

std::string FormatDegMinSec(double lon, const std::string& colon) {
    const double s = CheckedNarrow<std::int32_t>(std::floor(lon / 30), "sign of a longitude");
    double d = std::floor(lon - 30 * s);
    double m = std::floor(60 * lon - 1800 * s - 60 * d);
    double c = std::floor(3600 * lon - 108000 * s - 3600 * d - 60 * m + 0.5);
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
    if (h < 0) h += range * std::ceil(-h / range);
    return PadZeros(h, 2) + colon + PadZeros(m, 2) + colon + PadZeros(c, 2);
}

void ParseDegMinDir(const Value& text, Value& deg, Value& min, Value& dir) {
    std::string digits;
    for (char ch : text.Text()) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else {
            // Every other character is taken as the direction letter.
            dir = std::string(1, ch);
            deg = digits.empty() ? 0.0 : DigitsValue(digits);
            digits.clear();
        }
    }
    // One minute digit is tens of minutes: 28N3 is 28 degrees 30 minutes.
    if (digits.size() < 2) digits += '0';
    min = DigitsValue(digits);
}

std::optional<std::string> CheckedCoordinate(const std::string& text, CoordinateKind kind) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t letter = 0;
    while (letter < text.size() && isDigit(text[letter]))
        ++letter;
    if (letter == 0 || letter > 3 || letter == text.size()) return std::nullopt;
    const std::size_t minuteDigits = text.size() - letter - 1;
    if (minuteDigits > 2) return std::nullopt;
    for (std::size_t i = letter + 1; i < text.size(); ++i)
        if (!isDigit(text[i])) return std::nullopt;

    const char dir = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter])));
    const char plus = kind == CoordinateKind::Latitude ? 'N' : 'E';
    const char minus = kind == CoordinateKind::Latitude ? 'S' : 'W';
    if (dir != plus && dir != minus) return std::nullopt;

    std::string checked = text;
    checked[letter] = dir;
    Value deg, min, d;
    ParseDegMinDir(Value(checked), deg, min, d);
    if (min.Num() >= 60) return std::nullopt;
    const double angle = deg.Num() + min.Num() / 60;
    double limit = 90;
    if (kind == CoordinateKind::Longitude) limit = 180;
    if (kind == CoordinateKind::ZoneMeridian) limit = dir == 'E' ? 210 : 180;
    if (angle > limit) return std::nullopt;
    return checked;
}

std::string CoordinateForm(CoordinateKind kind) {
    switch (kind) {
    case CoordinateKind::Latitude:
        return "degrees 0 to 90, minutes 00 to 59 and the letter N or S, for example 28 37 N";
    case CoordinateKind::Longitude:
        return "degrees 0 to 180, minutes 00 to 59 and the letter E or W, for example 77 13 E";
    case CoordinateKind::ZoneMeridian:
        break;
    }
    return "degrees and minutes from 180 00 W to 210 00 E (minutes 00 to 59), for example 82 30 E";
}

} // namespace tormuna
