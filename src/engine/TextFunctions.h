#pragma once
// Number, angle and coordinate texts shared by the pages and the input windows.
#include "common/Value.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tormuna {

// The longest date, time or number text that is read at all: a longer one
// is refused before any pattern sees it, which keeps the matchers' work and
// stack bounded whatever a file or a pasted text holds.
inline constexpr std::size_t MaxFieldText = 64;

// The colon that the Hindi display fonts draw for code 0x93.
inline constexpr const char* DefaultColonGlyph = "\x93";

// The text of value left-filled with "0" to width, or cut to its first width
// characters when longer.
std::string PadZeros(const Value& value, const Value& width);

// Degrees, minutes and seconds within the sign, seconds rounded half up and
// carried through to the next sign.
std::string FormatDegMinSec(double lon, const std::string& colon = DefaultColonGlyph);

// Hours, minutes and seconds; the hours are brought into 0..wrap (24 when
// wrap is empty).
std::string FormatHourMinSec(const Value& hours, const Value& wrap = Value(),
                             const std::string& colon = DefaultColonGlyph);

// Splits a coordinate text such as 28N37 into degrees, minutes and the
// direction letter. A single minute digit counts as tens of minutes.
void ParseDegMinDir(const Value& text, Value& deg, Value& min, Value& dir);

enum class CoordinateKind { Latitude, Longitude, ZoneMeridian };

// A coordinate text that reads as meant: one to three degree digits, one
// direction letter of its kind in either case, at most two minute digits (one
// digit counts as tens, as ParseDegMinDir reads it), minutes below 60, and the
// angle in range: a latitude up to 90 N or S, a longitude up to 180 E or W, a
// zone meridian from 180 W to 210 E (clocks from UTC-12 to UTC+14). Gives the
// text with its letter in capitals, or nothing when the text is refused.
std::optional<std::string> CheckedCoordinate(const std::string& text, CoordinateKind kind);

// What CheckedCoordinate accepts, in words for a message.
std::string CoordinateForm(CoordinateKind kind);

} // namespace tormuna
