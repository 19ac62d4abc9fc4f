#pragma once
// The fixed Hindi sentences of the judgements, as the codes of the Hindi
// display fonts. Kept byte for byte: pages print them in the text font.
#include <string>

namespace tormuna::hindi {

// The Hindi font's parentheses around a finding's number.
extern const std::string FindingOpen;  // " (" : a blank and code 188
extern const std::string FindingClose; // ") " : code 189 and a blank

// "The chart has no ..." sentences, printed when a section finds nothing.
extern const std::string ManglikClosing;
extern const std::string MangalBadClosing;
extern const std::string RinClosing;
extern const std::string KalsarpClosing;

// Manglik: start, planet name, blank, house digits, end.
extern const std::string ManglikTextStart;
extern const std::string ManglikTextEnd;

// Mangal Bad: start, planet's chart text, middle, house digits, end.
extern const std::string MangalBadTextStart;
extern const std::string MangalBadTextMiddle;
extern const std::string MangalBadTextEnd;
extern const std::string MangalBadSunSaturn;
extern const std::string MangalBadVenusMercury;

// The nine debts, in the order their rules are tried.
extern const std::string RinTexts[9];

// The twelve kinds of Kalsarp with their remedies, by Rahu's house 1..12.
extern const std::string KalsarpTexts[12];

} // namespace tormuna::hindi
