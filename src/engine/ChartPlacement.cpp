/*
 * Turns one chart's column of a sign table into a ChartPlacement of bodies with sign and house,
 * which HouseOf then searches by planet key.
 */
#include "engine/ChartPlacement.h"

namespace tormuna {

namespace {
// Moves one step only: 13 becomes 1 and 0 becomes 12, but 25 stays 13.
int Wrap12(int x) {
    if (x > 12) x -= 12;
    if (x < 1) x += 12;
    return x;
}
} // namespace

int ChartPlacement::HouseOf(const std::string& key) const {
    for (const PlacedBody& b : Bodies)
        if (b.Key == key) return b.House;
    return 0;
}

ChartPlacement PlaceChart(const SignTable& signs, const Array<std::string, 0, 13>& planetKeys, Int16 chartNo,
                          bool withLagna) {
    ChartPlacement out;
    const int s1 = signs(PlanetSlot::Ascendant, chartNo);
    out.AscendantSign = s1 >= 1 && s1 <= 12 ? s1 : 0;
    for (int p = withLagna ? 1 : 2; p <= 10; ++p) {
        const int sign = signs(p, chartNo);
        // The house counts from the ascendant's sign: sign 3 with ascendant 11 gives 3 - 11 + 1 =
        // -7, wrapped to 5.
        out.Bodies.push_back({planetKeys(p), Wrap12(sign), Wrap12(sign - s1 + 1)});
    }
    return out;
}

} // namespace tormuna
