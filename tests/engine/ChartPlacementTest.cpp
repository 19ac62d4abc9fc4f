#include "engine/ChartPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace tormuna;

namespace {
Array<std::string, 0, 13> Keys() {
    Array<std::string, 0, 13> keys{};
    const char* names[] = {"LAGNA",   "RAVI", "BUDHA", "SHUKRA", "MANGAL",  "GURU", "SANI",
                           "CHANDRA", "RAHU", "KETU",  "URANUS", "NEPTUNE", "PLUTO"};
    for (int p = 1; p <= 13; ++p)
        keys(p) = names[p - 1];
    return keys;
}
} // namespace

TEST(ChartPlacementTest, BodiesStandInWholeSignHousesFromTheAscendantsSign) {
    struct Case {
        int chart;
        std::array<int, 13> signs; // La Su Me Ve Ma Ju Sa Mo Ra Ke Ur Ne Pl
        bool lagna;
        std::vector<int> houses; // in engine order from the first placed body
    };
    const Case cases[] = {
        {1, {5, 5, 6, 4, 1, 9, 11, 2, 3, 9, 7, 7, 7}, true, {1, 1, 2, 12, 9, 5, 7, 10, 11, 5}},
        {1, {5, 5, 6, 4, 1, 9, 11, 2, 3, 9, 7, 7, 7}, false, {1, 2, 12, 9, 5, 7, 10, 11, 5}},
        {4, {12, 1, 12, 11, 6, 7, 8, 9, 10, 4, 1, 1, 1}, true, {1, 2, 1, 12, 7, 8, 9, 10, 11, 5}},
        {0, {1, 12, 1, 2, 3, 4, 5, 6, 7, 1, 2, 2, 2}, false, {12, 1, 2, 3, 4, 5, 6, 7, 1}},
    };
    for (const auto& c : cases) {
        SignTable signs{};
        for (int p = 1; p <= 13; ++p)
            signs(p, c.chart) = static_cast<Int16>(c.signs[static_cast<std::size_t>(p - 1)]);
        const ChartPlacement placed = PlaceChart(signs, Keys(), static_cast<Int16>(c.chart), c.lagna);
        EXPECT_EQ(placed.AscendantSign, c.signs[0]);
        ASSERT_EQ(placed.Bodies.size(), c.houses.size()) << c.chart;
        for (std::size_t i = 0; i < c.houses.size(); ++i) {
            const int p = static_cast<int>(i) + (c.lagna ? 1 : 2);
            EXPECT_EQ(placed.Bodies[i].Key, Keys()(p));
            EXPECT_EQ(placed.Bodies[i].Sign, c.signs[static_cast<std::size_t>(p - 1)]);
            EXPECT_EQ(placed.Bodies[i].House, c.houses[i]) << placed.Bodies[i].Key << " chart " << c.chart;
        }
        EXPECT_EQ(placed.HouseOf("URANUS"), 0) << "the outer planets are never placed";
    }
}

TEST(ChartPlacementTest, AnUncomputedChartHasNoAscendantSign) {
    const ChartPlacement placed = PlaceChart(SignTable{}, Keys(), 1, true);
    EXPECT_EQ(placed.AscendantSign, 0);
    EXPECT_EQ(placed.HouseOf("LAGNA"), 1);
}
