#pragma once
// Sidereal time, ascendant, house middles (BhavMadhya) and junctions (BhavSandhi).
#include "engine/ChartState.h"

namespace tormuna {

// Reads JulianCenturies, DayFraction, Latitude, Longitude and the ayanamsa slot of PlanetLong;
// writes Ayanamsa, Obliquity, LocalSiderealTime, BhavMadhya and BhavSandhi.
void CalcHouses(ChartState& c);

// Sidereal ascendant in degrees for a sidereal time in hours and a latitude
// in degrees, using c.Obliquity, c.Ayanamsa, c.Pi and c.DegToRad.
double GetAscendant(const ChartState& c, double lst, double lat);

// BhavMadhya(first + k) := start + k * step for k = 0..2, kept within [0, 360).
void SetQuadrantCusps(ChartState& c, double start, double step, int first);

// BhavSandhi(i): the junction between the middles of houses i - 1 and i.
void SetBhavSandhi(ChartState& c);

} // namespace tormuna
