#pragma once
// Divisional charts: the seven that the reports draw and the sixteen of the
// classical set.
#include "engine/ChartRun.h"

#include <string>

namespace tormuna {

// VargaSign(i + 1, 1..7) for a longitude; the key is carried for callers
// that name the body and is not used.
void CalcBodyVargaSigns(ChartState& c, const std::string& key, double lon, int i);
// VargaSign(1..13, 1..7): the ascendant and the twelve bodies.
void CalcVargaSigns(const ChartRun& s);
// ShodasaVarga(1..16, 1..10) in traditional body order, and the chart names.
void CalcShodasaVargas(const ChartRun& s);

// Natural, temporal and compound friendship of the nine planets (Maitri)
// from chart 1 of ShodasaVarga.
void CalcPlanetFriendship(ChartState& c);

} // namespace tormuna
