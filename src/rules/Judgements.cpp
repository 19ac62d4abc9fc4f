#include "rules/Judgements.h"

#include "common/Error.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "platform/db/DataFiles.h"
#include "platform/hindi/HindiCodec.h"
#include "rules/HindiTexts.h"
#include "rules/RulesTexts.h"

#include <algorithm>
#include <initializer_list>

namespace tormuna {

namespace {

const char* const kSignKeys[12] = {"_Mesh", "_Vrisha",    "_Mithun", "_Kark",  "_Simha", "_Kanya",
                                   "_Tula", "_Vrischika", "_Dhanu",  "_Makar", "_Kumbh", "_Meen"};

// The houses in which Mars gives Manglik dosha, by the ascendant's sign.
const std::vector<int> kManglikHouses[12] = {{},      {1}, {1, 4, 7}, {8},  {},  {1, 4, 7},
                                             {1, 12}, {8}, {1, 4, 7}, {12}, {1}, {1, 4, 7, 12}};

struct Entry {
    std::string key; // empty for a slot no drawing wrote
    double house;
};

Entry EntryAt(const ZorvathChartState& z, int i) {
    const Value& key = z.ChartEntryKey(i);
    return {key.Text(), key.IsEmpty() ? 0 : z.ChartEntryHouse(i).Num()};
}

bool In(double house, std::initializer_list<int> houses) {
    return std::find(houses.begin(), houses.end(), house) != houses.end();
}

std::string HouseDigits(double house) {
    return Value(house).Text();
}

struct RinRule {
    std::initializer_list<const char*> keys;
    std::initializer_list<int> houses;
};
const RinRule kRinRules[9] = {
    {{"SHUKRA", "BUDHA", "RAHU"}, {2, 5, 9, 12}},
    {{"SHUKRA", "RAHU", "SANI", "KETU"}, {5}},
    {{"KETU"}, {4, 7}},
    {{"RAVI", "KETU"}, {2, 8}},
    {{"RAVI", "KETU"}, {1, 8}},
    {{"CHANDRA"}, {3, 6}},
    {{"RAVI", "CHANDRA", "MANGAL"}, {10, 11}},
    {{"RAVI", "SHUKRA", "MANGAL"}, {12}},
    {{"CHANDRA", "MANGAL"}, {6}},
};

// Wraps a house one step back into 1..12.
int Wrap12(int h) {
    return h > 12 ? h - 12 : h;
}

std::string Numbered(Int16 n, const std::string& text) {
    return hindi::FindingOpen() + std::to_string(n) + hindi::FindingClose() + text;
}

} // namespace

JudgementSection ManglikSection(const ZorvathChartState& z, const PlanetTextLookup& name) {
    JudgementSection out{"MANGLIK", {}, hindi::ManglikClosing(), false};
    const auto sign = std::find(std::begin(kSignKeys), std::end(kSignKeys), z.LagnaSignKey);
    for (int i = 0; i <= 12; ++i) {
        const Entry e = EntryAt(z, i);
        if (e.key.empty()) continue;
        std::string text = hindi::ManglikTextStart() + name("_" + e.key) + " " + HouseDigits(e.house) +
                           hindi::ManglikTextEnd();
        if (sign == std::end(kSignKeys) || e.key != "MANGAL") continue;
        const auto& houses = kManglikHouses[sign - std::begin(kSignKeys)];
        if (std::find(houses.begin(), houses.end(), e.house) != houses.end())
            out.Findings.push_back(std::move(text));
    }
    return out;
}

JudgementSection MangalBadSection(const ZorvathChartState& z, const PlanetTextLookup& name) {
    JudgementSection out{"ZV27", {}, hindi::MangalBadClosing(), false};
    for (int i = 0; i <= 12; ++i) {
        const Entry e = EntryAt(z, i);
        if (e.key.empty()) continue;
        const std::string text = hindi::MangalBadTextStart() + name(e.key) + hindi::MangalBadTextMiddle() +
                                 HouseDigits(e.house) + hindi::MangalBadTextEnd();
        auto together = [&](const char* partner, const std::string& sentence) {
            for (int j = 0; j <= 12; ++j) {
                const Entry other = EntryAt(z, j);
                if (other.key == partner && other.house == e.house) out.Findings.push_back(sentence);
            }
        };
        // First matching rule only; the Sun and Venus rules take every such entry.
        if (e.key == "CHANDRA" && In(e.house, {3, 4}))
            out.Findings.push_back(text);
        else if (e.key == "RAVI")
            together("SANI", hindi::MangalBadSunSaturn());
        else if (e.key == "SHUKRA")
            together("BUDHA", hindi::MangalBadVenusMercury());
        else if (e.key == "RAHU" && In(e.house, {5, 9}))
            out.Findings.push_back(text);
        else if (e.key == "KETU" && In(e.house, {6}))
            out.Findings.push_back(text);
    }
    return out;
}

JudgementSection RinSection(const ZorvathChartState& z) {
    JudgementSection out{"ZV28", {}, hindi::RinClosing(), false};
    for (int i = 0; i <= 12; ++i) {
        const Entry e = EntryAt(z, i);
        if (e.key.empty()) continue;
        for (int r = 0; r < 9; ++r) {
            const auto& rule = kRinRules[r];
            const bool planet =
                std::any_of(rule.keys.begin(), rule.keys.end(), [&](const char* k) { return e.key == k; });
            if (planet && In(e.house, rule.houses)) {
                out.Findings.push_back(hindi::RinTexts()[r]);
                break;
            }
        }
    }
    return out;
}

JudgementSection KalsarpSection(const ZorvathChartState& z) {
    JudgementSection out{"ZV29", {}, hindi::KalsarpClosing(), true};
    double rahu = 0;
    int axis = 0;
    int arc = 0;
    for (int i = 0; i <= 12; ++i) {
        const Entry e = EntryAt(z, i);
        if (e.key != "RAHU") continue;
        // Each Rahu entry recounts; the last one decides.
        rahu = e.house;
        const double ketu = rahu + 6 > 12 ? rahu - 6 : rahu + 6;
        axis = 1;
        arc = 1;
        for (int j = 0; j <= 12; ++j) {
            const Entry other = EntryAt(z, j);
            if (other.key.empty() || other.key == "LAGNA") continue;
            if (other.house == rahu || other.house == ketu) {
                axis += 7;
                continue;
            }
            for (int d = 1; d <= 5; ++d)
                if (other.house == Wrap12(static_cast<int>(rahu) + d)) ++arc;
        }
    }
    if (axis > 12) axis -= 12;
    // Two counts that sum to 11: the seven planets between the nodes, or
    // one on the axis and none between.
    if (axis + arc == 11 && rahu >= 1 && rahu <= 12 && rahu == static_cast<int>(rahu))
        out.Findings.push_back(hindi::KalsarpTexts()[static_cast<std::size_t>(rahu) - 1]);
    return out;
}

void PrintJudgementSection(ReportSession& s, Surface& obj, const JudgementSection& section) {
    auto& z = s.Zorvath;
    const double left = s.Settings.LeftMargin * s.Print.Scale;

    z.AnalysisItemNo = 1;
    obj.Print("");
    obj.SetCurrentX(left);
    if (!s.Files || !s.Files->GrammarRecordset) throw Error("The rules table \"Grammar\" is not open");
    auto& rs = *s.Files->GrammarRecordset;
    rs.Index("Grammar");
    rs.Seek("=", {DbValue(section.Key)});
    const std::string description = rs.NoMatch() ? std::string() : StoredHindiToCodes(rs.Field(2).Text());
    PrintTextBlock(s, obj, description, DictText(s, section.Key), false);

    auto finding = [&](const std::string& text, bool paragraph) {
        if (!paragraph) obj.SetCurrentY(KeepOnSheet(s, obj, obj.CurrentY(), obj.TextHeight("")));
        obj.SetCurrentX(left);
        if (paragraph)
            PrintTextBlockKeepFont(s, obj, Numbered(z.AnalysisItemNo, text), "", false);
        else
            obj.Print(Numbered(z.AnalysisItemNo, text));
        ++z.AnalysisItemNo;
    };
    for (const auto& text : section.Findings)
        finding(text, section.FindingsAsParagraphs);
    obj.SetCurrentX(left);
    if (section.Findings.empty()) finding(section.Closing, false);
}

namespace {
PlanetTextLookup DictionaryNames(ReportSession& s) {
    return [&s](const std::string& key) { return DictText(s, key); };
}
} // namespace

void PrintManglik(ReportSession& s, Surface& obj) {
    // The Manglik table reads these keys; they must not depend on an engine run.
    for (int i = 0; i < 12; ++i)
        s.Tables.SignKeys(i + 1) = kSignKeys[i];
    PrintJudgementSection(s, obj, ManglikSection(s.Zorvath, DictionaryNames(s)));
}

void PrintMangalBad(ReportSession& s, Surface& obj) {
    PrintJudgementSection(s, obj, MangalBadSection(s.Zorvath, DictionaryNames(s)));
}

void PrintRin(ReportSession& s, Surface& obj) {
    PrintJudgementSection(s, obj, RinSection(s.Zorvath));
}

void PrintKalsarp(ReportSession& s, Surface& obj) {
    PrintJudgementSection(s, obj, KalsarpSection(s.Zorvath));
}

void RunZorvathAnalyses(ReportSession& s, Surface& obj) {
    s.Zorvath.AnalysisItemNo = 1;
    PrintManglik(s, obj);
    PrintMangalBad(s, obj);
    PrintRin(s, obj);
    PrintKalsarp(s, obj);
}

} // namespace tormuna
