#pragma once
// Number and angle texts shared by the pages and the input windows.
#include "common/Value.h"

#include <cstddef>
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

} // namespace tormuna
