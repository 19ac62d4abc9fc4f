#pragma once
// Chart 0 of VargaSign is a work chart, rebuilt just before it is drawn.
#include "engine/ChartRun.h"

namespace tormuna {

// The rasi chart seen from the Moon's sign.
void BuildChandraChart(ChartData& s);
// Each body in the house between successive house middles, counted from
// the rasi ascendant; a body on a middle falls in the later house.
void PlaceBhavChalit(ChartData& s);

} // namespace tormuna
