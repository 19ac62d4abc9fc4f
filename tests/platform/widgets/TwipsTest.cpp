#include "platform/widgets/Twips.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(TwipsTest, TwipsGoToTheNearestPixel) {
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {295, 20}, {1000, 67}, {5805, 387}};
    for (auto [twips, pixels] : cases)
        EXPECT_EQ(TwipsToPixels(twips), pixels) << twips;
    EXPECT_EQ(TwipRect(105, 2415, 3480, 295), QRect(7, 161, 232, 20));
    EXPECT_EQ(TwipSize(6120, 2760), QSize(408, 184));
}
