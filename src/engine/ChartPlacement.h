#pragma once
// Which body stands in which house and sign of a chart, worked out from the
// chart alone. The chart drawers draw it and the rules judge it, so a result
// never depends on how, or whether, a chart is drawn.
#include "engine/ChartState.h"

#include <string>
#include <vector>

namespace tormuna {

// VargaSign's shape: the sign of body p (engine order) in chart c.
using SignTable = Array2<Int16, 0, 13, 0, 7>;

struct PlacedBody {
    std::string Key; // the planet key
    int Sign = 0;    // 1..12
    int House = 0;   // 1..12, whole signs counted from the ascendant's sign
    bool operator==(const PlacedBody&) const = default;
};

struct ChartPlacement {
    int AscendantSign = 0;          // the sign of house 1; 0 when not known
    std::vector<PlacedBody> Bodies; // in placement order

    // The house of the first body with this key; 0 when no body has it.
    int HouseOf(const std::string& key) const;
    bool operator==(const ChartPlacement&) const = default;
};

// The ascendant (only withLagna) and the nine planets of chart chartNo, in
// engine order; the outer planets are never placed. Signs and houses take
// one step of wrapping into 1..12: a sign a step outside that range (a work
// chart's 0 or 13) still lands in a house, and the drawers and the rules
// agree on which.
ChartPlacement PlaceChart(const SignTable& signs, const Array<std::string, 0, 13>& planetKeys, Int16 chartNo,
                          bool withLagna);

} // namespace tormuna
