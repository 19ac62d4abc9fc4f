/*
 * Tests `IsChosen` on ids. A number counts as chosen when it is nonzero. Text counts as chosen
 * when the number it starts with is nonzero: `" 7"`, `"7 km"` and `".5"` are chosen, while
 * `"0abc"`, `"abc"`, `"-"` and an empty value are not.
 */
#include "common/BoundId.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(BoundIdTest, OnlyANonzeroIdNamesARow) {
    struct Case {
        Value id;
        bool chosen;
    } cases[] = {
        {Value(), false},    {Value(0), false},     {Value(12), true},     {Value(-3), true},
        {Value(""), false},  {Value("0"), false},   {Value("0.0"), false}, {Value("12"), true},
        {Value(" 7"), true}, {Value("7 km"), true}, {Value("abc"), false}, {Value("0abc"), false},
        {Value(".5"), true}, {Value("-"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsChosen(c.id), c.chosen) << (c.id.IsEmpty() ? "(empty)" : c.id.Text());
}
