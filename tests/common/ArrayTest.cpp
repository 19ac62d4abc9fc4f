/*
 * Tests the bounded arrays and the checked number helpers. The arrays take inclusive index bounds
 * as template arguments, and an index outside them throws `RangeError`. The helpers throw
 * `ArithmeticError` instead of overflowing or dividing by zero.
 */
#include "common/Array.h"
#include "common/Checked.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(ArrayTest, IndexesInsideTheRangeReachTheirOwnCell) {
    // Bounds 1 and 12 are both valid, and `[]` and `()` reach the same cells.
    Array<int, 1, 12> signs;
    for (long s = 1; s <= 12; ++s)
        signs[s] = static_cast<int>(s * 10);
    EXPECT_EQ(signs[1], 10);
    EXPECT_EQ(signs(12), 120);
}

TEST(ArrayTest, IndexOutsideTheRangeThrowsInsteadOfReadingANeighbour) {
    Array<int, 1, 12> signs;
    EXPECT_THROW(signs[0], RangeError);
    EXPECT_THROW(signs[13], RangeError);
    // Each dimension checks its own bounds: (13, 7) is the last valid cell.
    Array2<int, 0, 13, 0, 7> varga;
    EXPECT_NO_THROW(varga(13, 7));
    EXPECT_THROW(varga(14, 0), RangeError);
    EXPECT_THROW(varga(0, 8), RangeError);
    EXPECT_THROW(varga(0, -1), RangeError);
    Array3<int, 0, 9, 0, 9, 0, 3> maitri;
    EXPECT_THROW(maitri(1, 1, 4), RangeError);
}

TEST(CheckedTest, NarrowingOutsideTheTypeIsAnOverflow) {
    // 32767 is the largest `int16_t`, so one more throws.
    EXPECT_EQ(CheckedNarrow<std::int16_t>(32767.0), 32767);
    EXPECT_THROW(CheckedNarrow<std::int16_t>(32768.0), ArithmeticError);
    EXPECT_THROW(CheckedNarrow<std::int32_t>(1e12), ArithmeticError);
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(RoundToInt<std::int16_t>(2.5), 2);
    EXPECT_EQ(RoundToInt<std::int16_t>(3.5), 4);
    EXPECT_THROW(CheckedDiv(1, 0), ArithmeticError);
    EXPECT_THROW(CheckedSqrt(-1e-9), ArithmeticError);
}
