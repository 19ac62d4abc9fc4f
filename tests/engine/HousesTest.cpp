#include "engine/Houses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tormuna {
namespace {

constexpr double kPi = 3.14159265359;

ChartState HouseChart(double obliquity, double ayanamsa) {
    ChartState c;
    c.Pi = kPi;
    c.DegToRad = kPi / 180;
    c.Obliquity = obliquity;
    c.Ayanamsa = ayanamsa;
    return c;
}

// The older quadrant rule: of A and A + 180 take A + 180 when R - A > 75.
double AscendantByOldRule(const ChartState& c, double lst, double lat) {
    const double eps = c.DegToRad * c.Obliquity;
    double r = 15 * lst + 90;
    if (r >= 360) r -= 360;
    const double theta = lst * c.Pi / 12;
    const double phi = lat * c.DegToRad;
    double a =
        std::atan(-std::cos(theta) / (std::sin(eps) * std::tan(phi) + std::cos(eps) * std::sin(theta))) /
        c.DegToRad;
    if (a < 0) a += 180;
    if (r - a > 75) a += 180;
    a -= c.Ayanamsa;
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    return a;
}

// Hour angle (degrees, -180..180) and altitude of a tropical ecliptic longitude.
void HorizonOf(double lambdaDeg, double lst, double latDeg, double obliquity, double& hourAngle,
               double& altitude) {
    const double d = kPi / 180;
    const double lam = lambdaDeg * d, eps = obliquity * d, phi = latDeg * d;
    const double ra = std::atan2(std::sin(lam) * std::cos(eps), std::cos(lam));
    const double dec = std::asin(std::sin(eps) * std::sin(lam));
    const double h = std::remainder(lst * 15 * d - ra, 2 * kPi);
    hourAngle = h / d;
    altitude = std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h)) / d;
}

TEST(GetAscendant, WorkedExamples) {
    const ChartState c = HouseChart(23.44, 0);
    struct Case {
        double lst, lat, expected;
    };
    const Case cases[] = {
        {0, 28.6, 102.237},
        {12, 28.6, 257.763},
        {6 + 40.0 / 60, 28.6, 188.810},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(GetAscendant(c, k.lst, k.lat), k.expected, 5e-4) << k.lst;
}

TEST(GetAscendant, SingularPointOnTheEquatorAtSiderealZero) {
    EXPECT_DOUBLE_EQ(GetAscendant(HouseChart(23.44, 23), 0, 0), 67);
    EXPECT_DOUBLE_EQ(GetAscendant(HouseChart(23.44, 0), 0, 0), 90);
    // The midheaven call at sidereal time 6h meets the same point.
    EXPECT_DOUBLE_EQ(GetAscendant(HouseChart(23.44, 23), 6 - 6, 0), 67);
}

TEST(GetAscendant, AgreesWithTheOldRuleAwayFromThePoles) {
    const ChartState c = HouseChart(23.44, 23.85);
    for (double lat = -65; lat <= 65; lat += 5) {
        // Negative sidereal times come from the midheaven call.
        for (double lst = -5.975; lst < 24; lst += 0.05) {
            ASSERT_NEAR(GetAscendant(c, lst, lat), AscendantByOldRule(c, lst, lat), 1e-9)
                << "lat " << lat << " lst " << lst;
        }
    }
}

TEST(GetAscendant, MidheavenAtSiderealZeroIsAries) {
    // The old rule flips this one point to the lower midheaven (180).
    const ChartState c = HouseChart(23.44, 0);
    EXPECT_NEAR(std::remainder(GetAscendant(c, 0 - 6, 0), 360), 0, 1e-6);
    EXPECT_NEAR(AscendantByOldRule(c, 0 - 6, 0), 180, 1e-6);
}

TEST(GetAscendant, IsTheRisingPointAtHighLatitudes) {
    const ChartState c = HouseChart(23.44, 0);
    int oldRuleWest = 0;
    for (double lat : {-80.0, -70.0, 65.5, 70.0, 80.0}) {
        for (double lst = 0; lst < 24; lst += 0.1) {
            double hourAngle, altitude;
            const double asc = GetAscendant(c, lst, lat);
            HorizonOf(asc, lst, lat, c.Obliquity, hourAngle, altitude);
            ASSERT_NEAR(altitude, 0, 1e-6) << "lat " << lat << " lst " << lst;
            ASSERT_LT(hourAngle, 0) << "lat " << lat << " lst " << lst; // east of the meridian

            HorizonOf(AscendantByOldRule(c, lst, lat), lst, lat, c.Obliquity, hourAngle, altitude);
            if (hourAngle > 0) ++oldRuleWest;
        }
    }
    // The old rule does give the setting point there; that is what we avoid.
    EXPECT_GT(oldRuleWest, 0);
}

TEST(CalcHouses, SiderealTimeAndObliquityAtTheEpoch) {
    // 1 January 2000, 12h UT at Greenwich: T = 1.
    ChartState c = HouseChart(0, 0);
    c.JulianCenturies = 1;
    c.DayFraction = 0;
    c.PlanetLong(1) = 23.856498;
    CalcHouses(c);
    EXPECT_NEAR(c.LocalSiderealTime, 18.69696, 1e-9);
    EXPECT_NEAR(c.Obliquity, 23.4392815, 1e-12);
    EXPECT_EQ(c.Ayanamsa, 23.856498);

    // 77 degrees east is 77/15 hours later on the local clock of the stars.
    c.Longitude = 77;
    CalcHouses(c);
    EXPECT_NEAR(c.LocalSiderealTime, 18.69696 + 77.0 / 15, 1e-9);
}

TEST(CalcHouses, QuadrantsAndJunctions) {
    ChartState c = HouseChart(0, 0);
    c.JulianCenturies = 0.8;
    c.DayFraction = 0.3;
    c.Latitude = 28.6;
    c.Longitude = 77.2;
    c.PlanetLong(1) = 23.5;
    CalcHouses(c);

    const double asc = GetAscendant(c, c.LocalSiderealTime, c.Latitude);
    const double mc = GetAscendant(c, c.LocalSiderealTime - 6, 0);
    EXPECT_EQ(c.BhavMadhya(1), asc);
    EXPECT_EQ(c.BhavMadhya(10), mc);
    EXPECT_NEAR(std::remainder(c.BhavMadhya(7) - asc - 180, 360), 0, 1e-9);
    EXPECT_NEAR(std::remainder(c.BhavMadhya(4) - mc - 180, 360), 0, 1e-9);
    // Each quadrant is cut into three equal houses, and junctions lie half way.
    for (int h = 1; h <= 12; ++h) {
        const int next = h % 12 + 1;
        const int quadrantStart = 1 + 3 * ((h - 1) / 3);
        const double step =
            std::remainder(c.BhavMadhya(quadrantStart + 1) - c.BhavMadhya(quadrantStart), 360);
        if (h % 3 != 0) {
            EXPECT_NEAR(std::remainder(c.BhavMadhya(next) - c.BhavMadhya(h) - step, 360), 0, 1e-9);
        }
        const double half = std::remainder(c.BhavMadhya(next) - c.BhavMadhya(h), 360) / 2;
        EXPECT_NEAR(std::remainder(c.BhavSandhi(next) - c.BhavMadhya(h) - half, 360), 0, 1e-9) << next;
    }
}

TEST(SetQuadrantCusps, StepsAcrossZero) {
    // Ascendant 10 and midheaven 280 give quadrant steps of 30 degrees.
    ChartState c;
    SetQuadrantCusps(c, 10, 30, 1);
    SetQuadrantCusps(c, 280 + 180, 30, 4);
    SetQuadrantCusps(c, 10 + 180, 30, 7);
    SetQuadrantCusps(c, 280, 30, 10);
    const double expected[] = {10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340};
    for (int h = 1; h <= 12; ++h)
        EXPECT_DOUBLE_EQ(c.BhavMadhya(h), expected[h - 1]) << h;

    // A negative cusp is brought back into the circle.
    SetQuadrantCusps(c, 10, -20, 1);
    EXPECT_DOUBLE_EQ(c.BhavMadhya(3), 330);
}

TEST(SetBhavSandhi, MidpointsAcrossZero) {
    ChartState c;
    for (int h = 1; h <= 12; ++h)
        c.BhavMadhya(h) = 20 + 30 * (h - 1);
    c.BhavMadhya(12) = 350;
    c.BhavMadhya(6) = 190; // junction 7 then falls exactly on 360
    c.BhavMadhya(7) = 170;
    SetBhavSandhi(c);
    EXPECT_DOUBLE_EQ(c.BhavSandhi(1), 5); // 185 + 180 - 360
    EXPECT_DOUBLE_EQ(c.BhavSandhi(2), 35);
    EXPECT_DOUBLE_EQ(c.BhavSandhi(7), 0); // 180 + 180 is 0, as for the first junction
    EXPECT_DOUBLE_EQ(c.BhavSandhi(12), 335);
}

} // namespace
} // namespace tormuna
