#include "RulesFixture.h"
#include "engine/Keys.h"

#include "platform/hindi/HindiCodec.h"
#include "rules/HindiTexts.h"
#include "rules/Judgements.h"
#include "rules/ZorvathRules.h"

#include <gtest/gtest.h>

using namespace tormuna;
using tormuna::testing::RulesFixture;

namespace {
const char* const kKeys[10] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                               "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};

// Houses of the ascendant and the nine planets in engine order (La Su Me Ve
// Ma Ju Sa Mo Ra Ke), as the birth chart with the ascendant places them.
ChartPlacement Entries(const std::array<int, 10>& houses, const std::string& lagnaSign = "_Mesh") {
    ChartPlacement chart;
    chart.AscendantSign = SignOfKey(lagnaSign);
    for (int i = 0; i < 10; ++i)
        chart.Bodies.push_back({kKeys[i], 0, houses[static_cast<std::size_t>(i)]});
    return chart;
}

// One body alone.
ChartPlacement Single(const std::string& key, int house) {
    ChartPlacement chart;
    chart.Bodies.push_back({key, 0, house});
    return chart;
}

// Planet texts that show which key was looked up.
struct Names {
    std::vector<std::string> asked;
    PlanetTextLookup Lookup() {
        return [this](const std::string& key) {
            asked.push_back(key);
            return "<" + key + ">";
        };
    }
};

std::string ManglikText(const char* house) {
    return hindi::ManglikTextStart() + "<_MANGAL> " + house + hindi::ManglikTextEnd();
}
std::string MangalBadText(const char* key, const char* house) {
    return hindi::MangalBadTextStart() + "<" + key + ">" + hindi::MangalBadTextMiddle() + house +
           hindi::MangalBadTextEnd();
}
} // namespace

TEST(JudgementsTest, ManglikDependsOnMarssHouseForTheAscendantsSign) {
    struct Case {
        const char* sign;
        int mars;
        bool found;
    };
    const Case cases[] = {
        {"_Kark", 8, true},   {"_Kark", 1, false},  {"_Meen", 12, true},     {"_Meen", 4, true},
        {"_Makar", 1, false}, {"_Makar", 12, true}, {"_Mithun", 7, true},    {"_Tula", 12, true},
        {"_Tula", 4, false},  {"_Vrisha", 1, true}, {"_Vrischika", 8, true}, {"_Kumbh", 1, true},
        {"_Kanya", 4, true},  {"_Dhanu", 8, false}, {"", 1, false},          {"_kark", 8, false},
    };
    for (const auto& c : cases) {
        Names names;
        const auto section =
            ManglikSection(Entries({1, 2, 3, 4, c.mars, 6, 7, 8, 9, 3}, c.sign), names.Lookup());
        EXPECT_EQ(section.Key, "MANGLIK");
        EXPECT_EQ(section.Closing, hindi::ManglikClosing());
        if (c.found) {
            ASSERT_EQ(section.Findings.size(), 1u) << c.sign << " " << c.mars;
            EXPECT_EQ(section.Findings[0], ManglikText(std::to_string(c.mars).c_str()));
        } else {
            EXPECT_TRUE(section.Findings.empty()) << c.sign << " " << c.mars;
        }
        // Every recorded planet's name is looked up, with the leading "_".
        EXPECT_EQ(names.asked.size(), 10u);
        EXPECT_EQ(names.asked[4], "_MANGAL");
    }
    // Every sign with Mars in every house: '1' where the dosha is found.
    const std::pair<const char*, const char*> table[] = {
        {"_Mesh", "000000000000"},  {"_Vrisha", "100000000000"},    {"_Mithun", "100100100000"},
        {"_Kark", "000000010000"},  {"_Simha", "000000000000"},     {"_Kanya", "100100100000"},
        {"_Tula", "100000000001"},  {"_Vrischika", "000000010000"}, {"_Dhanu", "100100100000"},
        {"_Makar", "000000000001"}, {"_Kumbh", "100000000000"},     {"_Meen", "100100100001"},
    };
    for (const auto& [sign, houses] : table)
        for (int h = 1; h <= 12; ++h) {
            Names names;
            const auto section =
                ManglikSection(Entries({1, 2, 3, 4, h, 6, 7, 8, 9, 3}, sign), names.Lookup());
            EXPECT_EQ(section.Findings.size(), houses[h - 1] == '1' ? 1u : 0u) << sign << " Mars in " << h;
        }
}

TEST(JudgementsTest, MangalBadTakesTheFirstRuleOfEachEntryInSlotOrder) {
    const std::string sunSat = hindi::MangalBadSunSaturn();
    const std::string venMer = hindi::MangalBadVenusMercury();
    struct Case {
        std::array<int, 10> houses; // La Su Me Ve Ma Ju Sa Mo Ra Ke
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {{1, 1, 2, 3, 5, 6, 7, 4, 8, 2}, {MangalBadText("CHANDRA", "4")}},
        {{1, 1, 2, 3, 5, 6, 7, 3, 8, 2}, {MangalBadText("CHANDRA", "3")}},
        {{1, 1, 2, 6, 3, 4, 7, 8, 10, 4}, {}}, // Mars in 3, Jupiter and Ketu in 4
        {{1, 10, 2, 3, 5, 6, 10, 8, 11, 5}, {sunSat}},
        {{1, 7, 2, 3, 5, 6, 8, 9, 11, 5}, {}}, // the Sun in 7 alone: its own rule is never reached
        {{1, 1, 6, 6, 5, 7, 8, 9, 11, 5}, {venMer}},
        {{1, 1, 2, 9, 5, 6, 7, 8, 11, 5}, {}}, // Venus in 9 alone: likewise
        {{1, 1, 2, 3, 4, 6, 7, 8, 5, 11}, {MangalBadText("RAHU", "5")}},
        {{1, 1, 2, 3, 4, 6, 7, 8, 9, 3}, {MangalBadText("RAHU", "9")}},
        {{1, 1, 2, 3, 4, 5, 7, 8, 6, 12}, {}},
        {{1, 1, 2, 3, 4, 5, 7, 8, 12, 6}, {MangalBadText("KETU", "6")}},
        {{1, 2, 3, 5, 6, 7, 2, 4, 8, 2}, {sunSat, MangalBadText("CHANDRA", "4")}},
    };
    // Each planet alone in every house: 'g' its own sentence, '0' nothing. The
    // Sun and Venus give nothing alone, whatever their house.
    const std::pair<const char*, const char*> alone[] = {
        {"RAVI", "000000000000"},  {"CHANDRA", "00gg00000000"}, {"MANGAL", "000000000000"},
        {"BUDHA", "000000000000"}, {"GURU", "000000000000"},    {"SHUKRA", "000000000000"},
        {"SANI", "000000000000"},  {"RAHU", "0000g000g000"},    {"KETU", "00000g000000"},
        {"LAGNA", "000000000000"},
    };
    for (const auto& [key, houses] : alone)
        for (int h = 1; h <= 12; ++h) {
            Names names;
            const auto findings = MangalBadSection(Single(key, h), names.Lookup()).Findings;
            if (houses[h - 1] == 'g')
                EXPECT_EQ(findings, std::vector<std::string>{MangalBadText(key, std::to_string(h).c_str())})
                    << key << " " << h;
            else
                EXPECT_TRUE(findings.empty()) << key << " " << h;
        }
    // The pairs find in every house they share, and only there.
    for (int h = 1; h <= 12; ++h) {
        Names names;
        ChartPlacement pairs = Single("RAVI", h);
        pairs.Bodies.push_back({"SANI", 0, h});
        pairs.Bodies.push_back({"SHUKRA", 0, h});
        pairs.Bodies.push_back({"BUDHA", 0, h});
        EXPECT_EQ(MangalBadSection(pairs, names.Lookup()).Findings,
                  (std::vector<std::string>{sunSat, venMer}))
            << h;
        pairs.Bodies[1].House = h % 12 + 1;
        pairs.Bodies[3].House = h % 12 + 1;
        EXPECT_TRUE(MangalBadSection(pairs, names.Lookup()).Findings.empty()) << h;
    }
    for (const auto& c : cases) {
        Names names;
        const auto section = MangalBadSection(Entries(c.houses), names.Lookup());
        EXPECT_EQ(section.Key, "ZV27");
        EXPECT_EQ(section.Findings, c.findings) << "Sun " << c.houses[1] << " Moon " << c.houses[7];
        ASSERT_EQ(names.asked.size(), 10u);
        EXPECT_EQ(names.asked[7], "CHANDRA") << "the chart's own text, by the bare key";
    }
}

TEST(JudgementsTest, RinGivesEachEntryTheFirstDebtThatHoldsIt) {
    // The rule (1..9) each planet gives in houses 1 to 12; 0 none.
    const std::pair<const char*, const char*> map[] = {
        {"RAVI", "540000040778"},  {"CHANDRA", "006006000770"}, {"MANGAL", "000009000778"},
        {"BUDHA", "010010001001"}, {"GURU", "000000000000"},    {"SHUKRA", "010010001001"},
        {"SANI", "000020000000"},  {"RAHU", "010010001001"},    {"KETU", "540320340000"},
        {"LAGNA", "000000000000"},
    };
    for (const auto& [key, rules] : map) {
        for (int h = 1; h <= 12; ++h) {
            const auto section = RinSection(Single(key, h));
            const int rule = rules[h - 1] - '0';
            if (rule == 0)
                EXPECT_TRUE(section.Findings.empty()) << key << " " << h;
            else
                EXPECT_EQ(section.Findings, std::vector<std::string>{hindi::RinTexts()[rule - 1]})
                    << key << " " << h;
        }
    }
    // One debt for several entries is named once for each of them.
    const auto section = RinSection(Entries({1, 3, 9, 2, 5, 10, 3, 1, 8, 3}));
    EXPECT_EQ(section.Key, "ZV28");
    EXPECT_EQ(section.Findings, (std::vector<std::string>{hindi::RinTexts()[0], hindi::RinTexts()[0]}));
}

TEST(JudgementsTest, KalsarpNeedsEveryPlanetOnOneSideOfTheNodes) {
    auto wrap = [](int h) { return h > 12 ? h - 12 : h; };
    // Rahu in each house with the seven planets spread between the nodes; the
    // ascendant stays in house 1, on the axis when Rahu or Ketu is there.
    for (int r = 1; r <= 12; ++r) {
        std::array<int, 10> h{1};
        const int between[7] = {1, 2, 3, 4, 5, 1, 3};
        for (int i = 0; i < 7; ++i)
            h[static_cast<std::size_t>(i + 1)] = wrap(r + between[i]);
        h[8] = r;
        h[9] = wrap(r + 6);
        const auto section = KalsarpSection(Entries(h));
        EXPECT_EQ(section.Findings, std::vector<std::string>{hindi::KalsarpTexts()[r - 1]})
            << "Rahu in " << r;
        EXPECT_TRUE(section.FindingsAsParagraphs);
    }
    struct Case {
        std::array<int, 10> houses; // La Su Me Ve Ma Ju Sa Mo Ra Ke
        int kind;                   // Rahu's house, 0 none
    };
    const Case cases[] = {
        {{1, 4, 5, 6, 7, 8, 4, 5, 3, 9}, 3},
        {{1, 10, 11, 12, 1, 2, 10, 11, 9, 3}, 9},
        {{1, 1, 2, 3, 4, 5, 1, 2, 12, 6}, 12},
        {{1, 4, 5, 6, 7, 8, 4, 10, 3, 9}, 0},     // one planet beyond Ketu
        {{1, 10, 11, 12, 1, 2, 10, 11, 3, 9}, 0}, // all beyond Ketu
        {{1, 3, 10, 11, 12, 1, 2, 10, 3, 9}, 3},  // one with Rahu, six beyond Ketu
        {{1, 3, 4, 5, 6, 7, 8, 4, 3, 9}, 0},      // one with Rahu, six between
        {{1, 9, 9, 4, 5, 6, 7, 8, 3, 9}, 0},      // two with Ketu
    };
    for (const auto& c : cases) {
        const auto section = KalsarpSection(Entries(c.houses));
        if (c.kind)
            EXPECT_EQ(section.Findings, std::vector<std::string>{hindi::KalsarpTexts()[c.kind - 1]})
                << c.kind;
        else
            EXPECT_TRUE(section.Findings.empty()) << c.houses[1];
    }
    ChartPlacement noRahu = Entries({1, 4, 5, 6, 7, 8, 4, 5, 3, 9});
    noRahu.Bodies.erase(noRahu.Bodies.begin() + 8);
    EXPECT_TRUE(KalsarpSection(noRahu).Findings.empty());
    EXPECT_EQ(KalsarpSection(noRahu).Closing, hindi::KalsarpClosing());
}

namespace {
std::string Numbered(int n, const std::string& text) {
    return hindi::FindingOpen() + std::to_string(n) + hindi::FindingClose() + text;
}

void JudgementTexts(RulesFixture& f) {
    f.PlanetLabels();
    f.Dict("_MANGAL", "Mars", "eaxy");
    for (const char* key : {"MANGLIK", "ZV27", "ZV28", "ZV29"})
        f.Dict(key, std::string("Head ") + key);
    f.GrammarRow("MANGLIK", "Manglik in English.", "manglik-hnd");
    f.GrammarRow("ZV27", "Mangal Bad in English.", "zv27-hnd");
    f.GrammarRow("ZV28", "Rin in English.", "zv28-hnd");
}
} // namespace

TEST(JudgementsTest, ThePageShowsTheFourSectionsInOrderEachNumberedFromOne) {
    RulesFixture f;
    JudgementTexts(f);
    // Cancer rising, Mars in 8; Sun with Saturn in 2 and the Moon in 4; Rahu
    // in 3 with everything between the nodes.
    const ChartPlacement chart = Entries({1, 4, 5, 6, 8, 7, 4, 4, 3, 9}, "_Kark");
    // The findings come from the placement alone, not from the lookup tables.
    f.s.Tables.SignKeys(1) = "stale";

    RecordingSurface canvas;
    canvas.SetFontName("Sulekh");
    canvas.SetFontSize(14);
    canvas.SetCurrentY(1400);
    RunZorvathAnalyses(f.s, canvas, chart);

    std::vector<std::string> headings, lines;
    for (const auto& op : canvas.Texts()) {
        if (op.bold && op.underline) headings.push_back(op.text);
        if (op.text.rfind(hindi::FindingOpen(), 0) == 0) lines.push_back(op.text);
    }
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Head MANGLIK", "Head ZV27", "Head ZV28", "Head ZV29", ""}));
    // Findings are whole lines at the left margin; every section counts from 1.
    const std::vector<std::string> expected = {
        Numbered(1, hindi::ManglikTextStart() + "Mars 8" + hindi::ManglikTextEnd()),
        Numbered(1, hindi::MangalBadSunSaturn()),
        Numbered(2, hindi::MangalBadTextStart() + "Mo" + hindi::MangalBadTextMiddle() + "4" +
                        hindi::MangalBadTextEnd()),
        Numbered(1, hindi::RinTexts()[0]), // Mercury in 5
    };
    EXPECT_EQ(lines, expected);
    // The Sun with Saturn is read as the Sun (सूर्य) on the page.
    ASSERT_GE(lines.size(), 2u);
    const std::string sunSaturn = CodesToUnicode(lines[1]);
    EXPECT_NE(sunSaturn.find("मंगल बद है। जो सूर्य और शनी के साथ"), std::string::npos) << sunSaturn;
    for (const auto& line : lines)
        EXPECT_EQ(canvas.FindText(line).x, 1440);
    // The Kalsarp kind of Rahu's house 3 is a justified block, numbered 1.
    const auto& kalsarp = canvas.FindText("\xBC"
                                          "1\xBD ");
    EXPECT_EQ(kalsarp.x, 1790);
    EXPECT_GT(kalsarp.y, canvas.FindText("Head ZV29").y);

    // Descriptions are the Hindi field whatever the language; the missing
    // ZV29 row gives an empty one, not another row's.
    int descriptions = 0;
    for (const auto& op : canvas.Texts())
        if (op.text.find("-hnd") != std::string::npos) ++descriptions;
    EXPECT_EQ(descriptions, 3);
    EXPECT_TRUE(canvas.HasText("zv28-hnd"));

    // The same chart gives the same page again.
    RecordingSurface again;
    again.SetFontName("Sulekh");
    again.SetFontSize(14);
    again.SetCurrentY(1400);
    RunZorvathAnalyses(f.s, again, chart);
    ASSERT_EQ(again.Texts().size(), canvas.Texts().size());
    for (std::size_t i = 0; i < again.Texts().size(); ++i) {
        EXPECT_EQ(again.Texts()[i].text, canvas.Texts()[i].text);
        EXPECT_EQ(again.Texts()[i].y, canvas.Texts()[i].y);
    }
}

TEST(JudgementsTest, EmptyListsCloseEverySectionWithItsSentenceNumberedOne) {
    RulesFixture f;
    JudgementTexts(f);
    RecordingSurface canvas;
    canvas.SetFontSize(14);
    RunZorvathAnalyses(f.s, canvas, ChartPlacement{});
    for (const std::string& closing :
         {hindi::ManglikClosing(), hindi::MangalBadClosing(), hindi::RinClosing(), hindi::KalsarpClosing()})
        EXPECT_EQ(canvas.FindText(Numbered(1, closing)).x, 1440);
}
