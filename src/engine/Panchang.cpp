#include "engine/Panchang.h"

#include "common/Checked.h"
#include "engine/Bodies.h"

#include <cmath>
#include <cstdint>

namespace tormuna {

namespace {

constexpr double kDegPerRad = 57.29577951;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

double SinD(double deg) {
    return std::sin(deg / kDegPerRad);
}
double CosD(double deg) {
    return std::cos(deg / kDegPerRad);
}
double TanD(double deg) {
    return std::tan(deg / kDegPerRad);
}

// The angle in degrees whose sine is x, written as the arctangent the model uses.
double ArcSinD(double x, const char* what) {
    return std::atan(CheckedDiv(x, CheckedSqrt(1 - x * x, what), what)) * kDegPerRad;
}

} // namespace

SunRiseSet GetSunRiseSet(const BirthRecord& b, const ChartState& c) {
    std::int64_t y = b.Year;
    std::int64_t m = b.Month + 1;
    const double d = b.Day;
    if (m < 4) {
        m += 12;
        y -= 1;
    }
    // Days from 1960 January 0.5 to 0h of the date; 365.25 y and 30.6 m as
    // whole-number arithmetic so that no product falls a hair short.
    const double n = static_cast<double>(FloorDiv(1461 * y, 4)) + (d - 715937.5) +
                     static_cast<double>(FloorDiv(306 * m, 10) + FloorDiv(y, 400) - FloorDiv(y, 100));
    const double t = n / 10000;

    const double eps = 23.4445 - t / 281;
    const double meanAnomaly = 360 * FracPart(27.377785 * t) - 2.813;
    const double centre = (1.9166 - t / 760 + CosD(meanAnomaly) / 25) * SinD(meanAnomaly);
    const double lambda = (meanAnomaly + 0.471 * t - 77.747) + centre;
    const double decl = ArcSinD(SinD(eps) * SinD(lambda), "declination");
    const double q = (1 - CosD(eps)) * SinD(lambda) * CosD(lambda) / CosD(decl);
    const double reduction = ArcSinD(q, "reduction to the equator");

    SunRiseSet result;
    const double w = TanD(c.Latitude) * TanD(decl);
    if (w >= 1) {
        result.State = SunDay::AlwaysUp;
        return result;
    }
    if (w <= -1) {
        result.State = SunDay::AlwaysDown;
        return result;
    }
    const double h = ArcSinD(w, "semi-diurnal arc");

    const double rise = (centre - reduction - h + c.ZoneMeridian - c.Longitude) / 15 + 6 - 0.035;
    const double set = rise + 12 + 2 * h / 15;
    const double toLocal = c.ZoneMeridian / 15 - c.Longitude * 4 / 60;
    result.Hours(1) = Finite(rise - toLocal, "sunrise");
    result.Hours(2) = Finite(set - toLocal, "sunset");
    result.Hours(3) = Finite(rise, "sunrise");
    result.Hours(4) = Finite(set, "sunset");
    return result;
}

Panchang GetPanchang(ChartState& c) {
    const double moon = c.PlanetLong(PlanetSlot::Moon);
    const double sun = c.PlanetLong(PlanetSlot::Sun);

    // Elongation in units of 12 degrees, 0 <= e < 30.
    double e = (moon - sun) / 12;
    if (e < 0) e += 30;

    c.PanchangFrac(1) = std::floor(moon * 3 / 40);
    c.PanchangFrac(2) = (moon + sun) * 3 / 40;
    c.PanchangFrac(3) = moon / 30;

    Panchang p;
    p.Pada = CheckedNarrow<Int16>(std::floor(FracPart(moon * 3 / 40) * 4 + 1), "pada");
    p.Nakshatra = CheckedNarrow<Int16>(std::floor(c.PanchangFrac(1) + 1), "nakshatra");
    double yoga = std::floor(c.PanchangFrac(2));
    while (yoga > 27)
        yoga -= 27;
    p.Yoga = CheckedNarrow<Int16>(yoga, "yoga");
    p.MoonSign = CheckedNarrow<Int16>(std::floor(moon / 30), "Moon's sign");

    // Tithi t runs over e in (t - 1, t]; e = 0, the exact new Moon, ends
    // tithi 30 rather than giving a tithi 0 that would read as full Moon.
    const double whole = std::floor(e);
    double tithi = whole < e ? whole + 1 : whole;
    if (tithi == 0) tithi = 30;
    p.Tithi = CheckedNarrow<Int16>(tithi, "tithi");
    return p;
}

} // namespace tormuna
