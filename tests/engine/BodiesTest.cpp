#include "BodiesFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace tormuna;
using namespace tormuna::bodies_test;
using std::numbers::pi;

TEST(FracPartTest, FractionIsInUnitIntervalAlsoForNegatives) {
    struct Case {
        double x, frac;
    } cases[] = {
        {2.5, 0.5},
        {-0.25, 0.75},
        {3, 0},
        {0, 0},
        {-3, 0},
        {100.71281, 0.71281},
        // Just below a whole number the subtraction rounds to 1; the fraction is 0.
        {-1e-17, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FracPart(c.x), c.frac, 1e-9) << c.x;
}

TEST(FracPartTest, FloorOutside32BitsIsAnOverflow) {
    EXPECT_THROW(FracPart(3e9), ArithmeticError);
    EXPECT_THROW(FracPart(-3e9), ArithmeticError);
    EXPECT_THROW(FracPart(std::numeric_limits<double>::quiet_NaN()), ArithmeticError);
    EXPECT_NO_THROW(FracPart(2e9));
}

TEST(ModVarTest, FlooredRemainderTakesTheSignOfTheDivisor) {
    struct Case {
        double a, b, r;
    } cases[] = {
        {7, 3, 1}, {-1, 3, 2}, {7.5, 3, 1.5}, {12, 2, 0}, {7, -3, -2}, {-7.5, -3, -1.5}, {89.5, 3, 2.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ModVar(c.a, c.b), c.r) << c.a << " mod " << c.b;
        EXPECT_DOUBLE_EQ(ModVar(Value(c.a), Value(c.b)).Num(), c.r) << c.a << " mod " << c.b;
    }
}

TEST(ModVarTest, ValuesThatMayBeEmptyUseTheirArithmetic) {
    const Value seven("7"), three(3);
    EXPECT_EQ(ModVar(seven, three), Value(1));
    EXPECT_EQ(ModVar(Value(), three), Value(0));
    // The arguments are not changed.
    EXPECT_EQ(seven, Value("7"));
    EXPECT_THROW(ModVar(seven, Value()), ArithmeticError);
    EXPECT_THROW(ModVar(7.0, 0.0), ArithmeticError);
    EXPECT_THROW(ModVar(Value("x"), three), Error);
}

TEST(GeocentricLongitudeTest, CircularOrbitGivesItsMeanLongitudeInEveryQuadrant) {
    for (double L : {0.0, 10.0, 89.5, 90.5, 100.0, 179.9, 200.0, 269.5, 270.5, 300.0, 359.9}) {
        ChartData s = SessionAtCenturies(0);
        const double lon = CalcGeocentricLongitude(s, L, 0, 0, 0, 0, 1, 2);
        EXPECT_NEAR(lon, L, 1e-9) << L;
        EXPECT_NEAR(s.Chart.SunX, std::cos(L * s.Chart.DegToRad), 1e-12) << L;
        EXPECT_NEAR(s.Chart.SunY, std::sin(L * s.Chart.DegToRad), 1e-12) << L;
    }
}

TEST(GeocentricLongitudeTest, SolvesKeplersEquationForTheTrueAnomaly) {
    // e = 0.1, M = 5 degrees: E = 5.554589 degrees (a textbook example of
    // Kepler's equation); the true anomaly follows from E in closed form.
    const double e = 0.1, E = 5.554589 * pi / 180;
    const double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2)) * 180 / pi;
    ChartData s = SessionAtCenturies(0);
    EXPECT_NEAR(CalcGeocentricLongitude(s, 5, 0, 0, e, 0, 1, 2), nu, 1e-4);
    // The perihelion turns the orbit; the mirror image lies before perihelion.
    EXPECT_NEAR(CalcGeocentricLongitude(s, 15, 10, 0, e, 0, 1, 2), nu + 10, 1e-4);
    EXPECT_NEAR(CalcGeocentricLongitude(s, 355, 0, 0, e, 0, 1, 2), 360 - nu, 1e-4);
}

TEST(GeocentricLongitudeTest, OnlyTheSunSetsTheSunVector) {
    ChartData s = SessionAtCenturies(0);
    s.Chart.SunX = 0.25;
    s.Chart.SunY = -0.5;
    // A unit circular orbit at 0 degrees lies at (1, 0): seen from the Earth
    // it is (1.25, -0.5).
    EXPECT_NEAR(CalcGeocentricLongitude(s, 0, 0, 0, 0, 0, 1, 3), 360 + std::atan2(-0.5, 1.25) * 180 / pi,
                1e-9);
    EXPECT_EQ(s.Chart.SunX, 0.25);
    EXPECT_EQ(s.Chart.SunY, -0.5);
}

TEST(GeocentricLongitudeTest, DirectionAlongTheYAxisIsTheSpecialCase) {
    // The body at (1, 0) and the Sun's vector at (-1, y) put it on the Y axis.
    struct Case {
        double sunY, lon;
    } cases[] = {{0.5, 90}, {-0.5, 270}};
    for (const auto& c : cases) {
        ChartData s = SessionAtCenturies(0);
        s.Chart.SunX = -1;
        s.Chart.SunY = c.sunY;
        EXPECT_EQ(CalcGeocentricLongitude(s, 0, 0, 0, 0, 0, 1, 3), c.lon);
    }
    ChartData s = SessionAtCenturies(0);
    s.Chart.SunX = -1;
    s.Chart.SunY = 0;
    EXPECT_THROW(CalcGeocentricLongitude(s, 0, 0, 0, 0, 0, 1, 3), ArithmeticError);
}

TEST(GeocentricLongitudeTest, ImpossibleElementsAreErrors) {
    ChartData s = SessionAtCenturies(0);
    EXPECT_THROW(CalcGeocentricLongitude(s, 90, 0, 0, 1.0, 0, 1, 3), ArithmeticError);
    EXPECT_THROW(CalcGeocentricLongitude(s, 90, 0, 0, 1.5, 0, 1, 3), ArithmeticError);
    ChartData unset; // the driver has not set the angle constants
    EXPECT_THROW(CalcGeocentricLongitude(unset, 90, 0, 0, 0.1, 0, 1, 3), ArithmeticError);
}

TEST(PlanetsTest, SunAtEpochHasMeanLongitude257Point238) {
    ChartData s = SessionAtCenturies(0);
    CalcSun(s);
    ChartData orbit = SessionAtCenturies(0);
    EXPECT_DOUBLE_EQ(s.Chart.PlanetLong(2),
                     CalcGeocentricLongitude(orbit, 257.238, 258.76, 0, 0.016751, 0, 1, 2));
    // The Sun's longitude is the direction of its own vector.
    EXPECT_NEAR(s.Chart.PlanetLong(2), std::atan2(s.Chart.SunY, s.Chart.SunX) * 180 / pi + 360, 1e-9);
}

TEST(PlanetsTest, OuterPlanetsReadTheLahiriAyanamsaOfSlotOne) {
    auto run = [](double slot1) {
        ChartData s = SessionAtCenturies(0.8);
        CalcJupiterSaturnPerturbations(s);
        s.Chart.PlanetLong(1) = slot1;
        CalcBodies(s);
        return s.Chart.PlanetLong;
    };
    const auto a = run(22), b = run(112);
    for (long slot : {11, 12, 13})
        EXPECT_NE(a(slot), b(slot)) << slot;
    for (long slot : {2, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(a(slot), b(slot)) << slot;
}

TEST(PlanetsTest, EachPassWritesOnlyItsOwnSlots) {
    constexpr double Untouched = -1;
    ChartData s = SessionAtCenturies(0.85);
    s.Chart.PlanetLong.Fill(Untouched);
    RunFirstPass(s);
    for (long slot = 1; slot <= 13; ++slot) {
        EXPECT_GE(s.Chart.PlanetLong(slot), 0) << slot;
        EXPECT_LT(s.Chart.PlanetLong(slot), 360) << slot;
    }
    for (long slot = 14; slot <= 26; ++slot)
        EXPECT_EQ(s.Chart.PlanetLong(slot), Untouched) << slot;
    EXPECT_EQ(s.Chart.PlanetLong(0), Untouched);

    const auto firstPass = s.Chart.PlanetLong;
    const double firstSunX = s.Chart.SunX;
    s.Chart.SecondPass = 1;
    s.Chart.JulianCenturies += (1.0 / 24) / 36525;
    CalcBodies(s);
    for (long slot = 0; slot <= 14; ++slot)
        EXPECT_EQ(s.Chart.PlanetLong(slot), firstPass(slot)) << slot;
    EXPECT_NE(s.Chart.SunX, firstSunX);
    // One hour's motion: the Moon about half a degree, every other body far less.
    for (long slot = 2; slot <= 13; ++slot) {
        const double motion = std::abs(ArcFrom(s.Chart.PlanetLong(slot), s.Chart.PlanetLong(slot + 13)));
        if (slot == 8)
            EXPECT_NEAR(motion, 0.55, 0.15);
        else
            EXPECT_LT(motion, 0.1) << slot;
    }
}

// Tropical geocentric longitudes for 2000 January 1, 12h UT (T = 1), from the
// astronomical almanac, less the Lahiri ayanamsa of that date (23 deg 51').
// A mean-element theory keeps the Sun and Moon within a tenth of a degree and
// the planets within half a degree here.
TEST(PlanetsTest, PositionsAtJ2000AgreeWithTheAlmanac) {
    constexpr double Ayanamsa = 23.85;
    struct Case {
        const char* body;
        long slot;
        double tropical, tolerance;
    } cases[] = {
        {"Sun", 2, 280.37, 0.1},    {"Mercury", 3, 271.9, 0.5}, {"Venus", 4, 241.6, 0.5},
        {"Mars", 5, 328.0, 0.5},    {"Jupiter", 6, 25.25, 0.5}, {"Saturn", 7, 40.4, 0.5},
        {"Moon", 8, 223.3, 0.1},    {"Uranus", 11, 314.8, 0.5}, {"Neptune", 12, 303.2, 0.5},
        {"Pluto", 13, 251.45, 0.5},
    };
    ChartData s = SessionAtCenturies(1);
    RunFirstPass(s);
    for (const auto& c : cases)
        EXPECT_NEAR(ArcFrom(c.tropical - Ayanamsa, s.Chart.PlanetLong(c.slot)), 0, c.tolerance) << c.body;
}

// The great conjunction of 2020 December 21 (about 18h 20m UT): Jupiter and
// Saturn shared the tropical longitude 300.3 degrees (0 deg 18' Aquarius).
TEST(PlanetsTest, JupiterAndSaturnMeetAtThe2020Conjunction) {
    ChartData s = SessionAtCenturies(CenturiesFromJulianDay(2459204.5 + 18.33 / 24));
    RunFirstPass(s);
    const double jupiter = s.Chart.PlanetLong(6), saturn = s.Chart.PlanetLong(7);
    EXPECT_NEAR(ArcFrom(jupiter, saturn), 0, 0.3);
    EXPECT_NEAR(ArcFrom(300.3 - 24.14, jupiter), 0, 1.0);
}

// The nine bodies to the last bit at three moments (1807, 2055, 2115) where a
// change in the order of the floating-point operations of the Jupiter,
// Saturn, Uranus and Neptune corrections changes the last bit.
TEST(PlanetsTest, LongitudesStayExactToTheLastBit) {
    constexpr long Slots[] = {2, 3, 4, 5, 6, 7, 11, 12, 13};
    struct Case {
        double T;
        double lon[9];
    } cases[] = {
        {-0.925,
         {77.838593612154298, 97.173705253373072, 120.29564335852129, 157.06937943320236, 289.49114666285607,
          192.65955446482488, 185.01713086351256, 218.79243047921639, 322.5168847478522}},
        {1.552,
         {330.06407827134086, 315.11625487713462, 5.7367679749329126, 65.626500465681744, 251.15187979463855,
          334.44487342733714, 168.68605076306815, 40.382078398122388, 320.59375784568857}},
        {2.156,
         {110.88138434775976, 138.04686829225642, 116.69123239733221, 127.13229364816269, 269.16766033259364,
          359.39116417545966, 61.604919489307647, 172.60350398639707, 23.685611710342979}},
    };
    for (const auto& c : cases) {
        ChartData s = SessionAtCenturies(c.T);
        RunFirstPass(s);
        for (std::size_t k = 0; k < std::size(Slots); ++k)
            EXPECT_EQ(s.Chart.PlanetLong(Slots[k]), c.lon[k]) << "T " << c.T << " slot " << Slots[k];
    }
}
