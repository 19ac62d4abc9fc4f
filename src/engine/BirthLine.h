#pragma once
// A birth line: the birth moment, place, zone and options as blank-separated
// fields, the form the chart tools read on standard input:
//   DD MM YYYY HH MM SS LAT LON ZONE AYAN TRUENODE CLOCKCORR
// LAT, LON and ZONE are coordinate texts such as 28N37 77E13 82E30; AYAN is
// 0 (Lahiri), 1 (K.P.) or 2 (B.V. Raman); TRUENODE 1 (true node) or 0 (mean);
// CLOCKCORR the hours to add to the clock to reach the zone's standard time.
#include "engine/BirthRecord.h"

#include <string>
#include <vector>

namespace tormuna {

// The fields of a line; none for a blank line or a line starting with #.
std::vector<std::string> SplitBirthLine(const std::string& line);

// Fills the birth record and the options; throws Error naming the first bad
// field. The year must lie from firstYear to lastYear.
void FillBirthFields(BirthRecord& b, CalcOptions& o, const std::vector<std::string>& fields,
                     int firstYear = 1, int lastYear = 9999);

} // namespace tormuna
