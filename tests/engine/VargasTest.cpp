#include "engine/Vargas.h"

#include "common/Error.h"
#include "engine/Horoscope.h"

#include <gtest/gtest.h>

#include <array>

namespace tormuna {
namespace {

std::array<Int16, 7> SevenCharts(double lon) {
    ChartState c;
    CalcBodyVargaSigns(c, "_RAVI", lon, 1);
    std::array<Int16, 7> signs{};
    for (int chart = 1; chart <= 7; ++chart)
        signs[chart - 1] = c.VargaSign(2, chart);
    return signs;
}

TEST(CalcBodyVargaSigns, WorkedExamples) {
    struct Case {
        double lon;
        std::array<Int16, 7> expected; // Rasi, Drekkana, Saptamsa, Navamsa, Dasamsa, Dwadasamsa, Shodasamsa
    };
    const Case cases[] = {
        {0, {1, 1, 1, 1, 1, 1, 1}},
        {29.999, {1, 9, 7, 9, 10, 12, 4}},
        {45, {2, 6, 11, 2, 3, 8, 1}},
        // A part begins at its boundary, in every sign: 10 and 20 degrees
        // begin the second and third drekkana, 6 of Taurus its third tenth.
        {10, {1, 5, 3, 4, 4, 5, 6}},
        {20, {1, 9, 5, 7, 7, 9, 11}},
        {36, {2, 2, 9, 11, 12, 4, 8}},
        {40, {2, 6, 10, 1, 1, 6, 10}},
        {80, {3, 11, 7, 1, 9, 11, 7}},
        // Values that fold from 12 or 0 come out as Pisces.
        {330, {12, 12, 6, 4, 8, 12, 9}},
        {359.999, {12, 8, 12, 12, 5, 11, 12}},
        // Past 360 the fold gives the signs of 5 degrees.
        {365, {1, 1, 2, 2, 2, 3, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SevenCharts(c.lon), c.expected) << c.lon;
}

TEST(CalcBodyVargaSigns, WritesOnlyItsOwnRow) {
    ChartState c;
    c.VargaSign(3, 0) = 9; // the work chart belongs to the pages
    CalcBodyVargaSigns(c, "", 100, 2);
    EXPECT_EQ(c.VargaSign(3, 0), 9);
    EXPECT_EQ(c.VargaSign(3, 1), 4);
    EXPECT_EQ(c.VargaSign(2, 1), 0);
    EXPECT_EQ(c.VargaSign(4, 1), 0);
}

class ShodasaVargaTest : public ::testing::Test {
protected:
    ShodasaVargaTest() { FillLookupTables(s.Tables); }

    // Row p (traditional order) of the sixteen charts for a longitude given to
    // the body of traditional number p.
    std::array<Int16, 16> Row(int p, double lon) {
        if (p == 1) {
            s.Chart.BhavMadhya(1) = lon;
        } else {
            s.Chart.PlanetLong(s.Tables.TraditionalOrder(p)) = lon;
        }
        CalcShodasaVargas(s);
        std::array<Int16, 16> row{};
        for (int k = 1; k <= 16; ++k)
            row[k - 1] = s.Chart.ShodasaVarga(k, p);
        return row;
    }
    ChartData s;
};

TEST_F(ShodasaVargaTest, WorkedExamples) {
    struct Case {
        int p;
        double lon;
        std::array<Int16, 16> expected;
    };
    const Case cases[] = {
        {1, 0, {1, 5, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1}},
        // Taurus 15 degrees, an even sign.
        {2, 45, {2, 5, 6, 8, 11, 2, 3, 8, 1, 7, 4, 5, 12, 3, 3, 8}},
        // Pisces 29.5 degrees (Moon, traditional 3).
        {3, 359.5, {12, 5, 8, 9, 12, 12, 5, 11, 12, 12, 3, 12, 8, 10, 5, 11}},
        // Leo 12.25 degrees (Mars, traditional 4).
        {4, 132.25, {5, 5, 9, 8, 7, 4, 9, 9, 11, 5, 2, 12, 9, 5, 11, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row(c.p, c.lon), c.expected) << c.p << " at " << c.lon;
    EXPECT_EQ(s.Chart.ShodasaVargaNames(1), "Rashi");
    EXPECT_EQ(s.Chart.ShodasaVargaNames(13), "Thrisamsa");
    EXPECT_EQ(s.Chart.ShodasaVargaNames(16), "Shatyamsa");
}

TEST_F(ShodasaVargaTest, ThrisamsaBoundaries) {
    struct Case {
        double lon;
        Int16 expected;
    };
    // Aries (odd) at 0, 5, 10, 18, 25 degrees; Taurus (even) at 4.9, 5, 12, 20, 25.
    const Case cases[] = {{0, 1},    {5, 11}, {10, 9},  {18, 3},  {25, 7},
                          {34.9, 2}, {35, 6}, {42, 12}, {50, 10}, {55, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(Row(2, c.lon)[12], c.expected) << c.lon;
}

// Five charts of the sixteen are the same divisions as charts of the seven,
// written another way; they must agree everywhere.
TEST_F(ShodasaVargaTest, AgreesWithTheSevenCharts) {
    for (double lon = 0.125; lon < 360; lon += 0.25) {
        const auto sixteen = Row(2, lon);
        const auto seven = SevenCharts(lon);
        ASSERT_EQ(sixteen[0], seven[0]) << lon; // Rashi
        ASSERT_EQ(sixteen[2], seven[1]) << lon; // Drekkana
        ASSERT_EQ(sixteen[5], seven[3]) << lon; // Navamsa
        ASSERT_EQ(sixteen[6], seven[4]) << lon; // Dasamsa
        ASSERT_EQ(sixteen[7], seven[5]) << lon; // Dwadasamsa
        ASSERT_EQ(sixteen[8], seven[6]) << lon; // Shodasamsa
        for (Int16 sign : sixteen) {
            ASSERT_GE(sign, 1) << lon;
            ASSERT_LE(sign, 12) << lon;
        }
    }
}

TEST_F(ShodasaVargaTest, NegativeLongitudeIsAnError) {
    EXPECT_THROW(Row(5, -0.5), ArithmeticError);
}

class FriendshipTest : public ::testing::Test {
protected:
    // Places the nine planets (1 Sun .. 9 Ketu) in the given signs.
    void Place(std::array<Int16, 9> signs) {
        for (int i = 1; i <= 9; ++i)
            c.ShodasaVarga(1, i + 1) = signs[i - 1];
        CalcPlanetFriendship(c);
    }
    ChartState c;
};

TEST_F(FriendshipTest, TemporalAndCompound) {
    // Sun in Aries, Moon in Cancer, Mercury with the Moon, the rest in Libra.
    Place({1, 4, 7, 4, 7, 7, 7, 7, 7});
    struct Case {
        int i, j;
        const char* natural;
        const char* temporal;
        const char* compound;
    };
    const Case cases[] = {
        {1, 2, "2", "2", "3"},                        // Moon 4th from Sun's sign: d = 10
        {2, 1, "2", "2", "3"},                        // d = 4
        {4, 2, "0", "0", "4"},                        // Mercury and Moon together: enemies twice
        {2, 4, "2", "0", "1"}, {3, 5, "2", "0", "1"}, // Mars and Jupiter in the same sign
        {5, 4, "0", "2", "1"}, {1, 3, "2", "0", "1"}, // Mars 7th from the Sun
        {6, 8, "2", "0", "1"}, {4, 1, "2", "2", "3"}, // Mercury 4th from the Sun: d = 4
        {2, 6, "1", "2", "2"},                        // Moon 10th from Venus
        {7, 2, "0", "2", "1"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.Maitri(k.i, k.j, 1), k.natural) << k.i << "," << k.j;
        EXPECT_EQ(c.Maitri(k.i, k.j, 2), k.temporal) << k.i << "," << k.j;
        EXPECT_EQ(c.Maitri(k.i, k.j, 3), k.compound) << k.i << "," << k.j;
    }
    EXPECT_EQ(c.Maitri(1, 1, 0), " 22120000");
    EXPECT_EQ(c.Maitri(9, 1, 0), "00211200 ");
    EXPECT_EQ(c.Maitri(3, 3, 3), ""); // the diagonal holds nothing
}

TEST_F(FriendshipTest, TemporalRelationIsSymmetricInDistance) {
    // Across every pair of signs: 2nd, 3rd, 4th, 10th, 11th, 12th are friends.
    for (Int16 a = 1; a <= 12; ++a) {
        for (Int16 b = 1; b <= 12; ++b) {
            Place({a, b, 1, 1, 1, 1, 1, 1, 1});
            int d = a + 1 - b;
            if (d < 1) d += 12;
            const bool friendly = d == 2 || d == 3 || d == 4 || d >= 10;
            ASSERT_EQ(c.Maitri(1, 2, 2), friendly ? "2" : "0") << a << " " << b;
            ASSERT_EQ(c.Maitri(2, 1, 2) == "2", friendly) << a << " " << b;
        }
    }
}

} // namespace
} // namespace tormuna
