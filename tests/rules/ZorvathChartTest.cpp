#include "RulesFixture.h"

#include "common/Error.h"
#include "engine/TextFunctions.h"
#include "rules/ZorvathChart.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::RulesFixture;
using tormuna::testing::SetSigns;

namespace {
const char* const kPlanets[9] = {"RAVI", "BUDHA",   "SHUKRA", "MANGAL", "GURU",
                                 "SANI", "CHANDRA", "RAHU",   "KETU"};

// The nine planets, in this order, in these houses from the chart's first body on.
void ExpectHouses(const ChartPlacement& chart, const std::array<int, 9>& houses, std::size_t first = 0) {
    ASSERT_EQ(chart.Bodies.size(), first + 9);
    for (std::size_t j = 0; j < 9; ++j) {
        EXPECT_EQ(chart.Bodies[first + j].Key, kPlanets[j]);
        EXPECT_EQ(chart.Bodies[first + j].House, houses[j]) << kPlanets[j];
    }
}

ChartPlacement Annual(ReportSession& s, Int16 age) {
    const auto annual = PlaceAnnualChart(s, age);
    return annual ? *annual : ChartPlacement{};
}

// The planet labels drawn, in drawing order.
std::vector<DrawOp> Labels(const RecordingSurface& canvas) {
    std::vector<DrawOp> out;
    for (const auto& op : canvas.Texts())
        if (op.text.size() > 1 && op.text[0] == ' ' && std::isalpha(static_cast<unsigned char>(op.text[1])))
            out.push_back(op);
    return out;
}
} // namespace

TEST(ZorvathChartTest, HousesCountFromTheAscendantsSignAndTheCellsShowHouseNumbers) {
    RulesFixture f;
    f.PlanetLabels();
    //          La Su Me Ve Ma Ju Sa  Mo Ra Ke
    SetSigns(f.s, {5, 5, 6, 4, 1, 9, 11, 2, 3, 9});

    RecordingSurface canvas;
    canvas.SetCurrentY(1000);
    DrawZorvathChart(f.s, canvas, 1, "Zorvath", false, ChartPosition::Centred);

    ExpectHouses(ZorvathPlacement(f.s), {1, 2, 12, 9, 5, 7, 10, 11, 5});

    // House numbers, not sign numbers, in number form.
    for (int h = 1; h <= 12; ++h)
        EXPECT_TRUE(canvas.HasText(" " + std::to_string(h) + " ")) << h;
    EXPECT_FALSE(canvas.HasText("5"));
    // The top diamond holds the bodies of the ascendant's sign: the Sun alone, no ascendant.
    const double ratio = 5500.0 / 6000;
    const auto& sun = canvas.FindText(" Su");
    EXPECT_NEAR(sun.x + sun.text.size() * 13 * 10 / 2.0, 3050 + 2925 * ratio, 15);
    EXPECT_FALSE(canvas.HasText(" La"));
    EXPECT_TRUE(canvas.HasText(" Ju Ke"));
    // Position 0 ends one and a half line gaps below the square.
    EXPECT_EQ(canvas.CurrentY(), 1230 + 5500 + 465);
}

TEST(ZorvathChartTest, AHouseNumberIsPlacedBySizeOfItsSignCaption) {
    RulesFixture f;
    f.PlanetLabels();
    SetSigns(f.s, {6, 6, 6, 6, 6, 6, 6, 6, 6, 12});
    RecordingSurface canvas;
    canvas.SetCurrentY(1000);
    DrawZorvathChart(f.s, canvas, 1, "Zorvath", false, ChartPosition::Centred);

    // House 10 holds sign 3: its anchor comes from the label sized to "3" in
    // Arial 9.75 (48 x 112 halves), the text moves back by half of "3" and two blanks.
    const auto& ten = canvas.FindText(" 10 ");
    const double ratio = 5500.0 / 6000;
    EXPECT_DOUBLE_EQ(ten.x, 3050 + 5145 * ratio + 48 - 150);
    EXPECT_DOUBLE_EQ(ten.y, 1230 + 2880 * ratio + 112 - 115);
    EXPECT_EQ(ten.size, 10);
}

TEST(ZorvathChartTest, PositionsLagnaAndSouthIndianStyle) {
    struct Case {
        ChartPosition pos;
        bool lagna;
        ChartStyle style;
        double pictureX, size;
    };
    const Case cases[] = {
        {ChartPosition::Left, false, ChartStyle::NorthIndian, 440, 3500},
        {ChartPosition::Right, true, ChartStyle::NorthIndian, 6660, 3500},
        {ChartPosition::Centred, true, ChartStyle::SouthIndian, 3050, 5500},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.PlanetLabels();
        SetSigns(f.s, {5, 5, 6, 4, 1, 9, 11, 2, 3, 9});
        f.s.ChartStyle = c.style;
        RecordingSurface canvas;
        canvas.SetCurrentY(2000);
        DrawZorvathChart(f.s, canvas, 1, "Z", c.lagna, c.pos);

        const auto& pic = canvas.Ops()[1];
        ASSERT_EQ(pic.kind, DrawOp::Kind::Picture);
        EXPECT_EQ(pic.x, c.pictureX) << static_cast<int>(c.pos);
        EXPECT_EQ(pic.x2, c.size);
        EXPECT_EQ(pic.text, c.style == ChartStyle::SouthIndian ? SouthIndianTemplate().Name()
                                                               : NorthIndianTemplate().Name());
        if (c.pos != ChartPosition::Centred) {
            EXPECT_EQ(canvas.CurrentY(), 2000);
        }
        if (c.style == ChartStyle::SouthIndian) {
            EXPECT_TRUE(canvas.HasText(" La Su")) << "the ascendant's sign cell";
        } else {
            EXPECT_EQ(canvas.HasText(" La Su"), c.lagna) << "house 1";
            const ChartPlacement drawn = PlaceChart(f.s.Chart.VargaSign, f.s.Tables.PlanetKeys, 1, c.lagna);
            if (c.lagna) {
                EXPECT_EQ(drawn.Bodies[0].Key, "LAGNA");
                EXPECT_EQ(drawn.Bodies[0].House, 1);
            }
            ExpectHouses(drawn, {1, 2, 12, 9, 5, 7, 10, 11, 5}, c.lagna ? 1 : 0);
        }
    }
}

namespace {
// Birth houses (ascendant in sign 1): Su 1, Me 2, Ve 12, Ma 4, Ju 5, Sa 6, Mo 7, Ra 9, Ke 3.
void BirthChart(RulesFixture& f) {
    f.PlanetLabels();
    SetSigns(f.s, {1, 1, 2, 12, 4, 5, 6, 7, 9, 3});
    f.AnnualRow(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Houses 1, 2 and 12 all go to 4.
    f.AnnualRow(2, {4, 4, 10, 5, 6, 7, 8, 9, 11, 2, 1, 4});
}

std::vector<DrawOp> DrawnAfterZorvath(RulesFixture& f, Int16 age, bool* found = nullptr,
                                      ChartPosition pos = ChartPosition::Centred) {
    RecordingSurface scratch;
    DrawZorvathChart(f.s, scratch, 1, "Z", false, ChartPosition::Centred);
    RecordingSurface canvas;
    canvas.SetCurrentY(1000);
    const bool ok =
        DrawVarshaphalChart(f.s, age, canvas, 1, "Kundli", false, pos, {}, f.s.Horoscope.VGraha).has_value();
    if (found) *found = ok;
    return canvas.Ops();
}
} // namespace

TEST(VarshaphalChartTest, PlanetsMoveToTheHousesOfTheirYear) {
    RulesFixture f;
    BirthChart(f);

    // Year 1 of this table changes nothing: the annual chart repeats the Zorvath chart.
    RecordingSurface zorvath;
    zorvath.SetCurrentY(1000);
    DrawZorvathChart(f.s, zorvath, 1, "Kundli", false, ChartPosition::Centred);
    RecordingSurface annual;
    annual.SetCurrentY(1000);
    f.s.Horoscope.VGraha.clear();
    ASSERT_TRUE(DrawVarshaphalChart(f.s, 1, annual, 1, "Kundli", false, ChartPosition::Centred, {},
                                    f.s.Horoscope.VGraha));
    ASSERT_EQ(annual.Texts().size(), zorvath.Texts().size());
    for (std::size_t i = 0; i < annual.Texts().size(); ++i) {
        EXPECT_EQ(annual.Texts()[i].text, zorvath.Texts()[i].text);
        EXPECT_EQ(annual.Texts()[i].x, zorvath.Texts()[i].x);
        EXPECT_EQ(annual.Texts()[i].y, zorvath.Texts()[i].y);
    }
    ExpectHouses(Annual(f.s, 1), {1, 2, 12, 4, 5, 6, 7, 9, 3});

    // Year 2: three planets of different birth houses share house 4, two on its first line.
    bool found = false;
    DrawnAfterZorvath(f, 2, &found);
    EXPECT_TRUE(found);
    ExpectHouses(Annual(f.s, 2), {4, 4, 4, 5, 6, 7, 8, 11, 10});
    RecordingSurface canvas;
    DrawZorvathChart(f.s, canvas, 1, "Z", false, ChartPosition::Centred);
    canvas.ClearOps();
    DrawVarshaphalChart(f.s, 2, canvas, 1, "Kundli", false, ChartPosition::Left, {}, f.s.Horoscope.VGraha);
    const auto& line1 = canvas.FindText(" Su Me");
    const auto& line2 = canvas.FindText(" Ve");
    EXPECT_EQ(line2.y - line1.y, 13 * RecordingSurface::LineHeightPerPoint);
    EXPECT_EQ(canvas.Ops()[1].x, 1440) << "position 1: 4000 twips at the left margin";
    EXPECT_EQ(canvas.Ops()[1].x2, 4000);
}

TEST(VarshaphalChartTest, AMissingYearDrawsNothing) {
    RulesFixture f;
    BirthChart(f);
    bool found = true;
    const auto ops = DrawnAfterZorvath(f, 3, &found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(ops.empty());
    ASSERT_EQ(f.prompt.Messages.size(), 1u);
    EXPECT_EQ(f.prompt.Messages[0], "Not Found ");
    EXPECT_FALSE(PlaceAnnualChart(f.s, 3));
}

TEST(VarshaphalChartTest, HousesThatCannotBeRightAreErrorsBeforeAnythingIsDrawn) {
    RulesFixture f;
    BirthChart(f);
    f.AnnualRow(4, {13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    RecordingSurface canvas;
    EXPECT_THROW(
        DrawVarshaphalChart(f.s, 4, canvas, 1, "K", false, ChartPosition::Centred, {}, f.s.Horoscope.VGraha),
        Error);
    EXPECT_TRUE(canvas.Ops().empty());
    EXPECT_THROW(PlaceAnnualChart(f.s, 4), Error);
}

TEST(VarshaphalChartTest, ThePagesPlanetWinsOverThePlanetBoxForTheEmphasis) {
    struct Case {
        const char* page;
        const char* box;
        const char* emphasised; // label, or "" for none
    };
    const Case cases[] = {
        {"SANI", "GURU", " Sa"},    {"GURU", "SANI", " Ju"},  {"", "GURU", " Ju"},
        {"Basic", "MANGAL", " Ma"}, {"LAGNA", "KETU", " Ke"}, {"", "LAGNA", ""},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        BirthChart(f);
        RecordingSurface canvas;
        DrawZorvathChart(f.s, canvas, 1, "Z", false, ChartPosition::Centred);
        canvas.ClearOps();
        canvas.SetForeColor({0, 0, 200});
        DrawVarshaphalChart(f.s, 1, canvas, 1, "Kundli", false, ChartPosition::Centred, c.page, c.box);

        std::string bold;
        for (const auto& op : canvas.Texts()) {
            if (op.bold && op.text != "Kundli") {
                bold += op.text;
                EXPECT_EQ(op.color, (Rgb{255, 0, 0})) << c.page;
            }
        }
        EXPECT_EQ(bold, c.emphasised) << c.page << " / " << c.box;
        if (*c.emphasised) {
            EXPECT_EQ(canvas.ForeColor(), (Rgb{0, 0, 0}));
        }
    }
}

TEST(VarshaphalChartTest, TheRealTableGivesTheAnnualHousesOfItsRows) {
    struct Case {
        Int16 age;
        std::array<int, 10> signs; // La Su Me Ve Ma Ju Sa Mo Ra Ke
        std::array<int, 9> annual;
        const char* box;
        const char* emphasisedLine;
    };
    const Case cases[] = {
        {1, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 9, 10, 3, 5, 2, 11, 7, 6}, "GURU", " Ju"},
        {120, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 8, 7, 12, 2, 3, 5, 4, 11}, "SANI", " Sa"},
        // Three planets born in house 1 stand together in house 1 of year 1.
        {1, {1, 1, 1, 1, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 3, 5, 2, 11, 7, 6}, "RAVI", " Su Me Ve"},
    };
    for (const auto& c : cases) {
        RulesFixture f;
        f.UseBuiltRulesFile();
        f.PlanetLabels();
        int p = 1;
        for (int sign : c.signs)
            f.s.Chart.VargaSign(p++, 1) = static_cast<Int16>(sign);
        RecordingSurface canvas;
        DrawZorvathChart(f.s, canvas, 1, "Z", false, ChartPosition::Centred);
        canvas.ClearOps();
        ASSERT_TRUE(
            DrawVarshaphalChart(f.s, c.age, canvas, 1, "Kundli", false, ChartPosition::Centred, {}, c.box))
            << c.age;
        ExpectHouses(Annual(f.s, c.age), c.annual);
        std::string bold;
        for (const auto& op : Labels(canvas))
            if (op.bold) bold += op.text;
        EXPECT_EQ(bold, c.emphasisedLine) << c.age;
    }
    RulesFixture f;
    f.UseBuiltRulesFile();
    f.PlanetLabels();
    SetSigns(f.s, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(DrawnAfterZorvath(f, 121).empty());
    EXPECT_EQ(f.prompt.Messages, std::vector<std::string>{"Not Found "});
}

TEST(VarshaphalChartTest, SouthIndianStylePlacesTheAnnualHouseInItsSignCell) {
    RulesFixture f;
    BirthChart(f);
    f.s.ChartStyle = ChartStyle::SouthIndian;
    SetSigns(f.s, {5, 5, 6, 4, 8, 9, 10, 11, 1, 7}); // ascendant Leo: houses as BirthChart
    RecordingSurface canvas;
    ASSERT_TRUE(
        DrawVarshaphalChart(f.s, 2, canvas, 1, "K", false, ChartPosition::Centred, {}, f.s.Horoscope.VGraha));
    ExpectHouses(Annual(f.s, 2), {4, 4, 4, 5, 6, 7, 8, 11, 10});
    // House 4 from Leo is Scorpio: row 3, column 1 of the grid.
    const auto& suMe = canvas.FindText(" Su Me");
    EXPECT_NEAR(suMe.x + 6 * 100 / 2.0, 3050 + 1375 + 1375 / 2.0, 1); // the canvas font: 10 points
}

// Born 1985: the table's years of life 1 to 120 are the years 1985 to 2104.
// A year before the birth is refused as such, whatever the table holds; a
// year past the table names the years there are.
TEST(AnnualYearTest, TheYearOfLifeCountsFromTheBirthYearAndRefusesYearsWithoutAChart) {
    RulesFixture f;
    f.UseBuiltRulesFile();
    const std::string beforeBirth = "Prediction Age is Less than Birth Date.";
    const auto pastTable = [](const std::string& year) {
        return "There is no annual chart for " + year +
               ": the annual-chart table holds the years of life 1 to 120, for this native the years 1985 "
               "to 2104.";
    };
    struct Case {
        long first;
        long count;
        Int16 age; // of the first year, when it has its chart
        std::string refusal;
    };
    const Case cases[] = {
        {1985, 1, 1, ""},                // the birth year, the table's first
        {2104, 1, 120, ""},              // the table's last
        {2105, 1, 0, pastTable("2105")}, // one past
        {1984, 1, 0, beforeBirth},       // one before the birth
        {0, 1, 0, beforeBirth},          // an empty year box
        {2102, 3, 118, ""},
        {2102, 5, 118, pastTable("2105")}, // a range that runs past the table
        {1984, 200, 0, beforeBirth},       // before the birth and past the table
    };
    for (const Case& c : cases) {
        const AnnualYear first = AnnualYearOfLife(f.s, c.first, 1985);
        EXPECT_EQ(first.Age, c.age) << c.first;
        if (c.count == 1) {
            EXPECT_EQ(first.Refusal, c.refusal) << c.first;
        }
        EXPECT_EQ(MissingAnnualChart(f.s, c.first, c.count, 1985), c.refusal)
            << c.first << " for " << c.count;
    }
    EXPECT_TRUE(f.prompt.Messages.empty());
}
