#include "OutputFixture.h"

#include "output/Vimshottari.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::OutputFixture;

namespace {
const std::string Dash = "\x94";

void DashaKeys(OutputFixture& f) {
    f.KeysAsTexts({"Ketu", "Shukra", "Ravi", "Chandra", "Mangal", "Rahu", "Guru", "Sani", "Budha", "Years",
                   "_Month", "DAYS", "VIMS", "PRATYA", "Bhogya", "FROM", "TO"});
}

std::string Balance(OutputFixture& f, double moon) {
    f.s.Chart.PlanetLong(8) = moon;
    RecordingSurface unused;
    return DrawVimshottari(f.s, unused, 1, 1, 2000, true, true);
}

// Ketu's mahadasha begins at the birth on 1 January 2000 (Moon at 0 degrees).
void KetuBirth(OutputFixture& f) {
    f.s.Birth.Day = 1, f.s.Birth.Month = 1, f.s.Birth.Year = 2000;
    f.s.Chart.PlanetLong(8) = 0;
}
} // namespace

TEST(VimshottariTest, YearsToDateTextUsesMonthsOfThirtyDays) {
    OutputFixture f;
    struct {
        double years;
        bool full;
        std::string text;
    } cases[] = {
        {2000, true, "01" + Dash + "12" + Dash + "1999"},        // a whole year is 1 December before
        {2000.245833, true, "01" + Dash + "03" + Dash + "2000"}, // 29 February is 1 March
        {2000.25, true, "01" + Dash + "03" + Dash + "2000"},
        {1990.5 + 14.5 / 360, true, "15" + Dash + "06" + Dash + "1990"},
        {2023.5, false, "01" + Dash + "06" + Dash + "23"},
        {5, false, "01" + Dash + "12" + Dash + "04"},     // a whole year before 100
        {0.05, false, "19" + Dash + "12" + Dash + "-01"}, // a date in December of year -1
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearsToDateText(f.s.Style, c.years, c.full), c.text) << c.years;
}

TEST(VimshottariTest, TheBalanceAtBirthNamesTheLordAndItsYearsMonthsAndDays) {
    OutputFixture f;
    DashaKeys(f);
    EXPECT_EQ(Balance(f, 0), "Ketu 7 Years 0 _Month 0 DAYS");         // all 7 years
    EXPECT_EQ(Balance(f, 45), "Chandra 6 Years 3 _Month 0 DAYS");     // 6.25 of 10 years
    EXPECT_EQ(Balance(f, 119.9999), "Budha 0 Years 0 _Month 0 DAYS"); // almost nothing left
    EXPECT_EQ(Balance(f, 240), "Ketu 7 Years 0 _Month 0 DAYS");       // the cycle repeats
    EXPECT_TRUE(f.prompt.Messages.empty());
}

// The balance is a span of 12-month, 30-day years, never a date: months run
// 0 to 11 and days 0 to 29, with no year before 0 and no thirteenth month.
TEST(VimshottariTest, TheBalanceReadsAsASpanOfYearsMonthsAndDays) {
    OutputFixture f;
    DashaKeys(f);
    const double day = 1.0 / 360;
    struct {
        double years;
        std::string text;
    } cases[] = {
        {0, "0 Years 0 _Month 0 DAYS"},
        {0.5 * day, "0 Years 0 _Month 0 DAYS"}, // under a day
        {day, "0 Years 0 _Month 1 DAYS"},
        {18 * day, "0 Years 0 _Month 18 DAYS"},        // under a month
        {30 * day - 1e-4, "0 Years 0 _Month 29 DAYS"}, // just under a month
        {1.0 / 12, "0 Years 1 _Month 0 DAYS"},         // whole months
        {0.25, "0 Years 3 _Month 0 DAYS"},
        {11.0 / 12, "0 Years 11 _Month 0 DAYS"},
        {1 - 1e-4, "0 Years 11 _Month 29 DAYS"}, // just under a year
        {1, "1 Years 0 _Month 0 DAYS"},
        {5, "5 Years 0 _Month 0 DAYS"},
        {7 - 0.1 * 7, "6 Years 3 _Month 18 DAYS"}, // a balance left by subtraction
        {20, "20 Years 0 _Month 0 DAYS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BalanceText(f.s, 7, c.years), "Sani " + c.text) << c.years * 360 << " days";
}

TEST(VimshottariTest, ThePratyantarPageStartsNearTheRunningPeriod) {
    struct {
        int running, birth, start;
    } cases[] = {{3, 0, 3}, {10, 0, 3}, {85, 0, 74}, {-1, 5, 5}, {3, 5, 5}, {7, 0, 0}, {0, 0, 0}};
    for (auto c : cases)
        EXPECT_EQ(PratyantarStart(c.running, c.birth), c.start) << c.running << "/" << c.birth;
}

TEST(VimshottariTest, ThePratyantarPageFollowsTheSystemDate) {
    struct {
        CalendarDate today;
        std::string firstBox;
    } cases[] = {
        {{2001, 3, 10}, "Ketu " + Dash + " Shukra"}, // Ketu-Venus runs
        {{2003, 6, 15}, "Ketu " + Dash + " Rahu"},   // Ketu-Rahu runs
        {{2005, 1, 1}, "Ketu " + Dash + " Ketu"},    // Ketu-Saturn runs: seven boxes back
        {{1990, 1, 1}, "Ketu " + Dash + " Ketu"},    // before the birth: the birth's period
    };
    for (const auto& c : cases) {
        OutputFixture f;
        DashaKeys(f);
        KetuBirth(f);
        FixedClock clock(c.today);
        f.s.Time = &clock;
        RecordingSurface canvas;
        canvas.SetFontSize(14);
        canvas.SetCurrentY(1008);
        DrawVimshottari(f.s, canvas, 1, 1, 2000, false, false);
        auto texts = canvas.Texts();
        ASSERT_GT(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "PRATYA");
        EXPECT_EQ(texts[1].text, c.firstBox) << c.today.Year;
        EXPECT_EQ(texts[1].x, 1440 + 350);
    }
}

TEST(VimshottariTest, TheMahadashaPageChainsItsBoxesFromTheBirthDate) {
    OutputFixture f;
    DashaKeys(f);
    KetuBirth(f);
    RecordingSurface canvas;
    canvas.SetFontSize(14);
    canvas.SetCurrentY(1008);
    DrawVimshottari(f.s, canvas, 1, 1, 2000, true, false);
    auto texts = canvas.Texts();
    EXPECT_EQ(texts[0].text, "VIMS");
    EXPECT_EQ(texts[1].text, "Bhogya \x93 Ketu 7 Years 0 _Month 0 DAYS");
    EXPECT_EQ(texts[1].x, 1440);

    const auto& first = canvas.FindText("Ketu \xBC"
                                        "7 Years\xBD");
    EXPECT_EQ(first.x, 1790);
    const auto& from = canvas.FindText("01" + Dash + "01" + Dash + "2000");
    EXPECT_EQ(from.x + 10 * 14 * 10, 1790 + 1250); // right-aligned
    EXPECT_EQ(from.y, first.y + 310);

    // The Venus box (second column) starts where Ketu's ends, seven years on.
    const auto& venus = canvas.FindText("Shukra \xBC"
                                        "20 Years\xBD");
    EXPECT_EQ(venus.x, 2750 + 1440 + 350);
    // Each box prints its title, FROM and TO dates first.
    std::size_t k = 2, v = 0;
    while (texts[v].text != venus.text)
        ++v;
    const auto& ketuEnd = texts[k + 2];
    EXPECT_EQ(ketuEnd.text.substr(6), "2007");
    EXPECT_EQ(ketuEnd.y, first.y + 2 * 310 + 15);
    EXPECT_EQ(texts[v + 1].text, ketuEnd.text);
    EXPECT_EQ(texts[v + 1].y, first.y + 310);
    // Antardasha lines: the lord, then day, month and a two-digit year a little lower.
    const auto& lord = texts[k + 5];
    const auto& date = texts[k + 6];
    EXPECT_EQ(lord.text, "Ketu");
    EXPECT_EQ(lord.y, first.y + 3 * 310);
    EXPECT_EQ(date.y, lord.y + 30);
    // Line 4 lowers its lord by 15 twips, not its date.
    const auto& lord4 = texts[k + 7];
    const auto& date4 = texts[k + 8];
    EXPECT_EQ(lord4.y, first.y + 4 * 310 + 15);
    EXPECT_EQ(date4.y, first.y + 4 * 310 + 30);
    EXPECT_EQ(date.text.size(), 8u);
    EXPECT_EQ(date.text.substr(6), "00");
    EXPECT_TRUE(canvas.HasText("FROM"));
    EXPECT_TRUE(canvas.HasText("TO"));
}
