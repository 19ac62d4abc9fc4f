#include "rules/ZorvathRules.h"

#include <gtest/gtest.h>

#include <array>

using namespace tormuna;

namespace {
// Houses of the ascendant and the nine planets in engine order (La Su Me Ve
// Ma Ju Sa Mo Ra Ke).
ChartPlacement Chart(const std::array<int, 10>& houses) {
    const char* keys[10] = {"LAGNA", "RAVI", "BUDHA",   "SHUKRA", "MANGAL",
                            "GURU",  "SANI", "CHANDRA", "RAHU",   "KETU"};
    ChartPlacement chart;
    chart.AscendantSign = 1;
    for (std::size_t i = 0; i < 10; ++i)
        chart.Bodies.push_back({keys[i], 0, houses[i]});
    return chart;
}
} // namespace

// The page counts nothing for the ascendant; the panel counts it six times
// when it stands on the nodes' axis, that is with Rahu or Ketu in house 1.
TEST(ZorvathRulesTest, TheAscendantOnTheAxisCountsOnlyOnThePanel) {
    struct Case {
        std::array<int, 10> houses; // La Su Me Ve Ma Ju Sa Mo Ra Ke
        bool page, panel;
    };
    const Case cases[] = {
        {{1, 4, 5, 6, 7, 8, 4, 5, 3, 9}, true, true},     // off the axis: the same verdict
        {{1, 4, 5, 6, 7, 8, 4, 10, 3, 9}, false, false},  // one planet beyond Ketu
        {{1, 2, 3, 4, 5, 6, 2, 3, 1, 7}, true, false},    // Rahu with the ascendant, all between
        {{1, 2, 8, 9, 10, 11, 12, 8, 1, 7}, false, true}, // Rahu with the ascendant, one between
        {{1, 8, 9, 10, 11, 12, 8, 9, 7, 1}, true, false}, // Ketu with the ascendant, all between
        {{1, 8, 2, 3, 4, 5, 6, 2, 7, 1}, false, true},    // Ketu with the ascendant, one between
    };
    for (const auto& c : cases) {
        const ChartPlacement chart = Chart(c.houses);
        const KalsarpFinding page = KalsarpOf(chart, AscendantOnAxis::CountsNothing);
        const KalsarpFinding panel = KalsarpOf(chart, AscendantOnAxis::CountsSix);
        EXPECT_EQ(page.found, c.page) << "Rahu in " << c.houses[8] << ", Sun in " << c.houses[1];
        EXPECT_EQ(panel.found, c.panel) << "Rahu in " << c.houses[8] << ", Sun in " << c.houses[1];
        EXPECT_EQ(page.rahuHouse, c.houses[8]);
    }
}
