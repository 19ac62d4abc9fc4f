/*
 * Four judgements are worked out from a birth chart's placement, as functions that share no state
 * and can be called in any order. Manglik and Rin look up fixed tables, by the ascendant's sign
 * and by debt number. Mangal Bad applies a chain of rules in which the first rule taking the body
 * decides. Kalsarp sums two counts over every body, measured from Rahu's house.
 */
#include "rules/ZorvathRules.h"

#include <algorithm>
#include <initializer_list>

namespace tormuna {

namespace {

// A linear scan; an empty list, as for the ascendant signs without Manglik houses, always gives
// false.
bool In(int house, std::initializer_list<int> houses) {
    return std::find(houses.begin(), houses.end(), house) != houses.end();
}

// The houses in which Mars gives Manglik dosha, by the ascendant's sign.
const std::initializer_list<int> kManglikHouses[12] = {{},      {1}, {1, 4, 7}, {8},  {},  {1, 4, 7},
                                                       {1, 12}, {8}, {1, 4, 7}, {12}, {1}, {1, 4, 7, 12}};

// A debt applies when the body's key is one of keys and its house is one of houses; its number is
// its index plus 1.
struct RinRule {
    std::initializer_list<const char*> keys;
    std::initializer_list<int> houses;
};
// The order decides overlaps, since the first match wins: RAVI in 8 is debt 4, never 5.
const RinRule kRinRules[9] = {
    {{"SHUKRA", "BUDHA", "RAHU"}, {2, 5, 9, 12}},
    {{"SHUKRA", "RAHU", "SANI", "KETU"}, {5}},
    {{"KETU"}, {4, 7}},
    {{"RAVI", "KETU"}, {2, 8}},
    {{"RAVI", "KETU"}, {1, 8}},
    {{"CHANDRA"}, {3, 6}},
    {{"RAVI", "CHANDRA", "MANGAL"}, {10, 11}},
    {{"RAVI", "SHUKRA", "MANGAL"}, {12}},
    {{"CHANDRA", "MANGAL"}, {6}},
};

// Folds only one lap, so h must be 1..24: Rahu in 9 gives Ketu Wrap12(15) = 3.
int Wrap12(int h) {
    return h > 12 ? h - 12 : h;
}

} // namespace

bool IsManglikPlacement(int ascendantSign, const PlacedBody& body) {
    // An ascendant sign outside 1..12 returns false instead of indexing past the table.
    if (body.Key != "MANGAL" || ascendantSign < 1 || ascendantSign > 12) return false;
    const auto& houses = kManglikHouses[ascendantSign - 1];
    return std::find(houses.begin(), houses.end(), body.House) != houses.end();
}

MangalBadFinding MangalBadOf(const ChartPlacement& chart, const PlacedBody& body) {
    // Counts the partner's entries in the body's house; a count of zero turns the kind into None.
    auto together = [&](const char* partner, MangalBadFinding::Kind kind) {
        MangalBadFinding f{kind, 0};
        for (const PlacedBody& other : chart.Bodies)
            if (other.Key == partner && other.House == body.House) ++f.times;
        if (f.times == 0) f.kind = MangalBadFinding::None;
        return f;
    };
    const MangalBadFinding general{MangalBadFinding::General, 1};
    if (body.Key == "CHANDRA" && In(body.House, {3, 4})) return general;
    if (body.Key == "RAVI") return together("SANI", MangalBadFinding::SunWithSaturn);
    if (body.Key == "SHUKRA") return together("BUDHA", MangalBadFinding::VenusWithMercury);
    if (body.Key == "RAHU" && In(body.House, {5, 9})) return general;
    if (body.Key == "KETU" && In(body.House, {6})) return general;
    return {};
}

int RinDebtOf(const PlacedBody& body) {
    for (int r = 0; r < 9; ++r) {
        const RinRule& rule = kRinRules[r];
        const bool planet =
            std::any_of(rule.keys.begin(), rule.keys.end(), [&](const char* k) { return body.Key == k; });
        if (planet && In(body.House, rule.houses)) return r + 1;
    }
    return 0;
}

KalsarpFinding KalsarpOf(const ChartPlacement& chart, AscendantOnAxis ascendant) {
    int rahu = 0;
    int axis = 0;
    int arc = 0;
    // The axis and arc counts start at 1. Rahu and Ketu themselves add 7 each.
    for (const PlacedBody& r : chart.Bodies) {
        if (r.Key != "RAHU") continue;
        // Each Rahu entry recounts; the last one decides.
        rahu = r.House;
        const int ketu = Wrap12(rahu + 6);
        axis = 1;
        arc = 1;
        for (const PlacedBody& b : chart.Bodies) {
            if (b.Key.empty()) continue;
            const bool onAxis = b.House == rahu || b.House == ketu;
            if (b.Key == "LAGNA") {
                if (onAxis && ascendant == AscendantOnAxis::CountsSix) axis += 6;
                continue;
            }
            if (onAxis)
                axis += 7;
            else
                for (int d = 1; d <= 5; ++d)
                    if (b.House == Wrap12(rahu + d)) ++arc;
        }
    }
    // For example, the nodes alone on the axis give 1+14 = 15, which wraps to 3; seven planets in
    // the arc give 1+7 = 8; the sum is 11.
    if (axis > 12) axis -= 12;
    // Two counts that sum to 11: the seven planets between the nodes, or
    // one on the axis and none between.
    return {axis + arc == 11, rahu};
}

} // namespace tormuna
