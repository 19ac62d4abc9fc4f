#include "engine/Panchang.h"

#include "EngineFixtures.h"
#include "engine/Horoscope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tormuna {
namespace {

ChartData SunSession(int day, int month, int year, double lat, double lon, double zoneMeridian) {
    ChartData s;
    s.Birth.Day = static_cast<Int16>(day);
    s.Birth.Month = static_cast<Int16>(month);
    s.Birth.Year = year;
    s.Chart.Latitude = lat;
    s.Chart.Longitude = lon;
    s.Chart.ZoneMeridian = zoneMeridian;
    return s;
}

SunRiseSet SunRiseSetAt(int day, int month, int year, double lat, double lon, double zoneMeridian) {
    const ChartData s = SunSession(day, month, year, lat, lon, zoneMeridian);
    return GetSunRiseSet(s.Birth, s.Chart);
}

TEST(GetSunRiseSet, Delhi) {
    const ChartData s = SunSession(1, 1, 2000, 28 + 37.0 / 60, 77 + 13.0 / 60, 82.5);
    const SunRiseSet r = GetSunRiseSet(s.Birth, s.Chart);
    ASSERT_TRUE(r.RisesAndSets());
    EXPECT_EQ(r.Hours(0), 0);
    EXPECT_NEAR(r.Hours(1), 6.9133, 1e-4);
    EXPECT_NEAR(r.Hours(2), 17.1233, 1e-4);
    EXPECT_NEAR(r.Hours(3), 7.2655, 1e-4);
    EXPECT_NEAR(r.Hours(4), 17.4755, 1e-4);
}

TEST(GetSunRiseSet, DayCountAcrossYearsAndMonths) {
    // The day count and the model must move the sunrise smoothly from day to
    // day: no jump where 30.6 * m or 365.25 * y could fall a hair short.
    for (int year : {1900, 1960, 2000, 2100}) {
        double prev = SunRiseSetAt(31, 12, year - 1, 40, -74, -75).Hours(3);
        const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= daysIn[m - 1] + (m == 2 && leap ? 1 : 0); ++d) {
                const double rise = SunRiseSetAt(d, m, year, 40, -74, -75).Hours(3);
                ASSERT_LT(std::abs(rise - prev), 2.0 / 60) << d << "-" << m << "-" << year;
                prev = rise;
            }
        }
    }
}

TEST(GetSunRiseSet, EquatorHasTwelveHourDays) {
    for (int month : {1, 3, 6, 9, 12}) {
        const SunRiseSet r = SunRiseSetAt(21, month, 1990, 0, 36.8, 45);
        ASSERT_TRUE(r.RisesAndSets());
        EXPECT_NEAR(r.Hours(4) - r.Hours(3), 12, 1e-12) << month;
        EXPECT_NEAR(r.Hours(2) - r.Hours(1), 12, 1e-12) << month;
        // Local mean time differs from zone time by the meridians' difference.
        EXPECT_NEAR(r.Hours(3) - r.Hours(1), (45 - 36.8) / 15, 1e-12);
    }
}

TEST(GetSunRiseSet, PolarDayAndNightAreStatesNotErrors) {
    struct Case {
        int month;
        double lat;
        SunDay expected;
    };
    const Case cases[] = {
        {6, 70, SunDay::AlwaysUp},   {12, 70, SunDay::AlwaysDown}, {6, -70, SunDay::AlwaysDown},
        {12, -70, SunDay::AlwaysUp}, {6, 89.9, SunDay::AlwaysUp},  {3, 60, SunDay::RisesAndSets},
    };
    for (const auto& c : cases) {
        const SunRiseSet r = SunRiseSetAt(21, c.month, 2010, c.lat, 20, 15);
        EXPECT_EQ(r.State, c.expected) << c.month << " " << c.lat;
        if (!r.RisesAndSets()) {
            EXPECT_EQ(r.Hours(3), 0);
        }
    }
}

Panchang PanchangOf(double sun, double moon) {
    ChartData s;
    s.Chart.PlanetLong(2) = sun;
    s.Chart.PlanetLong(8) = moon;
    return GetPanchang(s.Chart);
}

TEST(GetPanchang, CalendarItems) {
    struct Case {
        double sun, moon;
        Int16 tithi, pada, nakshatra, yoga, moonSign;
    };
    const Case cases[] = {
        {100, 100.5, 1, 3, 8, 15, 3}, // 0.5 degrees ahead: the first tithi
        {100, 112, 1, 2, 9, 15, 3},   // 12 degrees ahead: e = 1 exactly, still tithi 1
        {100, 112.1, 2, 2, 9, 15, 3},
        {200, 13.3333, 15, 4, 1, 15, 0}, // end of the first nakshatra
        {200, 13.34, 15, 1, 2, 16, 0},
        {6.5, 358.5, 30, 4, 27, 27, 11}, // Moon + Sun = 365: the first yoga, code 27
        {2, 3, 1, 1, 1, 0, 0},           // Moon + Sun = 5: the first yoga, code 0
        {0, 359.9, 30, 4, 27, 26, 11},
        {10, 190, 15, 2, 15, 15, 6}, // full Moon ends the fifteenth tithi
        {10, 190.1, 16, 2, 15, 15, 6},
    };
    for (const auto& c : cases) {
        const Panchang p = PanchangOf(c.sun, c.moon);
        EXPECT_EQ(p, (Panchang{c.tithi, c.pada, c.nakshatra, c.yoga, c.moonSign}))
            << "Sun " << c.sun << " Moon " << c.moon << ": " << p.Tithi << " " << p.Pada << " " << p.Nakshatra
            << " " << p.Yoga << " " << p.MoonSign;
    }
}

TEST(GetPanchang, ExactNewMoonEndsTheThirtiethTithi) {
    // Tithi t covers (t - 1, t] twelve-degree steps; Moon on the Sun is the
    // last moment of tithi 30, not a tithi 0 that reads as full Moon.
    EXPECT_EQ(PanchangOf(123.25, 123.25).Tithi, 30);
    EXPECT_EQ(PanchangOf(123.25, 123.26).Tithi, 1);
}

TEST(GetPanchang, LeavesItsWorkValues) {
    ChartData s;
    s.Chart.PlanetLong(2) = 10;
    s.Chart.PlanetLong(8) = 50;
    GetPanchang(s.Chart);
    EXPECT_EQ(s.Chart.PanchangFrac(1), 3);
    EXPECT_DOUBLE_EQ(s.Chart.PanchangFrac(2), 60 * 3 / 40.0);
    EXPECT_DOUBLE_EQ(s.Chart.PanchangFrac(3), 50 / 30.0);
}

TEST(GetPanchang, AfterARun) {
    ChartData s;
    testing::SetBirth(s, 15, 8, 1947, 0, 0, 0, testing::kDelhi);
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
    const Panchang p = GetPanchang(s.Chart);
    const double moon = s.Chart.PlanetLong(8);
    EXPECT_EQ(p.Nakshatra, static_cast<int>(std::floor(moon / (40.0 / 3))) + 1);
    EXPECT_EQ(p.MoonSign, s.Chart.VargaSign(8, 1) - 1);
    EXPECT_TRUE(GetSunRiseSet(s.Birth, s.Chart).RisesAndSets());
}

} // namespace
} // namespace tormuna
