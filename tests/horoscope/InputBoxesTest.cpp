#include "horoscope/InputBoxes.h"

#include <gtest/gtest.h>

using namespace tormuna;

namespace {

TEST(InputBoxTexts, LeadingWholeReadsTheFirstNumberOfAnyText) {
    const std::string many(100000, ' ');
    const struct {
        std::string text;
        long value;
    } cases[] = {{"2024", 2024},
                 {"  42 years", 42},
                 {"-7", -7},
                 {"+3x", 3},
                 {"1234567890", 123456789}, // nine digits at most
                 {"x12", 0},
                 {"", 0},
                 {"-", 0},
                 {many + "5", 5},
                 {"5" + std::string(100000, 'x'), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(LeadingWhole(c.text), c.value) << c.text.substr(0, 20);
}

} // namespace
