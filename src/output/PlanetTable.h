#pragma once
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <array>
#include <string>
#include <vector>

namespace tormuna {

// One body's row, as both planet tables show it: row r (1 to 13) is the
// body of traditional number r, 1 the ascendant. Its longitude (for kind 2
// with the ayanamsa added) is brought into [0, 360), so that 360 reads as
// 0 degrees of the first sign.
struct PlanetRow {
    int Body = 0; // engine index
    double Longitude = 0;
    int Sign = 0;      // 1 to 12
    int Nakshatra = 0; // 1 to 27
    int Pada = 0;      // 1 to 4
    std::string Name;
    std::string SignName;
    std::string Degrees;   // within the sign
    std::string Direction; // empty for the ascendant, the Sun and the Moon
    // The columns every planet table starts with: name, sign, degrees, direction.
    std::array<std::string, 4> LeadingCells() const { return {Name, SignName, Degrees, Direction}; }
};
PlanetRow PlanetTableRow(ReportSession& s, int r, Int16 kind);

// Every text the first rows (of traditional numbers 1 to rows) of a planet
// table can show: names, signs, directions and degrees, and with all 13
// rows the nakshatras, padas and lords. Looked up quietly: a missing key is
// told where its cell is drawn.
std::vector<std::string> PlanetRowTexts(ReportSession& s, int rows);

// Where the ink of texts printed at one point lies, below that point (top
// and foot in twips); 0 and 0 without ink.
struct InkSpan {
    double top, foot;
};
InkSpan InkOf(Surface& obj, const std::vector<std::string>& texts);
// Steps the font down from its size until the ink of every text is no
// taller than room, or the size is 1 point; leaves the font at that size.
InkSpan ShrinkToRoom(Surface& obj, const std::vector<std::string>& texts, double room);

// The framed, ruled table of the ascendant and the twelve bodies in
// traditional order. kind 1 sidereal, 2 tropical.
void DrawPlanetPositions(ReportSession& s, Surface& obj, Int16 kind, bool isPrinter);

} // namespace tormuna
