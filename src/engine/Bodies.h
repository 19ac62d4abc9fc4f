#pragma once
// Planet, Moon, node and ayanamsa routines. Each writes its slot of
// PlanetLong, or the slot 13 higher while Chart.SecondPass is not 0.
#include "common/Session.h"

namespace tormuna {

// x - floor(x); the floor is taken as a 32-bit whole number.
double FracPart(double x);
// Floored remainder a - b * floor(a / b), with the sign of b.
double ModVar(double a, double b);
Value ModVar(const Value& a, const Value& b);

void CalcJupiterSaturnPerturbations(Session& s);
// Geocentric longitude in [0, 360) from elements in degrees, eccentricity and
// AU; code 2 (the Sun) also sets Chart.SunX and Chart.SunY.
double CalcGeocentricLongitude(Session& s, double L, double peri, double node, double e, double incl,
                               double a, Int16 code);
void CalcSun(Session& s);
void CalcMercury(Session& s);
void CalcVenus(Session& s);
void CalcMars(Session& s);
void CalcJupiter(Session& s);
void CalcSaturn(Session& s);
void CalcUranus(Session& s);
void CalcNeptune(Session& s);
void CalcPluto(Session& s);

// Moon, and Rahu and Ketu from the true or mean node by s.TrueRahu.
void CalcMoonAndNodes(Session& s);

// One pass of all bodies in the driver's order: the Sun first, whose vector
// the planets use, the Moon and nodes before the outer planets.
void CalcBodies(Session& s);
// Rahu for the mean node `node`: the node itself, or the true node when s.TrueRahu
// is set (which needs a valid birth date).
Value GetRahuLongitude(const Session& s, double node);

// PlanetLong(1) := the Lahiri ayanamsa at JulianCenturies.
void CalcLahiriAyanamsa(Session& s);
// Replace PlanetLong(1) by the B.V. Raman / K.P. value and shift every body slot.
void ApplyRamanAyanamsa(Session& s);
void ApplyKPAyanamsa(Session& s);

} // namespace tormuna
