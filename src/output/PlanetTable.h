#pragma once
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <array>
#include <string>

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

// The framed, ruled table of the ascendant and the twelve bodies in
// traditional order. kind 1 sidereal, 2 tropical.
void DrawPlanetPositions(ReportSession& s, Surface& obj, Int16 kind, bool isPrinter);

} // namespace tormuna
