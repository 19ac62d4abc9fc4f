#pragma once
// The numbered observations of the main window's text panel: exalted and
// debilitated planets, two combinations and the four judgements of the
// birth chart's placement, worded for the panel.
#include "engine/ChartPlacement.h"

#include <functional>
#include <string>
#include <vector>

namespace tormuna {

// A planet's dictionary text by key.
using ObservationNames = std::function<std::string(const std::string& key)>;

// Exaltation and debilitation lines, then the Sun-Saturn and Jupiter-Saturn combinations.
std::vector<std::string> ChartObservationSentences(const ChartPlacement& chart, const ObservationNames& name);
// Each judgement gives its findings, or its closing sentence when there are none.
std::vector<std::string> ManglikObservations(const ChartPlacement& chart, const ObservationNames& name);
std::vector<std::string> MangalBadObservations(const ChartPlacement& chart, const ObservationNames& name);
std::vector<std::string> RinObservations(const ChartPlacement& chart);
// Always exactly one line.
std::vector<std::string> KalsarpObservations(const ChartPlacement& chart);

// The panel's heading over the observations, and the grammar list's item that shows them.
const std::string& ObservationsHeading();
const std::string& ObservationsItem();

// One panel line: CR LF, a blank, the number in the Hindi font's brackets, a blank, the sentence.
std::string ObservationLine(int number, const std::string& sentence);

} // namespace tormuna
