#pragma once
// The four Zorvath judgements of the birth chart: Manglik, Mangal Bad, the
// planetary debts (Rin) and Kalsarp, found in the birth chart's placement
// (PlaceChart of chart 1 with the ascendant); one printer prints every section.
#include "engine/ChartPlacement.h"
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <functional>
#include <string>
#include <vector>

namespace tormuna {

// One judgement as it is printed: the heading and description of its key
// (the Grammar row and the dictionary), then its numbered findings, or the
// closing sentence numbered 1 when there are none.
struct JudgementSection {
    std::string Key;
    std::vector<std::string> Findings;
    std::string Closing;
    // Findings print as justified paragraphs under an empty heading line.
    bool FindingsAsParagraphs = false;
};

// A planet's display text by dictionary key.
using PlanetTextLookup = std::function<std::string(const std::string& key)>;

// Mars in a house that gives Manglik dosha for the ascendant's sign. The
// planet's name is looked up as "_" + key for every placed body.
JudgementSection ManglikSection(const ChartPlacement& chart, const PlanetTextLookup& name);
// The first matching rule per entry: Moon in 3 or 4; Sun with Saturn; Venus
// with Mercury; Rahu in 5 or 9; Ketu in 6. The chart text is looked up by
// the bare key for every placed body.
JudgementSection MangalBadSection(const ChartPlacement& chart, const PlanetTextLookup& name);
// The first of the nine debts whose planets and houses hold the body.
JudgementSection RinSection(const ChartPlacement& chart);
// All planets on one side of the Rahu-Ketu axis: the kind of Rahu's house.
JudgementSection KalsarpSection(const ChartPlacement& chart);

// Prints a section from CurrentY, numbering its lines from 1. A missing
// Grammar row leaves the description empty.
void PrintJudgementSection(ReportSession& s, Surface& obj, const JudgementSection& section);

void PrintManglik(ReportSession& s, Surface& obj, const ChartPlacement& chart);
void PrintMangalBad(ReportSession& s, Surface& obj, const ChartPlacement& chart);
void PrintRin(ReportSession& s, Surface& obj, const ChartPlacement& chart);
void PrintKalsarp(ReportSession& s, Surface& obj, const ChartPlacement& chart);

// The judgement page's body: the four sections of chart one below the
// other on obj, which holds the page frame just drawn.
void RunZorvathAnalyses(ReportSession& s, Surface& obj, const ChartPlacement& chart);

// The birth chart as the judgements read it: chart 1 with the ascendant.
ChartPlacement BirthPlacement(const ChartData& s);

} // namespace tormuna
