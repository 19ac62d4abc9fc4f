// Seeded random births: the judgement page finds the same in either chart
// style, and the main window's observations agree with it on every finding
// both of them make.
#include "ReportFixture.h"

#include "output/Dictionary.h"
#include "rules/ChartObservations.h"
#include "rules/HindiTexts.h"
#include "rules/Judgements.h"
#include "rules/ZorvathRules.h"

#include <gtest/gtest.h>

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
// numbers; a section that found nothing gives none.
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
        out[section].push_back(text);
    }
    // The Kalsarp kind is a justified paragraph: found unless its section closed.
    if (!kalsarpClosed) out["ZV29"].push_back("found");
    return out;
}

std::vector<std::string> WithoutClosing(std::vector<std::string> lines, const std::string& closing) {
    if (lines.size() == 1 && lines[0] == closing) lines.clear();
    return lines;
}

} // namespace

TEST(JudgementStylesTest, EveryBirthIsJudgedAlikeInBothStylesAndOnThePanel) {
    ReportFixture f;
    auto& s = f.s;
    SetTextStyle(s, "Sulekh");
    const ObservationNames name = [&s](const std::string& key) { return DictText(s, key); };
    const std::string noKalsarp = KalsarpObservations(ChartPlacement{}).front();

    std::mt19937 rng(22);
    std::map<std::string, int> found;
#ifdef __SANITIZE_ADDRESS__
    const int births = 1000; // the sanitized build is many times slower
#else
    const int births = 10000;
#endif
    // One read transaction on each data file for the whole run: otherwise
    // every lookup takes and drops the file's locks, which costs more than
    // the judging itself.
    // Kept from birth to birth, so that recording a page reuses its memory.
    RecordingSurface north, south;
    auto judge = [&] {
        for (int i = 0; i < births; ++i) {
            const std::string line = RandomBirthLine(rng);
            FillBirthFields(s.Birth, s, SplitBirthLine(line));
            s.SelectCalcIndexes();
            CalcHoroscope(s.Birth, s, s.Chart, s.Tables);

            north.ClearOps();
            south.ClearOps();
            s.ChartStyle = ChartStyle::NorthIndian;
            DrawReportPage(s, north, "ZorvathYoga", false, f.birthDate);
            s.ChartStyle = ChartStyle::SouthIndian;
            DrawReportPage(s, south, "ZorvathYoga", false, f.birthDate);
            ASSERT_FALSE(north.Ops().empty());
            ASSERT_TRUE(SameTexts(north, south)) << line;

            auto page = PageFindings(s, north);
            const ChartPlacement birth = BirthPlacement(s);
            const auto manglik = WithoutClosing(ManglikObservations(birth, name), hindi::ManglikClosing());
            ASSERT_EQ(page["MANGLIK"].size(), manglik.size()) << line;
            const std::string mars =
                DictText(s, "_MANGAL") + " " + std::to_string(birth.HouseOf("MANGAL")) + " ";
            for (std::size_t k = 0; k < manglik.size(); ++k) {
                EXPECT_NE(page["MANGLIK"][k].find(mars), std::string::npos) << line;
                EXPECT_NE(manglik[k].find(mars), std::string::npos) << line;
            }
            ASSERT_EQ(page["ZV27"],
                      WithoutClosing(MangalBadObservations(birth, name), hindi::MangalBadClosing()))
                << line;
            ASSERT_EQ(page["ZV28"], WithoutClosing(RinObservations(birth), hindi::RinClosing())) << line;
            // The panel counts the ascendant on the nodes' axis, the page does not:
            // they share the Kalsarp verdict while Rahu stands off houses 1 and 7.
            const int rahu = birth.HouseOf("RAHU");
            const bool panelKalsarp = KalsarpObservations(birth).front() != noKalsarp;
            if (rahu != 1 && rahu != 7) {
                ASSERT_EQ(!page["ZV29"].empty(), panelKalsarp) << line;
            }
            for (const auto& [key, lines] : page)
                found[key] += !lines.empty();
        }
    };
    s.Files->DictionaryDatabase->InTransaction([&] { s.Files->RulesDatabase->InTransaction(judge); });
    // The births reach every judgement both ways.
    for (const char* key : {"MANGLIK", "ZV27", "ZV28", "ZV29"}) {
        EXPECT_GT(found[key], 0) << key;
        EXPECT_LT(found[key], births) << key;
    }
}
