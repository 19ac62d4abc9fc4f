// The judgement page over real births: the chart style never changes what
// is found, and births whose findings are known from the rules give them on
// the page and on the main window's panel.
#include "ReportFixture.h"

#include "engine/Keys.h"
#include "output/Dictionary.h"
#include "platform/db/Database.h"
#include "rules/ChartObservations.h"
#include "rules/HindiTexts.h"
#include "rules/Judgements.h"
#include "rules/ZorvathRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>

using namespace tormuna;
using tormuna::testing::ReportFixture;

namespace {

std::string Coordinate(int degrees, char direction, int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%c%02d", degrees, direction, minutes);
    return text;
}

// Births from 1900 to 2049 anywhere between 60 degrees south and north, with
// every ayanamsa, both nodes and a war-time hour now and then.
std::string RandomBirthLine(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    char line[96];
    const int lat = pick(-3599, 3599);
    const int lon = pick(-10799, 10799);
    const int zone = (lon / 60 + (lon < 0 ? -7 : 7)) / 15 * 15;
    std::snprintf(line, sizeof line, "%02d %02d %04d %02d %02d %02d %s %s %s %d %d %d", pick(1, 28),
                  pick(1, 12), pick(1900, 2049), pick(0, 23), pick(0, 59), pick(0, 59),
                  Coordinate(std::abs(lat) / 60, lat < 0 ? 'S' : 'N', std::abs(lat) % 60).c_str(),
                  Coordinate(std::abs(lon) / 60, lon < 0 ? 'W' : 'E', std::abs(lon) % 60).c_str(),
                  Coordinate(std::abs(zone), zone < 0 ? 'W' : 'E', 0).c_str(), pick(0, 2), pick(0, 1),
                  pick(0, 9) == 0 ? 1 : 0);
    return line;
}

// Whether two pages print the same texts at the same places in the same fonts.
bool SameTexts(const RecordingSurface& a, const RecordingSurface& b) {
    const auto& x = a.Ops();
    const auto& y = b.Ops();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].kind != y[i].kind) return false;
        if (x[i].kind != DrawOp::Kind::Text) continue;
        if (x[i].text != y[i].text || x[i].x != y[i].x || x[i].y != y[i].y || x[i].bold != y[i].bold ||
            x[i].size != y[i].size || x[i].font != y[i].font)
            return false;
    }
    return true;
}

// The finding lines of each section of a judgement page, without their
// numbers; a section that found nothing gives none. The Kalsarp kind is a
// justified paragraph: it gives "found" unless its section closed.
std::map<std::string, std::vector<std::string>> PageFindings(ReportSession& s, const RecordingSurface& page) {
    const std::map<std::string, std::string> closings = {
        {"MANGLIK", hindi::ManglikClosing()},
        {"ZV27", hindi::MangalBadClosing()},
        {"ZV28", hindi::RinClosing()},
        {"ZV29", hindi::KalsarpClosing()},
    };
    std::map<std::string, std::string> headings;
    for (const auto& [key, closing] : closings)
        headings[DictText(s, key)] = key;
    std::map<std::string, std::vector<std::string>> out;
    std::string section;
    bool kalsarpClosed = false;
    for (const auto& op : page.Ops()) {
        if (op.kind != DrawOp::Kind::Text) continue;
        if (op.bold && op.underline && headings.contains(op.text)) section = headings[op.text];
        if (section.empty() || !op.text.starts_with(hindi::FindingOpen())) continue;
        const std::string text =
            op.text.substr(op.text.find(hindi::FindingClose()) + hindi::FindingClose().size());
        if (text == closings.at(section)) {
            kalsarpClosed |= section == "ZV29";
            continue;
        }
        if (section != "ZV29") out[section].push_back(text);
    }
    if (!kalsarpClosed) out["ZV29"].push_back("found");
    return out;
}

void Judge(ReportSession& s, const std::string& birthLine) {
    FillBirthFields(s.Birth, s, SplitBirthLine(birthLine));
    s.SelectCalcIndexes();
    CalcHoroscope(s.Birth, s, s.Chart, s.Tables);
}

// Holds a file's shared lock from the first read to the end of its scope.
// Other test processes read the same program files at the same time, so a
// write transaction here would keep them waiting past their busy timeout.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db) : db_(db) {
        db_.ExecuteScript("BEGIN DEFERRED; SELECT count(*) FROM sqlite_master;");
    }
    // Ending a read changes nothing, so a failure to end it is of no matter here.
    ~ReadTransaction() {
        try {
            if (db_.InTransactionNow()) db_.ExecuteScript("COMMIT");
        } catch (const std::exception&) {
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
};

// One read transaction on each data file for the whole run: otherwise every
// lookup takes and drops the file's locks, which costs more than the judging.
template <typename Run> void InOneReadEach(ReportSession& s, Run run) {
    ReadTransaction dictionary(*s.Files->DictionaryDatabase);
    ReadTransaction rules(*s.Files->RulesDatabase);
    run();
}

} // namespace

// Nothing is read from a drawing: the two styles draw the chart differently,
// and the page prints the same texts at the same places in both.
TEST(JudgementStylesTest, EveryBirthIsJudgedAlikeInBothStyles) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    std::mt19937 rng(22);
    std::map<std::string, int> found;
    // A judgement read from either drawing would differ on most births: a
    // thousand give every finding and its absence dozens of times.
    const int births = 1000;
    // Kept from birth to birth, so that recording a page reuses its memory.
    RecordingSurface north, south;
    InOneReadEach(s, [&] {
        for (int i = 0; i < births; ++i) {
            const std::string line = RandomBirthLine(rng);
            Judge(s, line);
            north.ClearOps();
            south.ClearOps();
            s.ChartStyle = ChartStyle::NorthIndian;
            DrawReportPage(s, north, "ZorvathYoga", false, f.birthDate);
            s.ChartStyle = ChartStyle::SouthIndian;
            DrawReportPage(s, south, "ZorvathYoga", false, f.birthDate);
            ASSERT_FALSE(north.Ops().empty());
            ASSERT_TRUE(SameTexts(north, south)) << line;
            for (const auto& [key, lines] : PageFindings(s, north))
                found[key] += !lines.empty();
        }
    });
    for (const char* key : {"MANGLIK", "ZV27", "ZV28", "ZV29"}) {
        EXPECT_GT(found[key], 0) << key;
        EXPECT_LT(found[key], births) << key;
    }
}

// Births chosen so that, together, they meet every Manglik row found and not
// found, every Mangal Bad rule, every planet and house of every debt, and the
// Kalsarp counts where the page and the panel disagree (the ascendant on the
// nodes' axis). Their findings are worked out from the rules by hand from
// the houses, which are checked first so that a changed chart is told apart
// from a changed rule.
TEST(JudgementStylesTest, KnownBirthsGiveTheirFindingsOnThePageAndThePanel) {
    struct Birth {
        const char* line;
        const char* lagna;
        std::array<int, 10> houses;         // La Su Me Ve Ma Ju Sa Mo Ra Ke
        int manglik;                        // Mars's house when Manglik, else 0
        std::vector<std::string> mangalBad; // Mo3/Mo4, Ra5/Ra9, Ke6, SuSa, VeMe, in slot order
        std::vector<int> debts;             // the debts 1..9, in slot order
        int kalsarpPage;                    // Rahu's house when the page finds Kalsarp, else 0
        bool kalsarpPanel;
    };
    // clang-format off
    const Birth table[] = {
        {"21 11 2035 17 26 48 2N25 68E58 75E00 2 1 0",    "_Mesh",      {1, 8, 8, 9, 12, 1, 4, 4, 5, 11},
         0,  {"Mo4", "Ra5"},                 {4, 1, 8, 1},       0,  false},
        {"05 06 1911 06 19 31 33S44 145E53 150E00 1 1 0", "_Vrisha",    {1, 1, 12, 3, 11, 6, 12, 5, 12, 6},
         0,  {"Ke6"},                        {5, 1, 7, 1},       0,  false},
        {"19 08 1911 00 08 45 41N46 62W20 60W00 2 0 0",   "_Vrisha",    {1, 4, 5, 5, 1, 6, 12, 1, 12, 6},
         1,  {"VeMe", "Ke6"},                {1, 1, 1},          0,  false},
        {"01 05 1971 07 44 00 53N30 34E31 30E00 2 0 0",   "_Mithun",    {1, 11, 11, 10, 8, 6, 12, 2, 8, 2},
         0,  {},                             {7, 4},             0,  false},
        {"05 06 2004 06 52 41 7N41 111W16 105W00 2 0 0",  "_Mithun",    {1, 12, 12, 12, 1, 3, 1, 7, 11, 5},
         1,  {"VeMe"},                       {8, 1, 1, 2},       0,  false},
        {"21 12 1905 17 57 32 50N32 57W23 60W00 1 1 0",   "_Kark",      {1, 6, 5, 5, 8, 11, 8, 4, 1, 7},
         8,  {"VeMe", "Mo4"},                {1, 1, 3},          0,  false},
        {"01 09 2038 03 20 19 8N29 8W46 15W00 2 1 0",     "_Kark",      {1, 2, 2, 2, 3, 1, 2, 3, 12, 6},
         0,  {"SuSa", "VeMe", "Mo3", "Ke6"}, {4, 1, 1, 6, 1},    12, true},
        {"06 01 2045 22 16 22 12S03 154W18 150W00 0 1 0", "_Simha",     {1, 5, 5, 5, 6, 6, 4, 1, 7, 1},
         0,  {"VeMe"},                       {1, 1, 9, 5},       7,  false},
        {"11 10 1984 05 31 06 21S02 71W07 75W00 0 1 0",   "_Kanya",     {1, 1, 1, 2, 4, 4, 2, 8, 9, 3},
         4,  {"Ra9"},                        {5, 1, 1},          0,  false},
        {"06 08 2013 08 03 20 28N44 63W00 60W00 2 0 1",   "_Kanya",     {1, 11, 11, 12, 10, 10, 2, 11, 2, 8},
         0,  {},                             {7, 1, 7, 7, 1, 4}, 2,  true},
        {"25 09 1929 09 32 32 29N41 12W46 15W00 0 0 0",   "_Tula",      {1, 12, 1, 11, 12, 8, 3, 9, 7, 1},
         12, {},                             {8, 8, 5},          0,  false},
        {"03 08 1981 10 45 16 28S48 117W47 120W00 0 1 0", "_Tula",      {1, 10, 10, 11, 9, 12, 12, 12, 10, 4},
         0,  {},                             {7, 3},             0,  false},
        {"04 04 1914 20 50 26 39S46 36W57 30W00 1 0 0",   "_Vrischika", {1, 5, 4, 6, 8, 3, 7, 9, 4, 10},
         8,  {},                             {},                 0,  false},
        {"22 01 2045 02 00 28 16N54 159W03 165W00 2 1 0", "_Vrischika", {1, 3, 3, 2, 4, 3, 1, 4, 4, 10},
         0,  {"Mo4"},                        {1},                0,  false},
        {"23 11 1923 10 05 00 23N09 100E50 105E00 2 1 0", "_Dhanu",     {1, 12, 12, 12, 11, 12, 11, 6, 9, 3},
         0,  {"VeMe", "Ra9"},                {8, 1, 1, 7, 6, 1}, 0,  false},
        {"02 07 1988 19 17 05 14N59 45E37 45E00 0 1 0",   "_Dhanu",     {1, 7, 6, 6, 4, 6, 1, 2, 3, 9},
         4,  {"VeMe"},                       {},                 0,  false},
        {"03 02 1901 06 47 45 18N47 115E24 120E00 1 0 0", "_Makar",     {1, 1, 1, 12, 8, 12, 12, 7, 11, 5},
         0,  {},                             {5, 1, 2},          0,  false},
        {"17 10 1937 12 28 16 5N42 125E18 120E00 2 0 1",  "_Makar",     {1, 10, 9, 9, 12, 12, 3, 2, 11, 5},
         12, {"VeMe"},                       {7, 1, 1, 8, 2},    0,  false},
        {"18 11 1914 12 34 28 9S40 105E21 105E00 0 0 0",  "_Kumbh",     {1, 10, 9, 10, 10, 12, 5, 10, 1, 7},
         0,  {},                             {7, 1, 7, 2, 7, 3}, 0,  true},
        {"22 08 1956 17 16 26 37S48 134E29 135E00 1 0 0", "_Kumbh",     {1, 7, 8, 5, 1, 7, 10, 1, 10, 4},
         1,  {},                             {1, 3},             0,  false},
        {"09 10 1941 16 32 14 48N58 57W25 60W00 2 1 0",   "_Meen",      {1, 7, 8, 9, 1, 3, 3, 3, 7, 1},
         1,  {"Mo3"},                        {1, 6, 5},          0,  false},
        {"06 10 2048 17 50 37 36S50 77E12 75E00 2 1 0",   "_Meen",      {1, 7, 7, 8, 10, 4, 10, 7, 9, 3},
         0,  {"Ra9"},                        {7, 1},             0,  false},
    };
    // clang-format on
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    const ObservationNames name = [&s](const std::string& key) { return DictText(s, key); };
    const std::string noKalsarp = KalsarpObservations(ChartPlacement{}).front();
    auto mangalBad = [&](const std::string& code) {
        if (code == "SuSa") return hindi::MangalBadSunSaturn();
        if (code == "VeMe") return hindi::MangalBadVenusMercury();
        const std::map<std::string, std::string> keys = {{"Mo", "CHANDRA"}, {"Ra", "RAHU"}, {"Ke", "KETU"}};
        return hindi::MangalBadTextStart() + DictText(s, keys.at(code.substr(0, 2))) +
               hindi::MangalBadTextMiddle() + code.substr(2) + hindi::MangalBadTextEnd();
    };
    const char* const keys[10] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                                  "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};
    RecordingSurface page;
    InOneReadEach(s, [&] {
        for (const Birth& b : table) {
            Judge(s, b.line);
            const ChartPlacement birth = BirthPlacement(s);
            ASSERT_EQ(birth.AscendantSign, SignOfKey(b.lagna)) << b.line;
            for (std::size_t i = 0; i < 10; ++i)
                ASSERT_EQ(birth.HouseOf(keys[i]), b.houses[i]) << b.line << " " << keys[i];

            std::vector<std::string> manglik, bad, debts;
            if (b.manglik)
                manglik.push_back(hindi::ManglikTextStart() + DictText(s, "_MANGAL") + " " +
                                  std::to_string(b.manglik) + hindi::ManglikTextEnd());
            for (const std::string& code : b.mangalBad)
                bad.push_back(mangalBad(code));
            for (int debt : b.debts)
                debts.push_back(hindi::RinTexts()[static_cast<std::size_t>(debt - 1)]);

            page.ClearOps();
            DrawReportPage(s, page, "ZorvathYoga", false, f.birthDate);
            auto found = PageFindings(s, page);
            EXPECT_EQ(found["MANGLIK"], manglik) << b.line;
            EXPECT_EQ(found["ZV27"], bad) << b.line;
            EXPECT_EQ(found["ZV28"], debts) << b.line;
            EXPECT_EQ(found["ZV29"].empty(), b.kalsarpPage == 0) << b.line;
            if (b.kalsarpPage) {
                EXPECT_EQ(b.houses[8], b.kalsarpPage) << "the kind is Rahu's house";
            }

            // The panel words Manglik its own way; the other findings are the page's sentences.
            const auto panelManglik = ManglikObservations(birth, name);
            ASSERT_EQ(panelManglik.size(), 1u) << b.line;
            if (b.manglik)
                EXPECT_NE(
                    panelManglik[0].find(DictText(s, "_MANGAL") + " " + std::to_string(b.manglik) + " "),
                    std::string::npos)
                    << b.line;
            else
                EXPECT_EQ(panelManglik[0], hindi::ManglikClosing()) << b.line;
            EXPECT_EQ(MangalBadObservations(birth, name),
                      bad.empty() ? std::vector<std::string>{hindi::MangalBadClosing()} : bad)
                << b.line;
            EXPECT_EQ(RinObservations(birth),
                      debts.empty() ? std::vector<std::string>{hindi::RinClosing()} : debts)
                << b.line;
            EXPECT_EQ(KalsarpObservations(birth).front() != noKalsarp, b.kalsarpPanel) << b.line;
        }
    });
}
