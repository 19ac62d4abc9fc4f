#pragma once
// CoordinateText, the form in which latitudes, longitudes and zone meridians
// are stored, typed and passed to the tools: degree digits, a direction letter
// and minute digits, such as 28N37 (28 degrees 37 minutes north) or 82E30.
#include "common/Value.h"

#include <optional>
#include <string>

namespace tormuna {

// Splits a coordinate text such as 28N37 into degrees, minutes and the
// direction letter, whatever the text holds: every character that is no digit
// is taken as the letter. A single minute digit counts as tens of minutes.
void ParseDegMinDir(const Value& text, Value& deg, Value& min, Value& dir);

enum class CoordinateKind { Latitude, Longitude, ZoneMeridian };

// Why a text is refused: it has not the form of a coordinate of its kind, or
// it has the form but an angle or minutes out of range.
enum class CoordinateFault { None, Form, Range };

// A coordinate text that reads as meant.
class CoordinateText {
public:
    // The text when it is degree digits, one direction letter of its kind in
    // either case and minute digits (one digit counts as tens, as
    // ParseDegMinDir reads it), with minutes below 60 and the angle in range:
    // a latitude up to 90 N or S, a longitude up to 180 E or W, a zone meridian
    // from 180 W to 210 E (clocks from UTC-12 to UTC+14). Nothing otherwise,
    // with the reason in fault when one is asked for.
    static std::optional<CoordinateText> Read(const std::string& text, CoordinateKind kind,
                                              CoordinateFault* fault = nullptr);

    // The text as it was read, its letter in capitals: the form to store.
    const std::string& Text() const { return text_; }
    int Deg() const { return deg_; }
    int Min() const { return min_; }
    // 'N' or 'S', 'E' or 'W'.
    char Dir() const { return dir_; }
    // The angle in degrees, north and east positive.
    double Degrees() const;

private:
    CoordinateText() = default;
    std::string text_;
    int deg_ = 0;
    int min_ = 0;
    char dir_ = 0;
};

// The text of a coordinate typed into degree, letter and minute boxes, in the
// form to store: minutes always in two digits (5 is 05, an empty box 00), since
// a lone minute digit reads back as tens of minutes.
std::string JoinCoordinate(const std::string& deg, const std::string& letter, const std::string& min);

// What CoordinateText::Read accepts, in words for a message.
std::string CoordinateForm(CoordinateKind kind);

} // namespace tormuna
