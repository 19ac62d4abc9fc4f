#include "BodiesFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

using namespace tormuna;
using namespace tormuna::bodies_test;

namespace {

// A chart after both passes with the given Lahiri value and every body slot
// at `body` degrees.
ChartData ChartWithBodiesAt(double T, double body) {
    ChartData s = SessionAtCenturies(T);
    CalcLahiriAyanamsa(s);
    for (long slot = 2; slot <= 26; ++slot)
        s.Chart.PlanetLong(slot) = body;
    return s;
}

} // namespace

TEST(AyanamsaTest, LahiriValue) {
    struct Case {
        double T, ayanamsa;
    } cases[] = {{0, 22.460148}, {1, 23.856498}, {-1, 21.064414}};
    for (const auto& c : cases) {
        ChartData s = SessionAtCenturies(c.T);
        CalcLahiriAyanamsa(s);
        EXPECT_NEAR(s.Chart.PlanetLong(1), c.ayanamsa, 1e-9) << c.T;
    }
    // Published Lahiri ayanamsa for 2000 January 1: 23 deg 51 min.
    ChartData j2000 = SessionAtCenturies(1);
    CalcLahiriAyanamsa(j2000);
    EXPECT_NEAR(j2000.Chart.PlanetLong(1), 23.85, 0.02);
}

TEST(AyanamsaTest, RamanShiftMovesEverySlotByTheDifference) {
    ChartData s = ChartWithBodiesAt(0, 100);
    s.Chart.PlanetLong(8) = 359.5;
    s.Chart.PlanetLong(20) = 0.25;
    ApplyRamanAyanamsa(s);
    const double delta = 1.446176;
    EXPECT_NEAR(s.Chart.PlanetLong(1), 21.013972, 1e-9);
    for (long slot = 2; slot <= 26; ++slot) {
        if (slot == 8 || slot == 20) continue;
        EXPECT_NEAR(s.Chart.PlanetLong(slot), 100 + delta, 1e-9) << slot;
    }
    EXPECT_NEAR(s.Chart.PlanetLong(8), 359.5 + delta - 360, 1e-9); // 0.946, not 360.946
    EXPECT_NEAR(s.Chart.PlanetLong(20), 0.25 + delta, 1e-9);
}

TEST(AyanamsaTest, RamanUsesTheTimeArgumentItFinds) {
    ChartData s = ChartWithBodiesAt(0, 100);
    s.Chart.JulianCenturies = 2;
    ApplyRamanAyanamsa(s);
    EXPECT_NEAR(s.Chart.PlanetLong(1), 21.013972 + 2 * 1.398191, 1e-9);
    EXPECT_NEAR(s.Chart.PlanetLong(5), 100 + 22.460148 - 21.013972 - 2 * 1.398191, 1e-9);
}

TEST(AyanamsaTest, KPValueFromBirthYearAndMonth) {
    struct Case {
        Int32 year;
        Int16 month;
        double ayanamsa;
    } cases[] = {
        {1980, 3, 23.478472},
        {1900, 1, 22 + 21.0 / 60 + 50.0 / 3600 + 50.0 / 12 / 3600},
        {1850, 12, 22 + 21.0 / 60 + 50.0 / 3600 - 2500.0 / 3600 + 50.0 / 3600},
    };
    for (const auto& c : cases) {
        ChartData s = ChartWithBodiesAt(0.5, 100);
        s.Birth.Year = c.year;
        s.Birth.Month = c.month;
        s.Birth.Day = 31; // the day does not take part
        const double lahiri = s.Chart.PlanetLong(1);
        ApplyKPAyanamsa(s);
        EXPECT_NEAR(s.Chart.PlanetLong(1), c.ayanamsa, 5e-7) << c.year;
        EXPECT_NEAR(s.Chart.PlanetLong(13), 100 + lahiri - c.ayanamsa, 5e-7) << c.year;
    }
}

TEST(AyanamsaTest, BackwardShiftWrapsBelowZero) {
    ChartData s = ChartWithBodiesAt(0, 0.2);
    s.Chart.PlanetLong(1) = 22; // less than the K.P. value of January 1900
    s.Birth.Year = 1900;
    s.Birth.Month = 1;
    ApplyKPAyanamsa(s);
    const double kp = s.Chart.PlanetLong(1);
    EXPECT_NEAR(s.Chart.PlanetLong(2), 0.2 + 22 - kp + 360, 1e-9);
    EXPECT_LT(s.Chart.PlanetLong(2), 360);
}

TEST(AyanamsaTest, KPYearTermBeyond32BitsIsAnOverflow) {
    ChartData s = ChartWithBodiesAt(0, 100);
    s.Birth.Year = 50'000'000;
    s.Birth.Month = 1;
    EXPECT_THROW(ApplyKPAyanamsa(s), ArithmeticError);
    EXPECT_EQ(s.Chart.PlanetLong(2), 100); // nothing shifted
}
