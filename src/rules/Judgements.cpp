/*
 * Builds the four Zorvath judgement sections from a chart placement and prints them. Each builder
 * collects findings from the rule checks and stores the closing sentence to print when there are
 * none. PrintJudgementSection prints the section's Grammar description under its dictionary
 * heading, then numbers the findings, or the closing sentence, from 1. RunZorvathAnalyses prints
 * the four sections in order on one surface, each continuing from the CurrentY the previous one
 * left.
 */
#include "rules/Judgements.h"

#include "common/Error.h"
#include "output/Dictionary.h"
#include "output/PageStyle.h"
#include "platform/db/DataFiles.h"
#include "platform/hindi/HindiCodec.h"
#include "rules/HindiTexts.h"
#include "rules/RulesTexts.h"
#include "rules/ZorvathRules.h"

namespace tormuna {

namespace {

std::string HouseDigits(int house) {
    return std::to_string(house);
}

// The same framing as the panel's lines, without the leading CR LF.
std::string Numbered(Int16 n, const std::string& text) {
    return hindi::FindingOpen() + std::to_string(n) + hindi::FindingClose() + text;
}

} // namespace

JudgementSection ManglikSection(const ChartPlacement& chart, const PlanetTextLookup& name) {
    JudgementSection out{"MANGLIK", {}, hindi::ManglikClosing(), false};
    for (const PlacedBody& b : chart.Bodies) {
        if (b.Key.empty()) continue;
        std::string text = hindi::ManglikTextStart() + name("_" + b.Key) + " " + HouseDigits(b.House) +
                           hindi::ManglikTextEnd();
        if (IsManglikPlacement(chart.AscendantSign, b)) out.Findings.push_back(std::move(text));
    }
    return out;
}

JudgementSection MangalBadSection(const ChartPlacement& chart, const PlanetTextLookup& name) {
    JudgementSection out{"ZV27", {}, hindi::MangalBadClosing(), false};
    for (const PlacedBody& b : chart.Bodies) {
        if (b.Key.empty()) continue;
        const std::string text = hindi::MangalBadTextStart() + name(b.Key) + hindi::MangalBadTextMiddle() +
                                 HouseDigits(b.House) + hindi::MangalBadTextEnd();
        const MangalBadFinding f = MangalBadOf(chart, b);
        // The two pair kinds swap the general sentence for a fixed one that carries no planet or
        // house.
        const std::string& sentence = f.kind == MangalBadFinding::SunWithSaturn ? hindi::MangalBadSunSaturn()
                                      : f.kind == MangalBadFinding::VenusWithMercury
                                          ? hindi::MangalBadVenusMercury()
                                          : text;
        // The sentence is added f.times times; a count of zero adds nothing for this body.
        for (int i = 0; i < f.times; ++i)
            out.Findings.push_back(sentence);
    }
    return out;
}

JudgementSection RinSection(const ChartPlacement& chart) {
    JudgementSection out{"ZV28", {}, hindi::RinClosing(), false};
    for (const PlacedBody& b : chart.Bodies)
        if (const int debt = RinDebtOf(b)) out.Findings.push_back(hindi::RinTexts()[debt - 1]);
    return out;
}

JudgementSection KalsarpSection(const ChartPlacement& chart) {
    JudgementSection out{"ZV29", {}, hindi::KalsarpClosing(), true};
    // Counts nothing for the ascendant on the axis, while the panel's KalsarpObservations uses
    // CountsSix, so the two can differ for the same chart.
    const KalsarpFinding f = KalsarpOf(chart, AscendantOnAxis::CountsNothing);
    // Only a house in 1..12 can index the twelve texts. A found Kalsarp with any other house
    // leaves Findings empty, so the closing sentence prints instead.
    if (f.found && f.rahuHouse >= 1 && f.rahuHouse <= 12)
        out.Findings.push_back(hindi::KalsarpTexts()[static_cast<std::size_t>(f.rahuHouse) - 1]);
    return out;
}

void PrintJudgementSection(ReportSession& s, Surface& obj, const JudgementSection& section) {
    const double left = s.Settings.LeftMargin * s.Print.Scale;
    // Every section numbers its findings from 1.
    Int16 itemNo = 1;
    obj.Print("");
    obj.SetCurrentX(left);
    // Throws when the Grammar table is not open, after the blank line above has been printed.
    if (!s.Files || !s.Files->GrammarRecordset) throw Error("The rules table \"Grammar\" is not open");
    auto& rs = *s.Files->GrammarRecordset;
    rs.Index("Grammar");
    rs.Seek("=", {DbValue(section.Key)});
    // Field 2 of the matched row is stored Hindi, converted to display codes. With no match, the
    // block prints an empty description under its heading.
    const std::string description = rs.NoMatch() ? std::string() : StoredHindiToCodes(rs.Field(2).Text());
    PrintTextBlock(s, obj, description, DictText(s, section.Key), false);

    auto finding = [&](const std::string& text, bool paragraph) {
        // A one-line finding first gets its Y from KeepOnSheet for one text line's height.
        // Paragraph findings leave placement to the block printer.
        if (!paragraph) obj.SetCurrentY(KeepOnSheet(s, obj, obj.CurrentY(), obj.TextHeight("")));
        obj.SetCurrentX(left);
        if (paragraph)
            PrintTextBlockKeepFont(s, obj, Numbered(itemNo, text), "", false);
        else
            obj.Print(Numbered(itemNo, text));
        ++itemNo;
    };
    for (const auto& text : section.Findings)
        finding(text, section.FindingsAsParagraphs);
    obj.SetCurrentX(left);
    // With no findings, itemNo is still 1, so the closing sentence prints as item 1 on a single
    // line.
    if (section.Findings.empty()) finding(section.Closing, false);
}

namespace {
PlanetTextLookup DictionaryNames(ReportSession& s) {
    // Captures s by reference, so the lookup is valid only while s lives. The Print functions
    // below use it only within their call.
    return [&s](const std::string& key) { return DictText(s, key); };
}
} // namespace

void PrintManglik(ReportSession& s, Surface& obj, const ChartPlacement& chart) {
    PrintJudgementSection(s, obj, ManglikSection(chart, DictionaryNames(s)));
}

void PrintMangalBad(ReportSession& s, Surface& obj, const ChartPlacement& chart) {
    PrintJudgementSection(s, obj, MangalBadSection(chart, DictionaryNames(s)));
}

void PrintRin(ReportSession& s, Surface& obj, const ChartPlacement& chart) {
    PrintJudgementSection(s, obj, RinSection(chart));
}

void PrintKalsarp(ReportSession& s, Surface& obj, const ChartPlacement& chart) {
    PrintJudgementSection(s, obj, KalsarpSection(chart));
}

void RunZorvathAnalyses(ReportSession& s, Surface& obj, const ChartPlacement& chart) {
    PrintManglik(s, obj, chart);
    PrintMangalBad(s, obj, chart);
    PrintRin(s, obj, chart);
    PrintKalsarp(s, obj, chart);
}

ChartPlacement BirthPlacement(const ChartData& s) {
    return PlaceChart(s.Chart.VargaSign, s.Tables.PlanetKeys, 1, true);
}

} // namespace tormuna
