/*
 * Checks the day count and the full horoscope run against fixed dates and places. CalcDayNumber
 * turns a civil date into a whole day count. The fixture's Run fills a fresh ChartData through
 * SetBirth and hands its Birth, the ChartData itself, its Chart and its Tables to CalcHoroscope.
 * The tests then read back the time argument, place, ayanamsa shift, both passes of planet
 * longitudes and the house cusps. The second pass is one hour after the first: slots 2 to 13 hold
 * bodies at the birth moment and slots 15 to 26 the same bodies an hour later.
 */
#include "engine/Horoscope.h"

#include "EngineFixtures.h"
#include "common/Error.h"
#include "engine/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tormuna {
namespace {

using testing::kDelhi;
using testing::kGreenwich;
using testing::Place;
using testing::SetBirth;

// The count puts 31 December 1899 at 694025 and 1 January 2000 at 730550, exactly 36525 days (one
// Julian century) later; the time-argument tests rely on that span.
TEST(CalcDayNumber, KnownDates) {
    struct Case {
        int day, month, year;
        Int32 expected;
    };
    // 4 and 15 October 1582 are 11 days apart, so the count follows the Gregorian calendar
    // backwards with no switch from the Julian one.
    const Case cases[] = {
        {31, 12, 1899, 694025},
        {1, 1, 1900, 694026},
        {1, 1, 2000, 730550},
        {29, 2, 2000, 730609},
        {1, 3, 2000, 730610},
        {4, 10, 1582, 578155},
        {15, 10, 1582, 578166},
        // Months 4, 9 and 14 make 30.6 * (month + 1) whole: 153, 306, 459.
        {1, 4, 2001, 731006},
        {1, 9, 2001, 731159},
        {1, 2, 2001, 730947},
        // Nothing is checked: month 0 is December of the year before, day 0 the day before the 1st.
        {1, 0, 2000, 730519},
        {0, 1, 2000, 730549},
        // Negative years floor toward minus infinity.
        {1, 3, -1, -241},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcDayNumber(c.day, c.month, c.year), c.expected)
            << c.day << "-" << c.month << "-" << c.year;
    }
}

TEST(CalcDayNumber, CountsDaysWithoutGaps) {
    // Consecutive dates across month ends, leap days and century years differ by one.
    const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The years 1700, 1900 and 2100 are common years and 1600 and 2000 are leap years, so every
    // branch of the Gregorian leap rule is crossed.
    for (int year : {1600, 1700, 1899, 1900, 1996, 2000, 2100}) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        // Starting from 31 December of the year before makes the first comparison cross the year
        // boundary as well.
        Int32 prev = CalcDayNumber(31, 12, year - 1);
        for (int m = 1; m <= 12; ++m) {
            const int n = daysIn[m - 1] + (m == 2 && leap ? 1 : 0);
            for (int d = 1; d <= n; ++d) {
                const Int32 cur = CalcDayNumber(d, m, year);
                ASSERT_EQ(cur, prev + 1) << d << "-" << m << "-" << year;
                prev = cur;
            }
        }
    }
}

// A year near two thousand million gives a day count beyond Int32, and the call must report it by
// throwing ArithmeticError.
TEST(CalcDayNumber, YearOutOfRangeIsAnOverflow) {
    EXPECT_THROW(CalcDayNumber(1, 1, 2000000000L), ArithmeticError);
}

class CalcHoroscopeTest : public ::testing::Test {
protected:
    // Every part passed to CalcHoroscope comes from one ChartData, so the birth record, session
    // options, chart and tables stay together.
    ChartData Run(int day, int month, int year, int hour, int minute, int second, const Place& p,
                  Int16 ayanamsa = AyanamsaLahiri, bool trueRahu = true, Value clockCorrection = Value()) {
        ChartData s;
        SetBirth(s, day, month, year, hour, minute, second, p, ayanamsa, trueRahu, clockCorrection);
        CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
        return s;
    }
};

TEST_F(CalcHoroscopeTest, TimeArgument) {
    struct Case {
        int day, month, year, hour, minute;
        Place place;
        Value correction;
        double dayFraction;
        double centuries;
    };
    // DayFraction counts from noon of the civil date in Universal time. Delhi clock 5:30 less the
    // 5.5-hour zone is 0h UT, half a day before noon, hence -0.5. JulianCenturies is the day count
    // since 31 December 1899 plus that fraction, over 36525, so Greenwich noon on 1 January 2000
    // gives exactly 1.
    const Case cases[] = {
        {31, 12, 1899, 12, 0, kGreenwich, Value(), 0, 0},
        {1, 1, 2000, 12, 0, kGreenwich, Value(), 0, 1},
        {1, 1, 2000, 5, 30, kDelhi, Value(), -0.5, (730550 - 694025 - 0.5) / 36525.0},
        // The zone carries the Universal moment into the day before.
        {1, 1, 2000, 2, 0, kDelhi, Value(), (2 - 17.5) / 24, (730550 - 694025 + (2 - 17.5) / 24) / 36525.0},
        // A war-time correction of +1 hour brings the clock to standard time.
        {1, 1, 2000, 4, 30, kDelhi, 1, -0.5, (730550 - 694025 - 0.5) / 36525.0},
    };
    for (const auto& c : cases) {
        const ChartData s =
            Run(c.day, c.month, c.year, c.hour, c.minute, 0, c.place, AyanamsaLahiri, true, c.correction);
        EXPECT_NEAR(s.Chart.DayFraction, c.dayFraction, 1e-15) << c.day << "-" << c.year << " " << c.hour;
        // Within the rounding of adding and taking back the hour of the second pass.
        EXPECT_NEAR(s.Chart.JulianCenturies, c.centuries, 1e-15) << c.day << "-" << c.year << " " << c.hour;
        // After a run, the chart is left in its second pass.
        EXPECT_EQ(s.Chart.SecondPass, 1);
    }
}

TEST_F(CalcHoroscopeTest, PlaceFromDirectionLetters) {
    struct Case {
        const char* latDir;
        const char* lonDir;
        double lat, lon;
    };
    // Only "S" and "W", exactly, turn the sign.
    const Case cases[] = {
        {"N", "E", 28.5, 77.25}, {"S", "W", -28.5, -77.25}, {"s", "w", 28.5, 77.25}, {"", "", 28.5, 77.25}};
    // 28 degrees 30 minutes and 77 degrees 15 minutes give 28.5 and 77.25. The zone meridian is
    // copied whatever the letters are.
    for (const auto& c : cases) {
        const Place p{28, 30, c.latDir, 77, 15, c.lonDir, 82.5};
        const ChartData s = Run(1, 1, 2000, 12, 0, 0, p);
        EXPECT_DOUBLE_EQ(s.Chart.Latitude, c.lat) << c.latDir;
        EXPECT_DOUBLE_EQ(s.Chart.Longitude, c.lon) << c.lonDir;
        EXPECT_DOUBLE_EQ(s.Chart.ZoneMeridian, 82.5);
    }
}

// An empty Value and a zero correction must yield identical charts, field for field.
TEST_F(CalcHoroscopeTest, EmptyClockCorrectionCountsAsZero) {
    EXPECT_EQ(Run(15, 8, 1947, 0, 0, 0, kDelhi, AyanamsaLahiri, true, Value()).Chart,
              Run(15, 8, 1947, 0, 0, 0, kDelhi, AyanamsaLahiri, true, 0).Chart);
}

TEST_F(CalcHoroscopeTest, ClockCorrectionShiftsUniversalTime) {
    // Clock 10:00 with -1 hour is the moment of clock 09:00 without correction.
    const ChartData corrected = Run(15, 8, 1947, 10, 0, 0, kDelhi, AyanamsaLahiri, true, -1);
    const ChartData plain = Run(15, 8, 1947, 9, 0, 0, kDelhi);
    EXPECT_EQ(corrected.Chart, plain.Chart);
    const ChartData uncorrected = Run(15, 8, 1947, 10, 0, 0, kDelhi);
    // One hour in centuries is 1/24/36525, about 1.14e-6.
    EXPECT_NEAR(uncorrected.Chart.JulianCenturies - corrected.Chart.JulianCenturies, 1.0 / 24 / 36525, 1e-15);
}

TEST_F(CalcHoroscopeTest, AyanamsaIndexChoosesTheShift) {
    const ChartData lahiri = Run(20, 3, 1980, 6, 0, 0, kDelhi, AyanamsaLahiri);
    // PlanetLong(1) holds the ayanamsa chosen for the chart; for Lahiri it is a quadratic in
    // JulianCenturies.
    const double lahiriValue = 22.460148 + 1.396042 * lahiri.Chart.JulianCenturies +
                               0.000308 * lahiri.Chart.JulianCenturies * lahiri.Chart.JulianCenturies;
    EXPECT_NEAR(lahiri.Chart.PlanetLong(1), lahiriValue, 1e-9);
    // Indexes that name no known ayanamsa, here -1, 3 and 99, give the same chart as Lahiri.
    for (Int16 other : {Int16(-1), Int16(3), Int16(99)}) {
        EXPECT_EQ(Run(20, 3, 1980, 6, 0, 0, kDelhi, other).Chart, lahiri.Chart) << other;
    }
    // K.P. for March 1980 depends on the year and month alone.
    EXPECT_NEAR(Run(20, 3, 1980, 6, 0, 0, kDelhi, AyanamsaKP).Chart.PlanetLong(1), 23.478472, 5e-7);
    const ChartData raman = Run(20, 3, 1980, 6, 0, 0, kDelhi, AyanamsaRaman);
    // Raman's value is taken while the time is still one hour on.
    const double later = raman.Chart.JulianCenturies + 1.0 / 24 / 36525;
    EXPECT_NEAR(raman.Chart.PlanetLong(1), 21.013972 + 1.398191 * later, 1e-9);
}

TEST_F(CalcHoroscopeTest, SecondPassIsOneHourLater) {
    const ChartData s = Run(1, 1, 2000, 12, 0, 0, kGreenwich);
    // The Moon moves about half a degree an hour.
    double moonStep = s.Chart.PlanetLong(21) - s.Chart.PlanetLong(8);
    if (moonStep < 0) moonStep += 360;
    EXPECT_GT(moonStep, 0.4);
    EXPECT_LT(moonStep, 0.7);
    double sunStep = s.Chart.PlanetLong(15) - s.Chart.PlanetLong(2);
    if (sunStep < 0) sunStep += 360;
    // The Sun moves about a degree a day, so one hour is close to 1/24 of a degree.
    EXPECT_NEAR(sunStep, 0.0425, 0.004);
    // Slots 0 and 14 sit just before each pass's range and stay zero.
    EXPECT_EQ(s.Chart.PlanetLong(0), 0);
    EXPECT_EQ(s.Chart.PlanetLong(14), 0);
}

// The hour-later pass reuses the perturbations and the Lahiri ayanamsa of
// the birth moment; recomputing either would move the outer planets.
TEST_F(CalcHoroscopeTest, SecondPassKeepsTheBirthMomentsCorrections) {
    const ChartData s = Run(9, 11, 1989, 17, 45, 0, kDelhi, AyanamsaLahiri, true);
    // T for the birth moment is computed afresh from the day count and DayFraction, because the
    // stored JulianCenturies carries the rounding from adding and removing the hour.
    const double t0 =
        (CalcDayNumber(9, 11, 1989) - 694025 + s.Chart.DayFraction) / 36525; // before the hour is added
    const double later = t0 + 1.0 / 24 / 36525;

    // Replays the second pass by hand. The perturbations and Lahiri ayanamsa are taken at t0 or at
    // the later time, then every body is computed at the later time with SecondPass set, so the
    // results land in slots 15 to 26.
    auto secondPass = [&](bool correctionsAtBirth) {
        ChartData r = s;
        r.Chart.JulianCenturies = correctionsAtBirth ? t0 : later;
        CalcJupiterSaturnPerturbations(r);
        CalcLahiriAyanamsa(r);
        r.Chart.SecondPass = 1;
        r.Chart.JulianCenturies = later;
        for (auto body : {CalcSun, CalcMercury, CalcVenus, CalcMars, CalcJupiter, CalcSaturn,
                          CalcMoonAndNodes, CalcUranus, CalcNeptune, CalcPluto}) {
            body(r);
        }
        return r.Chart.PlanetLong;
    };
    // Only corrections taken at the birth moment reproduce the engine's second pass exactly.
    EXPECT_EQ(secondPass(true), s.Chart.PlanetLong);
    const auto recomputed = secondPass(false);
    // Slots 19 and 24 are Jupiter and Uranus in the second pass.
    EXPECT_NE(recomputed(19), s.Chart.PlanetLong(19)); // Jupiter
    EXPECT_NE(recomputed(24), s.Chart.PlanetLong(24)); // Uranus
}

TEST_F(CalcHoroscopeTest, FillsTheLookupTables) {
    const ChartData s = Run(1, 1, 2000, 12, 0, 0, kDelhi);
    LookupTables expected;
    FillLookupTables(expected);
    EXPECT_EQ(s.Tables, expected);
    // Pi is the literal 3.14159265359, not a full-precision constant, so expected values elsewhere
    // must use the same rounding.
    EXPECT_EQ(s.Chart.Pi, 3.14159265359);
    EXPECT_EQ(s.Chart.DegToRad, 3.14159265359 / 180);
}

// Birth data spread over 1900..2100, both hemispheres, east and west.
struct SpreadBirth {
    int day, month, year, hour, minute;
    Place place;
};

// The year steps by 11 from 1900, giving 19 births up to 2098. The day is always 1, 8, 15 or 22,
// the month runs through all twelve, hour and minute vary with k, and the place cycles through the
// seven entries, so every date exists.
std::vector<SpreadBirth> SpreadOfBirths() {
    const Place places[] = {
        kDelhi,
        {33, 52, "S", 151, 12, "E", 150}, // Sydney
        {40, 43, "N", 74, 0, "W", -75},   // New York
        {34, 36, "S", 58, 22, "W", -45},  // Buenos Aires
        {0, 0, "N", 0, 0, "E", 0},        // the equator at Greenwich
        {64, 8, "N", 21, 56, "W", 0},     // Reykjavik
        {1, 17, "S", 36, 49, "E", 45},    // Nairobi
    };
    std::vector<SpreadBirth> births;
    int k = 0;
    for (int year = 1900; year <= 2100; year += 11) {
        const Place& p = places[k % 7];
        births.push_back({1 + (k * 7) % 28, 1 + (k * 5) % 12, year, (k * 5) % 24, (k * 13) % 60, p});
        ++k;
    }
    return births;
}

TEST_F(CalcHoroscopeTest, PropertiesOverASpreadOfBirths) {
    for (const auto& b : SpreadOfBirths()) {
        for (bool trueRahu : {true, false}) {
            const ChartData lahiri =
                Run(b.day, b.month, b.year, b.hour, b.minute, 0, b.place, AyanamsaLahiri, trueRahu);
            const ChartState& c = lahiri.Chart;
            SCOPED_TRACE(::testing::Message()
                         << b.day << "-" << b.month << "-" << b.year << " " << b.hour << ":" << b.minute
                         << " lat " << c.Latitude << " true " << trueRahu);
            // Slot 1 holds the ayanamsa and slot 14 stays zero, so only the body slots of both
            // passes are range-checked.
            for (int slot :
                 {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
                EXPECT_GE(c.PlanetLong(slot), 0) << slot;
                EXPECT_LT(c.PlanetLong(slot), 360) << slot;
            }
            for (int h = 1; h <= 12; ++h) {
                EXPECT_GE(c.BhavMadhya(h), 0) << h;
                EXPECT_LT(c.BhavMadhya(h), 360) << h;
                EXPECT_GE(c.BhavSandhi(h), 0) << h;
                EXPECT_LT(c.BhavSandhi(h), 360) << h;
                for (int chart = 1; chart <= 7; ++chart) {
                    // Each of the first seven varga charts must put every house in a sign from 1
                    // to 12.
                    EXPECT_GE(c.VargaSign(h, chart), 1);
                    EXPECT_LE(c.VargaSign(h, chart), 12);
                }
            }
            EXPECT_GE(c.LocalSiderealTime, 0);
            EXPECT_LT(c.LocalSiderealTime, 24);
            // Ketu lies exactly opposite Rahu in both passes; fmod keeps Rahu plus 180 inside the
            // circle.
            EXPECT_NEAR(std::fmod(c.PlanetLong(9) + 180, 360), c.PlanetLong(10), 1e-9);
            EXPECT_NEAR(std::fmod(c.PlanetLong(22) + 180, 360), c.PlanetLong(23), 1e-9);
            // The ascendant lies within half a circle ahead of the midheaven.
            const double ahead = std::fmod(c.BhavMadhya(1) - c.BhavMadhya(10) + 720, 360);
            EXPECT_GT(ahead, 0);
            EXPECT_LT(ahead, 180);

            for (Int16 other : {AyanamsaKP, AyanamsaRaman}) {
                const ChartData shifted =
                    Run(b.day, b.month, b.year, b.hour, b.minute, 0, b.place, other, trueRahu);
                // Every slot moves by the Lahiri value minus the chosen one.
                const double delta = c.PlanetLong(1) - shifted.Chart.PlanetLong(1);
                // std::remainder folds each difference into -180..180, so a longitude that wraps
                // past 0 still compares as a small number. Slot 14 is skipped because it is always
                // zero.
                for (int slot = 2; slot <= 26; ++slot) {
                    if (slot == 14) continue;
                    const double diff =
                        std::remainder(shifted.Chart.PlanetLong(slot) - c.PlanetLong(slot) - delta, 360.0);
                    EXPECT_NEAR(diff, 0, 1e-9) << "ayanamsa " << other << " slot " << slot;
                }
                // The houses follow the chosen ayanamsa as well.
                const double ascDiff =
                    std::remainder(shifted.Chart.BhavMadhya(1) - c.BhavMadhya(1) - delta, 360.0);
                EXPECT_NEAR(ascDiff, 0, 1e-9) << "ayanamsa " << other;
            }
        }
    }
}

TEST_F(CalcHoroscopeTest, RunsLeaveNoTrace) {
    const auto births = SpreadOfBirths();
    // Each birth is paired with the next, so a different earlier run comes before every reused
    // computation.
    for (std::size_t i = 0; i + 1 < births.size(); ++i) {
        const auto& a = births[i];
        const auto& b = births[i + 1];
        // Two fresh runs of the same birth must agree before the reuse case is compared with them.
        const ChartData fresh = Run(b.day, b.month, b.year, b.hour, b.minute, 0, b.place, AyanamsaKP, false);
        EXPECT_EQ(Run(b.day, b.month, b.year, b.hour, b.minute, 0, b.place, AyanamsaKP, false).Chart,
                  fresh.Chart);

        ChartData reused;
        // The first run uses another ayanamsa and node choice, so any value it left behind would
        // change the second run's chart or tables.
        SetBirth(reused, a.day, a.month, a.year, a.hour, a.minute, 0, a.place, AyanamsaRaman, true);
        CalcHoroscope(reused.Birth, reused, reused.Chart, reused.Tables);
        SetBirth(reused, b.day, b.month, b.year, b.hour, b.minute, 0, b.place, AyanamsaKP, false);
        CalcHoroscope(reused.Birth, reused, reused.Chart, reused.Tables);
        EXPECT_EQ(reused.Chart, fresh.Chart) << b.year;
        EXPECT_EQ(reused.Tables, fresh.Tables);
    }
}

} // namespace
} // namespace tormuna
