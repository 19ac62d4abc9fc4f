/*
 * Checks the sentence builders for chart observations against charts made by hand from (key,
 * house) pairs and an ascendant sign key. Name wraps each key it is given in angle brackets, so an
 * expected sentence shows exactly where and with which key a name was substituted. Expected
 * sentences are byte strings in the Hindi font's codes, compared byte for byte; those written as
 * Windows-1252 characters pass through Utf8ToWindows1252 first. Each check compares the whole
 * returned list, so the count and order of sentences matter as much as their text.
 */
#include "rules/ChartObservations.h"

#include "engine/Keys.h"
#include "platform/hindi/HindiCodec.h"
#include "rules/ZorvathRules.h"

#include <gtest/gtest.h>

#include <utility>

using namespace tormuna;

namespace {

using Placement = std::vector<std::pair<std::string, int>>;

// The bodies of a chart with their houses, in placement order.
ChartPlacement Chart(const Placement& entries, const std::string& lagnaSign = "_Mesh") {
    // Any key without a sign gives the ascendant whatever SignOfKey returns for it; the Manglik
    // test relies on this with an empty key.
    ChartPlacement chart;
    chart.AscendantSign = SignOfKey(lagnaSign);
    for (const auto& [key, house] : entries)
        chart.Bodies.push_back({key, 0, house});
    return chart;
}

std::string Name(const std::string& key) {
    return "<" + key + ">";
}

// A chart in which no rule of the exaltation table fires.
const Placement Plain = {{"LAGNA", 1}, {"RAVI", 2}, {"BUDHA", 2},    {"SHUKRA", 3}, {"MANGAL", 5},
                         {"GURU", 6},  {"SANI", 9}, {"CHANDRA", 11}, {"RAHU", 3},   {"KETU", 9}};

const std::string NoManglik = "vkidh dq.Myh esa ekaxyhd n\xA8\xD4 ugha gSA";
const std::string NoMangalBad = "vkidh dq.Myh esa eaxy cn ugh gSA";
const std::string NoRin = "vkidh dq.Myh esa fdlh izdkj dk _.k ugh gSA";
const std::string Kalsarp = "vkidh dq.Myh esa dky liZ ;\xA8x gSA";
const std::string NoKalsarp = "vkidh dq.Myh esa dky liZ dk ;\xA8x ugh gSA";
const std::string RinFather =
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 c`gLifr v\xC9Zkr~ fir` _\xC6 dk n\xA8\xD4 gSA";
const std::string RinWife =
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3q\xD8 v\xC9Zkr~ L=h _\xC6 dk n\xA8\xD4 gSA";
const std::string RinSister =
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 cq\xCC v\xC9Zkr~ cgu L=h ds \xD2kbZ _\xC6 dk n\xA8\xD4 gSA";
const std::string RinMother = "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 pa\xE6"
                              "ek v\xC9Zkr~ ekr` _\xC6 dk n\xA8\xD4 gSA";

} // namespace

TEST(ChartObservationsTest, ExaltationDebilitationAndCombinations) {
    const std::string exalted = " vius mPp ?kj esa gSA";
    const std::string debilitated = " vius uhp ?kj esa gSA";
    const std::string start = "vkidh dqaMyh esa ";
    struct Case {
        Placement chart;
        std::vector<std::string> lines;
    };
    // Exaltation lines ask Name for the key with a leading underscore, hence "<_RAVI>"; the
    // Saturn-Jupiter line contains no substituted name.
    const Case cases[] = {
        {Plain, {}},
        {{{"LAGNA", 1}, {"RAVI", 1}}, {start + "<_RAVI>" + exalted}},
        {{{"SANI", 1}, {"KETU", 6}}, {start + "<_SANI>" + debilitated, start + "<_KETU>" + debilitated}},
        {{{"MANGAL", 10}, {"CHANDRA", 8}},
         {start + "<_MANGAL>" + exalted, start + "<_CHANDRA>" + debilitated}},
        // Sun in 4 with Saturn in 7, each also in its own table row.
        {{{"RAVI", 4}, {"SANI", 7}},
         {start + "<_SANI>" + exalted, "vkidh dqaMyh vk/ks va/ks xzg\xA8 dh dqaMyh gSA"}},
        {{{"GURU", 5}, {"SANI", 5}},
         {"vkidh dqaMyh esa 'kuh vkS xqjw ,d gh ?kj esa gSaA vr% vkidh dqaMyh /kehZ Vsok gSA"}},
    };
    // The chart's size in the failure message tells the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(ChartObservationSentences(Chart(c.chart), Name), c.lines) << c.chart.size();
}

TEST(ChartObservationsTest, ManglikDependsOnTheAscendantsSign) {
    const std::string kark8 = "vkidh dqaMyh esa <_MANGAL> 8 ua0 ?kj esa gS ftl dkj.k vkiesa ekaxfyd "
                              "n\xA8\x93k g\xA8 jgk gSA";
    // Under a Kark ascendant, Mars in house 8 gives the Manglik line, Mars in house 1 gives none.
    EXPECT_EQ(ManglikObservations(Chart({{"LAGNA", 1}, {"MANGAL", 8}}, "_Kark"), Name),
              std::vector<std::string>{kark8});
    EXPECT_EQ(ManglikObservations(Chart({{"LAGNA", 1}, {"MANGAL", 1}}, "_Kark"), Name),
              std::vector<std::string>{NoManglik});
    // Mesh and Simha have no Manglik houses; an unknown sign finds nothing.
    for (const char* sign : {"_Mesh", "_Simha", ""})
        EXPECT_EQ(ManglikObservations(Chart({{"MANGAL", 1}, {"MANGAL", 8}}, sign), Name),
                  std::vector<std::string>{NoManglik})
            << sign;
    // The fixed opening "vkidh dqaMyh esa " is 17 bytes long, so Mars's name must follow it
    // directly, with its house after it.
    EXPECT_EQ(ManglikObservations(Chart({{"MANGAL", 12}}, "_Meen"), Name).front().find("<_MANGAL> 12 "), 17u);
}

TEST(ChartObservationsTest, MangalBadTakesTheFirstRuleOfEachPlanet) {
    const std::string moon4 =
        "vkidh dq.Myh esa eaxy cn gSA t\xA8 <CHANDRA> ds 4 esa g\xA8us ds dkj.k g\xA8 jgk gSA";
    const std::string sunSaturn =
        "vkidh dq.Myh esa eaxy cn gSA t\xA8 lw;Z \xD1j 'kuh ds lkFk g\xA8us ds dkj.k gSA";
    // The Moon in house 4 triggers its rule.
    EXPECT_EQ(MangalBadObservations(Chart({{"CHANDRA", 4}}), Name), std::vector<std::string>{moon4});
    // The Sun and Saturn in the same house trigger one joint line, with no substituted names.
    EXPECT_EQ(MangalBadObservations(Chart({{"RAVI", 7}, {"SANI", 7}}), Name),
              std::vector<std::string>{sunSaturn});
    // The Sun and Venus rules end the chain: no general line for them.
    for (const Placement& p : {Placement{{"SHUKRA", 9}}, Placement{{"RAVI", 10}}, Plain})
        EXPECT_EQ(MangalBadObservations(Chart(p), Name), std::vector<std::string>{NoMangalBad});
    // Rahu in 9 and Ketu in 6 each give one line, so two in all.
    EXPECT_EQ(MangalBadObservations(Chart({{"RAHU", 9}, {"KETU", 6}}), Name).size(), 2u);
}

TEST(ChartObservationsTest, RinGivesTheFirstMatchingDebtPerEntry) {
    struct Case {
        Placement chart;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{{"SHUKRA", 5}}, {RinFather}},  // rule 1 before rule 2
        {{{"RAVI", 8}}, {RinWife}},      // rule 4 before rule 5
        {{{"CHANDRA", 6}}, {RinSister}}, // rule 6 before rule 9
        {{{"KETU", 4}, {"KETU", 7}}, {RinMother, RinMother}},
        {{{"LAGNA", 5}, {"GURU", 5}}, {NoRin}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RinObservations(Chart(c.chart)), c.lines) << c.chart.front().first;
}

TEST(ChartObservationsTest, KalsarpNeedsTheSevenPlanetsOnOneSideOfTheNodes) {
    const Placement between = {{"LAGNA", 1}, {"RAVI", 4}, {"BUDHA", 5},   {"SHUKRA", 6}, {"MANGAL", 7},
                               {"GURU", 8},  {"SANI", 4}, {"CHANDRA", 5}, {"RAHU", 3},   {"KETU", 9}};
    const Placement acrossZero = {{"LAGNA", 1}, {"RAVI", 10}, {"BUDHA", 11},   {"SHUKRA", 12}, {"MANGAL", 1},
                                  {"GURU", 2},  {"SANI", 2},  {"CHANDRA", 10}, {"RAHU", 9},    {"KETU", 3}};
    Placement onAxis = between;
    // One planet on a node's house breaks the rule.
    onAxis[6].second = 9; // Saturn into Ketu's house
    // With the ascendant on the nodes' axis the panel counts it six times:
    // all seven between is then no Kalsarp, one between and six beyond is.
    const Placement rahuRisingAllBetween = {{"LAGNA", 1},  {"RAVI", 2}, {"BUDHA", 3}, {"SHUKRA", 4},
                                            {"MANGAL", 5}, {"GURU", 6}, {"SANI", 2},  {"CHANDRA", 3},
                                            {"RAHU", 1},   {"KETU", 7}};
    const Placement rahuRisingOneBetween = {{"LAGNA", 1},   {"RAVI", 2},  {"BUDHA", 8}, {"SHUKRA", 9},
                                            {"MANGAL", 10}, {"GURU", 11}, {"SANI", 12}, {"CHANDRA", 8},
                                            {"RAHU", 1},    {"KETU", 7}};
    const Placement ketuRisingAllBetween = {{"LAGNA", 1},   {"RAVI", 8},  {"BUDHA", 9}, {"SHUKRA", 10},
                                            {"MANGAL", 11}, {"GURU", 12}, {"SANI", 8},  {"CHANDRA", 9},
                                            {"RAHU", 7},    {"KETU", 1}};
    const Placement ketuRisingOneBetween = {{"LAGNA", 1},  {"RAVI", 8}, {"BUDHA", 2}, {"SHUKRA", 3},
                                            {"MANGAL", 4}, {"GURU", 5}, {"SANI", 6},  {"CHANDRA", 2},
                                            {"RAHU", 7},   {"KETU", 1}};
    struct Case {
        Placement chart;
        std::string line;
    };
    const Case cases[] = {
        {between, Kalsarp},
        {acrossZero, Kalsarp},
        {onAxis, NoKalsarp},
        {{{"LAGNA", 1}, {"RAVI", 4}}, NoKalsarp},
        {Plain, NoKalsarp},
        {rahuRisingAllBetween, NoKalsarp},
        {rahuRisingOneBetween, Kalsarp},
        {ketuRisingAllBetween, NoKalsarp},
        {ketuRisingOneBetween, Kalsarp},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KalsarpObservations(Chart(c.chart)), std::vector<std::string>{c.line});
}

TEST(ChartObservationsTest, TheHeadingAndTheListItemKeepTheirCodes) {
    // Compared as UTF-8 after reading the codes as Windows-1252; the list item is the heading
    // followed by " % ".
    EXPECT_EQ(Windows1252ToUtf8(ObservationsHeading()), "fu“d“kZ");
    EXPECT_EQ(Windows1252ToUtf8(ObservationsItem()), "fu“d“kZ % ");
}

TEST(ChartObservationsTest, ALineIsNumberedInTheHindiFontsBrackets) {
    // A line is CR LF and a space, then the number between bytes 0xBC and 0xBD, a space and the
    // text.
    EXPECT_EQ(ObservationLine(12, "x"), "\r\n \xBC"
                                        "12\xBD x");
}

// Every debt and the Venus-Mercury sentence keep their codes, written here as
// the Windows-1252 characters of the codes.
TEST(ChartObservationsTest, EachDebtAndTheVenusMercurySentenceKeepTheirCodes) {
    // One entry for each rule, in the order of the rules.
    const Placement debts = {{"SHUKRA", 5},  {"SANI", 5},    {"KETU", 4},    {"RAVI", 2},  {"RAVI", 1},
                             {"CHANDRA", 3}, {"MANGAL", 10}, {"MANGAL", 12}, {"MANGAL", 6}};
    const char* const start = "vkidh tUe dq.Myh ds vuqlkj vkid¨ ";
    const char* const debt[] = {
        "c`gLifr vÉZkr~ fir` _Æ dk n¨Ô gSA",       "lw;Z vÉZkr~ viuk _Æ dk n¨Ô gSA",
        "paæek vÉZkr~ ekr` _Æ dk n¨Ô gSA",         "ÓqØ vÉZkr~ L=h _Æ dk n¨Ô gSA",
        "eaxy vÉZkr~ lxs lacafÌ;¨a _Æ dk n¨Ô gSA", "cqÌ vÉZkr~ cgu L=h ds ÒkbZ _Æ dk n¨Ô gSA",
        "Ófu vÉZkr~ tkfyekuk _Æ dk n¨Ô gSA",       "jkgq vÉZkr~ iSnk gh u gq, dk _Æ dk n¨Ô gSA",
        "dsrq vÉZkr~ dqnjrh _Æ dk n¨Ô gSA",
    };
    std::vector<std::string> expected;
    for (const char* d : debt)
        expected.push_back(Utf8ToWindows1252(std::string(start) + d));
    EXPECT_EQ(RinObservations(Chart(debts)), expected);

    // Venus and Mercury together in house 4 give the single Venus-Mercury line.
    EXPECT_EQ(MangalBadObservations(Chart({{"SHUKRA", 4}, {"BUDHA", 4}}), Name),
              std::vector<std::string>{Utf8ToWindows1252(
                  "vkidh dq.Myh esa eaxy cn gSA t¨ 'kqdz Ñj cq/k ds lkFk g¨us ds dkj.k gSA")});
}
