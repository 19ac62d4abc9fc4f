#pragma once
// The fixed Hindi sentences of the judgements, as the codes of the Hindi
// display fonts, converted once from the Devanagari they are written in.
// Kept byte for byte: pages print them in the text font.
#include <array>
#include <string>

namespace tormuna::hindi {

// The Hindi font's parentheses around a finding's number.
const std::string& FindingOpen();  // " (" : a blank and code 188
const std::string& FindingClose(); // ") " : code 189 and a blank

// "The chart has no ..." sentences, printed when a section finds nothing.
const std::string& ManglikClosing();
const std::string& MangalBadClosing();
const std::string& RinClosing();
const std::string& KalsarpClosing();

// Manglik: start, planet name, blank, house digits, end.
const std::string& ManglikTextStart();
const std::string& ManglikTextEnd();

// Mangal Bad: start, planet's chart text, middle, house digits, end.
const std::string& MangalBadTextStart();
const std::string& MangalBadTextMiddle();
const std::string& MangalBadTextEnd();
const std::string& MangalBadSunSaturn();
const std::string& MangalBadVenusMercury();

// The nine debts, in the order their rules are tried.
const std::array<std::string, 9>& RinTexts();

// The twelve kinds of Kalsarp with their remedies, by Rahu's house 1..12.
const std::array<std::string, 12>& KalsarpTexts();

} // namespace tormuna::hindi
