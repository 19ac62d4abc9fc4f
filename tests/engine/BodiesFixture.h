#pragma once
// A session prepared as the calculation driver prepares it, for the body routines.
#include "engine/Bodies.h"

#include <cmath>

namespace tormuna::bodies_test {

// T counts Julian centuries from Julian Day 2415020.0 (1900 January 0.5 UT).
inline double CenturiesFromJulianDay(double jd) {
    return (jd - 2415020.0) / 36525;
}

inline ChartData SessionAtCenturies(double T) {
    ChartData s;
    s.Chart.Pi = 3.14159265359;
    s.Chart.DegToRad = s.Chart.Pi / 180;
    s.Chart.JulianCenturies = T;
    return s;
}

// The first pass of a chart: perturbations, Lahiri ayanamsa, bodies.
inline void RunFirstPass(ChartData& s) {
    CalcJupiterSaturnPerturbations(s);
    CalcLahiriAyanamsa(s);
    CalcBodies(s);
}

// b - a as the shorter way round the circle, in (-180, 180].
inline double ArcFrom(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace tormuna::bodies_test
