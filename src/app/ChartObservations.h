#pragma once
// The numbered observations of the main window's text panel: exalted and
// debilitated planets, two combinations and the four judgements, read from
// the chart entries of the birth chart just drawn.
#include "session/Session.h"

#include <functional>
#include <string>
#include <vector>

namespace tormuna {

// A planet's dictionary text by key.
using ObservationNames = std::function<std::string(const std::string& key)>;

// Exaltation and debilitation lines, then the Sun-Saturn and Jupiter-Saturn combinations.
std::vector<std::string> ChartObservationSentences(const ZorvathChartState& z, const ObservationNames& name);
// Each judgement gives its findings, or its closing sentence when there are none.
std::vector<std::string> ManglikObservations(const ZorvathChartState& z, const ObservationNames& name);
std::vector<std::string> MangalBadObservations(const ZorvathChartState& z, const ObservationNames& name);
std::vector<std::string> RinObservations(const ZorvathChartState& z);
// Always exactly one line.
std::vector<std::string> KalsarpObservations(const ZorvathChartState& z);

// The panel's heading over the observations, and the grammar list's item that shows them.
const std::string& ObservationsHeading();
const std::string& ObservationsItem();

// One panel line: CR LF, a blank, the number in the Hindi font's brackets, a blank, the sentence.
std::string ObservationLine(int number, const std::string& sentence);

} // namespace tormuna
