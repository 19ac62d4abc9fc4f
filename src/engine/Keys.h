#pragma once
// The keys that name the bodies and the signs in the texts, the lookup
// tables and the rules.
#include "engine/ChartState.h"

#include <array>
#include <string>

namespace tormuna {

// The keys "LAGNA" .. "PLUTO" of PlanetSlot 1..13, slot 1 the ascendant.
const std::array<std::string, 13>& PlanetKeyList();

// The sign keys "_Mesh" .. "_Meen" of signs 1..12.
const std::array<std::string, 12>& ZodiacSignKeys();
// The sign 1..12 of a key of ZodiacSignKeys; 0 for any other text.
int SignOfKey(const std::string& key);

// PlanetKeys(1..13) as the generators store them, whether or not a chart has
// been cast since the tables were last touched.
void FillPlanetKeys(LookupTables& t);

} // namespace tormuna
