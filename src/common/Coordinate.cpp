/*
 * Splits and checks the degree-letter-minute coordinate text. ParseDegMinDir splits any text into
 * parts without checking it. CoordinateText::Read accepts only the exact form and range of a kind
 * and stores the text with its letter in capitals. Both pad a single minute digit with a zero
 * after it, so they read the same text alike. JoinCoordinate pads on the left instead, so a typed
 * 5 minutes is not read back as 50.
 */
#include "common/Coordinate.h"

#include "common/Error.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace tormuna {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Throws when from_chars refuses the digits, for example an empty run, or when the number does not
// fit a double.
double DigitsValue(const std::string& digits) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(v)) {
        throw Error("Overflow: the number " + digits + " is too large");
    }
    return v;
}

// The value of a run of digits, or -1 when it has more than most significant
// digits (leading zeros do not count), so that no length of text overflows.
int SmallNumber(const std::string& digits, std::size_t most) {
    // Examples: SmallNumber("0045", 2) is 45, SmallNumber("123", 2) is -1 and "000" is 0.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    if (digits.size() - first > most) return -1;
    int v = 0;
    for (std::size_t i = first; i < digits.size(); ++i)
        v = v * 10 + (digits[i] - '0');
    return v;
}

} // namespace

void ParseDegMinDir(const Value& text, Value& deg, Value& min, Value& dir) {
    std::string digits;
    for (char ch : text.Text()) {
        if (IsDigit(ch)) {
            digits += ch;
        } else {
            // Every other character is taken as the direction letter.
            dir = std::string(1, ch);
            // Each letter sets deg from the digits before it and starts the minutes afresh, so
            // with several letters the last one wins. With no letter, deg and dir keep their
            // values and every digit goes to min.
            deg = digits.empty() ? 0.0 : DigitsValue(digits);
            digits.clear();
        }
    }
    // One minute digit is tens of minutes: 28N3 is 28 degrees 30 minutes.
    if (digits.size() < 2) digits += '0';
    min = DigitsValue(digits);
}

std::optional<CoordinateText> CoordinateText::Read(const std::string& text, CoordinateKind kind,
                                                   CoordinateFault* fault) {
    const auto refuse = [fault](CoordinateFault why) {
        if (fault) *fault = why;
        return std::nullopt;
    };
    std::size_t letter = 0;
    while (letter < text.size() && IsDigit(text[letter]))
        ++letter;
    // Needs at least one degree digit and a letter: "N30" and "2830" are Form faults, while "28N"
    // is read as 0 minutes.
    if (letter == 0 || letter == text.size()) return refuse(CoordinateFault::Form);
    for (std::size_t i = letter + 1; i < text.size(); ++i)
        if (!IsDigit(text[i])) return refuse(CoordinateFault::Form);
    const char dir = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter])));
    const char plus = kind == CoordinateKind::Latitude ? 'N' : 'E';
    const char minus = kind == CoordinateKind::Latitude ? 'S' : 'W';
    if (dir != plus && dir != minus) return refuse(CoordinateFault::Form);

    std::string minutes = text.substr(letter + 1);
    if (minutes.size() < 2) minutes += '0';
    // At most three degree digits and two minute digits are allowed, leading zeros aside. More
    // digits give -1 and so a Range fault rather than an overflow.
    const int deg = SmallNumber(text.substr(0, letter), 3);
    const int min = SmallNumber(minutes, 2);
    double limit = 90;
    if (kind == CoordinateKind::Longitude) limit = 180;
    // Example: zone "82e30" is 82 degrees 30 minutes, 82.5 is within 210, and it is stored as
    // "82E30". "90N01" is 90.017, above 90, and is refused for Range.
    if (kind == CoordinateKind::ZoneMeridian) limit = dir == 'E' ? 210 : 180;
    if (deg < 0 || min < 0 || min >= 60 || deg + min / 60.0 > limit) return refuse(CoordinateFault::Range);

    CoordinateText c;
    c.text_ = text;
    c.text_[letter] = dir;
    c.deg_ = deg;
    c.min_ = min;
    c.dir_ = dir;
    if (fault) *fault = CoordinateFault::None;
    return c;
}

double CoordinateText::Degrees() const {
    const double deg = deg_, min = min_;
    // "28S30" gives -(28 + 30/60) = -28.5.
    return (deg + min / 60) * (dir_ == 'N' || dir_ == 'E' ? 1 : -1);
}

std::string JoinCoordinate(const std::string& deg, const std::string& letter, const std::string& min) {
    // Examples: "5" becomes "05", "" becomes "00", and longer minutes are kept as given.
    const std::string pad = min.size() < 2 ? std::string(2 - min.size(), '0') : std::string();
    return deg + letter + pad + min;
}

std::string CoordinateForm(CoordinateKind kind) {
    switch (kind) {
    case CoordinateKind::Latitude:
        return "degrees 0 to 90, minutes 00 to 59 and the letter N or S, for example 28 37 N";
    case CoordinateKind::Longitude:
        return "degrees 0 to 180, minutes 00 to 59 and the letter E or W, for example 77 13 E";
    case CoordinateKind::ZoneMeridian:
        // Drops out of the switch to the zone meridian's text below.
        break;
    }
    return "degrees and minutes from 180 00 W to 210 00 E (minutes 00 to 59), for example 82 30 E";
}

} // namespace tormuna
