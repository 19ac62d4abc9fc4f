/*
 * Checks the Moon and the lunar nodes. CalcMoonAndNodes writes the Moon to slot 8 and Rahu and
 * Ketu to slots 9 and 10, or to 21 to 23 on the second pass. GetRahuLongitude turns a mean node
 * into a true one when TrueRahu is set, by adding a term that depends on the Sun's distance from
 * the node and a dated term interpolated between table dates. It then reduces the result into
 * 0..360. Sessions come from SessionAtCenturies and RunFirstPass, and only the true-node path
 * rejects impossible birth dates.
 */
#include "BodiesFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tormuna;
using namespace tormuna::bodies_test;

namespace {

// The Sun goes into slot 2 because the true-node correction reads the birth-moment Sun from there;
// the birth date feeds the dated term.
ChartData TrueNodeSession(double sun, Int16 day, Int16 month, Int32 year) {
    ChartData s = SessionAtCenturies(1);
    s.TrueRahu = true;
    s.Chart.PlanetLong(2) = sun;
    s.Birth.Day = day;
    s.Birth.Month = month;
    s.Birth.Year = year;
    return s;
}

// The node correction in arc-minutes for the Sun at `sun`, on a date where
// the dated term is 0.
double NodeTermMinutes(double sun, double node) {
    ChartData s = TrueNodeSession(sun, 5, 7, 2001);
    // The difference from the input node, times 60, is the correction in arc-minutes.
    return (GetRahuLongitude(s, node).Num() - node) * 60;
}

} // namespace

TEST(MoonTest, MeanNodeIsRahuAndKetuIsOppositeIt) {
    // 2000 January 1, 12h UT: mean ascending node 125.04 degrees (almanac),
    // less the Lahiri ayanamsa 23.85.
    struct Case {
        double T, rahu, tolerance;
    } cases[] = {{1, 125.04 - 23.85, 0.02}, {0, 236.72, 0.01}};
    for (const auto& c : cases) {
        ChartData s = SessionAtCenturies(c.T);
        CalcMoonAndNodes(s);
        const double rahu = s.Chart.PlanetLong(9), ketu = s.Chart.PlanetLong(10);
        EXPECT_NEAR(rahu, c.rahu, c.tolerance) << c.T;
        // Ketu is Rahu plus or minus 180, whichever stays in the circle.
        EXPECT_DOUBLE_EQ(ketu, rahu < 180 ? rahu + 180 : rahu - 180) << c.T;
    }
    ChartData s = SessionAtCenturies(1);
    // A session as SessionAtCenturies builds it returns the node unchanged.
    EXPECT_EQ(GetRahuLongitude(s, 123.456), Value(123.456));
}

TEST(TrueNodeTest, SunTermFoldsTheSunsDistanceFromTheNode) {
    struct Case {
        double sun, node, minutes;
    } cases[] = {
        {90, 100, -100.0 / 3}, // x = -10 folds to 80 on the falling side
        {110, 100, 100.0 / 3}, {5, 355, 100.0 / 3}, {290, 100, 100.0 / 3}, // x = 10, -350, 190
        {145, 100, 98},        {235, 100, -98},                            // the peaks
        {100, 100, 0},         {190, 100, 0},       {280, 100, 0},         // x = 0, 90, 180
        {101.5, 100, 5},       {188.5, 100, 5},     {149.5, 100, 97},      // between table steps
    };
    // The term is zero when the Sun is 0, 90 or 180 degrees from the node. It peaks at 98 minutes
    // at 45 degrees and at -98 at 135. At 1.5 degrees it gives 5 minutes, the same rate as 10
    // degrees giving 100/3.
    for (const auto& c : cases)
        EXPECT_NEAR(NodeTermMinutes(c.sun, c.node), c.minutes, 1e-9)
            << "Sun " << c.sun << ", node " << c.node;
}

TEST(TrueNodeTest, DatedTermInterpolatesBetweenTheTableDates) {
    struct Case {
        Int16 day, month;
        Int32 year;
        double minutes;
    } cases[] = {
        {5, 7, 2001, 0},     {10, 10, 2001, 9},           {22, 12, 2001, 2},           {15, 1, 2001, -2},
        {3, 1, 2001, 0},     {1, 1, 2001, 1.0 / 3},       {2, 1, 2001, 1.0 / 6}, // from 22 December before
        {31, 12, 2001, 0.5},                                                     // toward 3 January after
        {11, 3, 2001, -8.5}, {1, 3, 2001, -8 + 4.0 / 12}, {1, 3, 2000, -8 + 4.0 / 13}, // leap year
    };
    // There are 12 days between 22 December 2000 (2 minutes) and 3 January 2001 (0). 1 January is
    // 10 days in, so the term is 2 - 2 * 10/12 = 1/3. In 2000 the interval holding 1 March has one
    // more day, 29 February, so 4/12 becomes 4/13.
    for (const auto& c : cases) {
        // The Sun on the node: no Sun term.
        ChartData s = TrueNodeSession(100, c.day, c.month, c.year);
        EXPECT_NEAR((GetRahuLongitude(s, 100).Num() - 100) * 60, c.minutes, 1e-9)
            << c.day << "-" << c.month << "-" << c.year;
    }
}

TEST(TrueNodeTest, RahuIsReducedIntoTheCircle) {
    struct Case {
        double sun, node, rahu;
    } cases[] = {
        {44.5, 359.5, 359.5 + 98.0 / 60 - 360},
        {135.3, 0.3, 0.3 - 98.0 / 60 + 360},
    };
    for (const auto& c : cases) {
        ChartData s = TrueNodeSession(c.sun, 5, 7, 2001);
        // Node 359.5 plus 98 minutes passes 360 and comes back near 1.13. Node 0.3 less 98 minutes
        // goes negative and is lifted by 360.
        EXPECT_NEAR(GetRahuLongitude(s, c.node).Num(), c.rahu, 1e-9) << c.node;
    }
}

TEST(TrueNodeTest, ImpossibleBirthDateIsAnError) {
    struct Case {
        Int16 day, month;
        Int32 year;
    } bad[] = {{29, 2, 2001}, {30, 2, 2000}, {31, 4, 2001}, {0, 1, 2001},
               {32, 1, 2001}, {1, 0, 2001},  {1, 13, 2001}};
    for (const auto& c : bad) {
        ChartData s = TrueNodeSession(100, c.day, c.month, c.year);
        // None of these dates exists: 29 February in a common year, 30 February, 31 April, day 0
        // or 32, month 0 or 13. The true-node path must throw instead of interpolating.
        EXPECT_THROW(GetRahuLongitude(s, 50), Error) << c.day << "-" << c.month << "-" << c.year;
    }
    // 29 February is valid in 2000, and the mean-node path accepts even 30 February.
    EXPECT_NO_THROW(GetRahuLongitude(TrueNodeSession(100, 29, 2, 2000), 50));
    ChartData mean = TrueNodeSession(100, 30, 2, 2001);
    mean.TrueRahu = false;
    EXPECT_NO_THROW(CalcMoonAndNodes(mean));
}

TEST(TrueNodeTest, SecondPassUsesTheSunOfTheBirthMoment) {
    ChartData s = TrueNodeSession(0, 15, 6, 1975);
    s.Chart.JulianCenturies = 0.75;
    // The first pass leaves the birth-moment Sun in slot 2, which the second pass must read
    // instead of slot 15.
    RunFirstPass(s);
    s.Chart.SecondPass = 1;
    s.Chart.JulianCenturies += (1.0 / 24) / 36525;
    CalcBodies(s);
    const double rahu = s.Chart.PlanetLong(22);

    // Moving the hour-later Sun leaves the second-pass Rahu untouched, while moving the
    // birth-moment Sun changes it.
    s.Chart.PlanetLong(15) += 40;
    CalcMoonAndNodes(s);
    EXPECT_EQ(s.Chart.PlanetLong(22), rahu);
    s.Chart.PlanetLong(2) += 40;
    CalcMoonAndNodes(s);
    EXPECT_NE(s.Chart.PlanetLong(22), rahu);
}

TEST(MoonTest, MoonAndNodesStayInTheCircle) {
    for (bool trueNode : {false, true}) {
        ChartData s = TrueNodeSession(0, 15, 6, 1975);
        s.TrueRahu = trueNode;
        for (int i = 0; i <= 4000; ++i) {
            // T sweeps from -1 to about 1.92 while the Sun steps 7.3 degrees at a time, so both
            // node paths meet a wide spread of Sun-node distances.
            s.Chart.JulianCenturies = -1 + i * 0.00073;
            s.Chart.PlanetLong(2) = std::fmod(i * 7.3, 360.0);
            CalcMoonAndNodes(s);
            for (long slot : {8, 9, 10}) {
                ASSERT_GE(s.Chart.PlanetLong(slot), 0) << slot << " at T " << s.Chart.JulianCenturies;
                ASSERT_LT(s.Chart.PlanetLong(slot), 360) << slot << " at T " << s.Chart.JulianCenturies;
            }
            // The nodes must stay exactly opposite after reduction into the circle.
            ASSERT_NEAR(std::abs(ArcFrom(s.Chart.PlanetLong(9), s.Chart.PlanetLong(10))), 180, 1e-9);
        }
    }
}

// The total solar eclipse of 1999 August 11: new Moon at about 11h 08m UT,
// with the Sun close to a node (within the eclipse limit of about 18 degrees).
TEST(MoonTest, NewMoonAndNodeAtThe1999Eclipse) {
    ChartData s = TrueNodeSession(0, 11, 8, 1999);
    // 2451401.5 is the Julian day of 11 August 1999 at 0h UT. Adding 11h 08m as a fraction of a
    // day gives the moment of the new Moon.
    s.Chart.JulianCenturies = CenturiesFromJulianDay(2451401.5 + (11 + 8.0 / 60) / 24);
    RunFirstPass(s);
    const double sun = s.Chart.PlanetLong(2), moon = s.Chart.PlanetLong(8);
    EXPECT_NEAR(ArcFrom(sun, moon), 0, 0.1);
    const double fromNode = std::min(std::abs(ArcFrom(sun, s.Chart.PlanetLong(9))),
                                     std::abs(ArcFrom(sun, s.Chart.PlanetLong(10))));
    EXPECT_LT(fromNode, 18);
}
