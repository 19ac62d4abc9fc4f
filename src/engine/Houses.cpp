#include "engine/Houses.h"

#include "common/Checked.h"
#include "engine/Bodies.h"

#include <cmath>

namespace tormuna {

namespace {

// East component of the ecliptic point at tropical longitude lam (radians)
// for the meridian's right ascension theta; positive means rising.
double EastComponent(double lam, double theta, double eps) {
    return -std::sin(theta) * std::cos(lam) + std::cos(theta) * std::sin(lam) * std::cos(eps);
}

} // namespace

double GetAscendant(const ChartState& c, double lst, double lat) {
    const double eps = c.DegToRad * c.Obliquity;
    double r = 15 * lst + 90;
    if (r >= 360) r -= 360;
    const double theta = lst * c.Pi / 12;
    const double phi = lat * c.DegToRad;

    double a;
    if (theta == 0 && phi == 0) {
        a = 90 - c.Ayanamsa;
    } else {
        const double num = -std::cos(theta);
        const double den = std::sin(eps) * std::tan(phi) + std::cos(eps) * std::sin(theta);
        if (den == 0) {
            a = num < 0 ? -90 : 90;
        } else {
            a = std::atan(num / den) / c.DegToRad;
        }
        if (a < 0) a += 180;
        // Of the two horizon points A and A + 180 the ascendant is the one
        // that rises. Away from the poles this is the old rule "add 180 when
        // R - A > 75"; above about 65 degrees of latitude that rule turns the
        // ascendant into the setting point.
        const double east = EastComponent(a * c.DegToRad, theta, eps);
        if (east < 0 || (east == 0 && r - a > 75)) a += 180;
        a -= c.Ayanamsa;
    }
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    return Finite(a, "ascendant");
}

void SetQuadrantCusps(ChartState& c, double start, double step, int first) {
    for (int k = 0; k <= 2; ++k) {
        double v = start + k * step;
        if (v >= 360) v -= 360;
        // A negative house middle is no longitude; it only arises where the
        // ascendant lies far from the midheaven near the poles.
        if (v < 0) v += 360;
        c.BhavMadhya(first + k) = v;
    }
}

void CalcHouses(ChartState& c) {
    const double t = c.JulianCenturies;
    c.Ayanamsa = c.PlanetLong(PlanetSlot::Ayanamsa);
    c.Obliquity = 23.452294 - 0.0130125 * t;

    // T already holds the time of day, so this carries the sidereal gain too.
    const double theta0 = 24 * FracPart(0.2769 + 100.00214 * t);
    const double ut = 24 * c.DayFraction + 12;
    c.LocalSiderealTime = 24 * FracPart((ut + theta0 + c.Longitude / 15) / 24);

    const double asc = GetAscendant(c, c.LocalSiderealTime, c.Latitude);
    // The ascendant at the equator six sidereal hours earlier is the midheaven.
    const double mc = GetAscendant(c, c.LocalSiderealTime - 6, 0);

    double d = (mc + 180 - asc) / 3;
    if (mc > asc) d -= 120;
    const double e = 60 - d;
    SetQuadrantCusps(c, asc, d, 1);
    SetQuadrantCusps(c, mc + 180, e, 4);
    SetQuadrantCusps(c, asc + 180, d, 7);
    SetQuadrantCusps(c, mc, e, 10);

    SetBhavSandhi(c);
}

void SetBhavSandhi(ChartState& c) {
    for (int i = 1; i <= 12; ++i) {
        const double prev = c.BhavMadhya(i == 1 ? 12 : i - 1);
        const double cur = c.BhavMadhya(i);
        double v = (cur + prev) / 2;
        if (cur < prev) v += 180;
        // 360 is 0 for every junction, not only the first.
        if (v >= 360) v -= 360;
        c.BhavSandhi(i) = v;
    }
}

} // namespace tormuna
