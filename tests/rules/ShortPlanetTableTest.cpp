/*
 * Checks DrawShortPlanetTable on a RecordingSurface with every key standing as its own text, so
 * the drawn labels can be compared directly. It draws a centred bold underlined heading, four
 * column titles on the top line, and ten rows for the ascendant and nine planets. Each row shows
 * the sign from the longitude, the degrees, and a direction from comparing a planet's longitude
 * with the one 13 slots later. The second test drives the ascendant's longitude across both ends
 * of the circle.
 */
#include "RulesFixture.h"

#include "engine/TextFunctions.h"
#include "rules/ZorvathChart.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::RulesFixture;

TEST(ShortPlanetTableTest, TenRowsInFourColumnsAtTheTopLeft) {
    RulesFixture f;
    f.KeysAsTexts({"NIRYANABHAV", "SPASHT", "PLANET", "RASHI",    "ANSH",    "DIR",    "_RET",
                   "_DIR",        "_LAGNA", "_RAVI",  "_CHANDRA", "_MANGAL", "_BUDHA", "_GURU",
                   "_SHUKRA",     "_SANI",  "_RAHU",  "_KETU",    "_URANUS", "_Mesh",  "_Vrisha",
                   "_Kark",       "_Simha", "_Tula",  "_Makar"});
    auto& c = f.s.Chart;
    c.BhavMadhya(1) = 360; // counts as 0: sign 1, no degrees
    //            engine slots: Su 2, Me 3, Ve 4, Ma 5, Ju 6, Sa 7, Mo 8, Ra 9, Ke 10, Ur 11
    const double now[] = {35, 100, 200, 100, 290, 95, 125, 40, 190, 15};
    // Later values below the present ones read as _RET. Equal values read as _DIR: Mercury at 100
    // and 100 gives _DIR, and Mars at 100 then 99.5 gives _RET.
    const double later[] = {36, 100, 199, 99.5, 291, 94, 126, 39, 189, 16};
    for (int p = 2; p <= 11; ++p) {
        c.PlanetLong(p) = now[p - 2];
        c.PlanetLong(p + 13) = later[p - 2];
    }
    RecordingSurface canvas;
    canvas.SetFontName("Arial");
    // The table starts in Arial, and the final checks show the font it leaves behind.
    DrawShortPlanetTable(f.s, canvas, 1);

    const auto& heading = canvas.FindText("NIRYANABHAV SPASHT");
    EXPECT_EQ(heading.y, 1);
    EXPECT_EQ(heading.size, 15);
    EXPECT_TRUE(heading.bold && heading.underline);
    // The heading is centred on 11600 at 150 twips a character: 18 characters give (11600 − 2700)
    // / 2 = 4450.
    EXPECT_EQ(heading.x, (11600 - 18 * 150) / 2);

    const double xs[] = {50, 750, 1550, 2550};
    const char* titles[] = {"PLANET", "RASHI", "ANSH", "DIR"};
    for (int col = 0; col < 4; ++col) {
        const auto& t = canvas.FindText(titles[col]);
        EXPECT_EQ(t.x, xs[col]);
        EXPECT_EQ(t.y, 0);
        EXPECT_TRUE(t.bold && t.underline);
    }

    // Traditional order; the direction only from Mars on, by the hour-later longitude.
    const char* rows[10][4] = {
        {"_LAGNA", "_Mesh", "", ""},      {"_RAVI", "_Vrisha", "", ""},    {"_CHANDRA", "_Simha", "", ""},
        {"_MANGAL", "_Kark", "", "_RET"}, {"_BUDHA", "_Kark", "", "_DIR"}, {"_GURU", "_Makar", "", "_DIR"},
        {"_SHUKRA", "_Tula", "", "_RET"}, {"_SANI", "_Kark", "", "_RET"},  {"_RAHU", "_Vrisha", "", "_RET"},
        {"_KETU", "_Tula", "", "_RET"},
    };
    std::vector<DrawOp> cells;
    for (const auto& op : canvas.Texts())
        if (op.y >= 310) cells.push_back(op);
    ASSERT_EQ(cells.size(), 40u);
    for (int r = 0; r < 10; ++r) {
        for (int col = 0; col < 4; ++col) {
            const auto& op = cells[static_cast<std::size_t>(r * 4 + col)];
            EXPECT_EQ(op.x, xs[col]);
            // Rows start at 310 and step 250; Sun at 35 falls in sign 2 and Moon at 125 in sign 5.
            EXPECT_EQ(op.y, 310 + 250 * r);
            EXPECT_FALSE(op.bold);
            if (col != 2) {
                EXPECT_EQ(op.text, rows[r][col]) << r << "," << col;
            }
        }
    }
    // Mars' degree cell must equal FormatDegMinSec of its whole longitude, 100.
    EXPECT_EQ(cells[2].text, FormatDegMinSec(0, f.s.Style.ColonGlyph));
    EXPECT_EQ(cells[4 * 3 + 2].text, FormatDegMinSec(100, f.s.Style.ColonGlyph));
    // Uranus has longitudes set but gets no row.
    EXPECT_FALSE(canvas.HasText("_URANUS"));
    EXPECT_EQ(canvas.FontName(), "Sulekh");
    EXPECT_EQ(canvas.FontSize(), 14);
}

// The short table's rows are the planet table's: the same circle of longitudes.
TEST(ShortPlanetTableTest, TheAscendantAtTheEndsOfTheCircle) {
    // The expected degree cells join their two-digit fields with this one-byte separator.
    const std::string C = "\x93";
    struct Case {
        double lon;
        Int16 kind;
        std::string sign, degrees;
    };
    // 359.999 is 29° 59.94′, so the seconds come out as 56. The value −0.5 wraps to the last sign
    // at 29° 30′, and 360 wraps to the first sign at zero.
    const Case cases[] = {
        {0, 1, "_Mesh", "00" + C + "00" + C + "00"},
        {359.999, 1, "_Meen", "29" + C + "59" + C + "56"},
        {360, 1, "_Mesh", "00" + C + "00" + C + "00"},
        {350, 2, "_Mesh", "00" + C + "00" + C + "00"}, // the ayanamsa of 10 takes it to 360
        {-0.5, 1, "_Meen", "29" + C + "30" + C + "00"},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.KeysAsTexts({"NIRYANABHAV", "SAYANBHAV", "SPASHT", "PLANET", "RASHI", "ANSH", "DIR", "_LAGNA",
                       "_Mesh", "_Meen"});
        f.s.Chart.BhavMadhya(1) = c.lon;
        f.s.Chart.PlanetLong(1) = 10;
        RecordingSurface canvas;
        DrawShortPlanetTable(f.s, canvas, c.kind);
        std::vector<std::string> row;
        for (const auto& op : canvas.Texts())
            if (op.y == 310) row.push_back(op.text);
        ASSERT_GE(row.size(), 3u) << c.lon;
        EXPECT_EQ(row[0], "_LAGNA") << c.lon;
        EXPECT_EQ(row[1], c.sign) << c.lon;
        EXPECT_EQ(row[2], c.degrees) << c.lon;
    }
}
