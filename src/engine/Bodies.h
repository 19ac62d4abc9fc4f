#pragma once
// Planet, Moon, node and ayanamsa routines. Each writes its slot of
// PlanetLong, or the slot PlanetSlot::HourLater higher while Chart.SecondPass
// is not 0.
#include "common/Checked.h"
#include "engine/ChartRun.h"

#include <cmath>

namespace tormuna {

// An angle in degrees brought into [0, 360): 360 is 0, and so is a tiny
// negative that would round to 360 after adding 360. An angle that is no
// finite number is an error naming what.
inline double Reduce360(double deg, const char* what) {
    double r = std::fmod(Finite(deg, what), 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r = 0.0;
    return r;
}

// x - floor(x); the floor is taken as a 32-bit whole number.
double FracPart(double x);
// Floored remainder a - b * floor(a / b), with the sign of b.
double ModVar(double a, double b);
Value ModVar(const Value& a, const Value& b);

void CalcJupiterSaturnPerturbations(const ChartRun& s);
// Geocentric longitude in [0, 360) from elements in degrees, eccentricity and
// AU; code 2 (the Sun) also sets Chart.SunX and Chart.SunY.
double CalcGeocentricLongitude(const ChartRun& s, double L, double peri, double node, double e, double incl,
                               double a, Int16 code);
void CalcSun(const ChartRun& s);
void CalcMercury(const ChartRun& s);
void CalcVenus(const ChartRun& s);
void CalcMars(const ChartRun& s);
void CalcJupiter(const ChartRun& s);
void CalcSaturn(const ChartRun& s);
void CalcUranus(const ChartRun& s);
void CalcNeptune(const ChartRun& s);
void CalcPluto(const ChartRun& s);

// Moon, and Rahu and Ketu from the true or mean node by s.Options.TrueRahu.
void CalcMoonAndNodes(const ChartRun& s);

// One pass of all bodies in the driver's order: the Sun first, whose vector
// the planets use, the Moon and nodes before the outer planets.
void CalcBodies(const ChartRun& s);
// Rahu for the mean node `node`: the node itself, or the true node when s.Options.TrueRahu
// is set (which needs a valid birth date).
Value GetRahuLongitude(const ChartRun& s, double node);

// PlanetLong(PlanetSlot::Ayanamsa) := the Lahiri ayanamsa at JulianCenturies.
void CalcLahiriAyanamsa(const ChartRun& s);
// Replace the ayanamsa slot by the B.V. Raman / K.P. value and shift every body slot.
void ApplyRamanAyanamsa(const ChartRun& s);
void ApplyKPAyanamsa(const ChartRun& s);

} // namespace tormuna
