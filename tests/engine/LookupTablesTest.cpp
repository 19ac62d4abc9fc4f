/*
 * Checks the name and number tables that FillLookupTables builds. These cover sign and nakshatra
 * keys, their lords reached through the traditional planet order, the Vimshottari dasha lords and
 * years, and the keys for tithi, yoga, weekday and sign attributes. The fixture fills one
 * LookupTables per test. Lookups outside a table throw RangeError, and SignOfKey maps a key back
 * to its sign only on an exact match.
 */
#include "engine/Horoscope.h"

#include "common/Error.h"
#include "engine/Keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tormuna {
namespace {

class LookupTablesTest : public ::testing::Test {
protected:
    LookupTablesTest() { FillLookupTables(t); }
    // A lord index goes through TraditionalOrder before it picks a planet name, so both tables
    // must agree for the right name to come out.
    std::string LordNameOfSign(int s) const { return t.PlanetNameKeys(t.TraditionalOrder(t.SignLord(s))); }
    std::string LordNameOfNakshatra(int n) const {
        // NakshatraLord is indexed by n mod 9: nakshatras 1, 10 and 19 share index 1, and 9, 18
        // and 27 fall on index 0.
        return t.PlanetNameKeys(t.TraditionalOrder(t.NakshatraLord(n % 9)));
    }
    LookupTables t;
};

TEST_F(LookupTablesTest, LordsThroughTheTraditionalOrder) {
    struct Case {
        int sign;
        const char* key;
        const char* lord;
    };
    const Case signs[] = {{1, "_Mesh", "_MANGAL"},  {2, "_Vrisha", "_SHUKRA"}, {3, "_Mithun", "_BUDHA"},
                          {4, "_Kark", "_CHANDRA"}, {5, "_Simha", "_RAVI"},    {9, "_Dhanu", "_GURU"},
                          {10, "_Makar", "_SANI"},  {12, "_Meen", "_GURU"}};
    for (const auto& c : signs) {
        EXPECT_EQ(t.SignKeys(c.sign), c.key);
        EXPECT_EQ(LordNameOfSign(c.sign), c.lord) << c.sign;
    }
    struct NakCase {
        int n;
        const char* key;
        const char* lord;
    };
    const NakCase naks[] = {{1, "_Ashvini", "_KETU"},   {2, "_Bharni", "_SHUKRA"}, {9, "_Ashlesha", "_BUDHA"},
                            {10, "_Maagh", "_KETU"},    {15, "_Swati", "_RAHU"},   {25, "_P_BHADRA", "_GURU"},
                            {26, "_U_BHADRA", "_SANI"}, {27, "_Revati", "_BUDHA"}};
    for (const auto& c : naks) {
        EXPECT_EQ(t.NakshatraKeys(c.n), c.key);
        EXPECT_EQ(LordNameOfNakshatra(c.n), c.lord) << c.n;
    }
}

TEST_F(LookupTablesTest, NakshatraLordsFollowTheVimshottariOrder) {
    // Nakshatra n belongs to dasha position (n - 1) Mod 9; the lord tables must agree.
    for (int n = 1; n <= 27; ++n) {
        // Dasha lord names are in mixed case. Uppercased and given a leading underscore, "Ketu"
        // becomes "_KETU", the form of the planet name keys.
        std::string dashaLord = t.DashaLordKeys((n - 1) % 9);
        std::transform(dashaLord.begin(), dashaLord.end(), dashaLord.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        EXPECT_EQ("_" + dashaLord, LordNameOfNakshatra(n)) << n;
    }
    int years = 0;
    for (int i = 0; i <= 8; ++i)
        years += t.DashaYears(i);
    // The nine periods must total 120 years.
    EXPECT_EQ(years, 120);
    // Each lord's own years: a swap keeps the sum.
    const struct {
        const char* lord;
        int years;
    } periods[] = {{"Ketu", 7},  {"Shukra", 20}, {"Ravi", 6},  {"Chandra", 10}, {"Mangal", 7},
                   {"Rahu", 18}, {"Guru", 16},   {"Sani", 19}, {"Budha", 17}};
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(t.DashaLordKeys(i), periods[i].lord) << i;
        EXPECT_EQ(t.DashaYears(i), periods[i].years) << periods[i].lord;
    }
}

TEST_F(LookupTablesTest, TithiWeekdayYogaAndAvakahada) {
    // Tithi keys cover one half-month, so a tithi past 15 is taken mod 15: 16 is the first and 29
    // the fourteenth.
    EXPECT_EQ(t.TithiKeys(16 % 15), "_Pratipada");
    EXPECT_EQ(t.TithiKeys(29 % 15), "_Chaturdashi");
    EXPECT_EQ(t.YogaKeys(1), "_Viskumbh");
    EXPECT_EQ(t.YogaKeys(27), "_Vaidhriti");
    EXPECT_EQ(t.WeekdayNames(1), "Sunday");
    EXPECT_EQ(t.WeekdayNames(7), "Saturday");
    EXPECT_EQ(t.SignAttributes(9, 3), "_MAANAV/CHAT");
    EXPECT_EQ(t.SignAttributeHeaders(2), "_HANSAK");
    EXPECT_EQ(t.PadaVarga(26, 3), "_SIMHA");
    EXPECT_EQ(t.NakshatraYoni(14), "_VYAGHRA");
    EXPECT_EQ(t.NakshatraYoni(16), "_VYAGH");
    EXPECT_EQ(t.PlanetKeys(8), "CHANDRA");
    EXPECT_EQ(t.VargaNameKeys(4), "Navamsa");
    // Index 0 stays empty.
    EXPECT_EQ(t.SignKeys(0), "");
}

TEST_F(LookupTablesTest, SignKeysNameTheTwelveSignsExactly) {
    EXPECT_EQ(SignOfKey("_Mesh"), 1);
    EXPECT_EQ(SignOfKey("_Kark"), 4);
    EXPECT_EQ(SignOfKey("_Meen"), 12);
    // Matching is exact, so case, the leading underscore and trailing spaces all count; a miss
    // returns 0.
    for (const char* other : {"_kark", "", "Kark", "_Kark "})
        EXPECT_EQ(SignOfKey(other), 0) << other;
    for (int sign = 1; sign <= 12; ++sign)
        EXPECT_EQ(SignOfKey(t.SignKeys(sign)), sign);
}

TEST_F(LookupTablesTest, IndexOutsideATableIsAnError) {
    EXPECT_THROW(t.SignKeys(13), RangeError);
    EXPECT_THROW(t.NakshatraKeys(28), RangeError);
    // An index past the end of either dimension throws, here the second PadaVarga index.
    EXPECT_THROW(t.PadaVarga(1, 5), RangeError);
    EXPECT_THROW(t.DashaYears(9), RangeError);
}

} // namespace
} // namespace tormuna
