#include "common/Value.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace tormuna;

TEST(ValueTest, EmptyCountsAsZeroAndAsEmptyText) {
    Value v;
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.Num(), 0);
    EXPECT_EQ(v.Text(), "");
}

TEST(ValueTest, NumbersAndTextsConvertBothWays) {
    struct Case {
        Value v;
        double num;
        std::string text;
    } cases[] = {
        {Value(5), 5, "5"},      {Value(-0.5), -0.5, "-0.5"}, {Value(82.5), 82.5, "82.5"},
        {Value("30"), 30, "30"}, {Value(" 7 "), 7, " 7 "},    {Value("+1"), 1, "+1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.Num(), c.num) << c.text;
        EXPECT_EQ(c.v.Text(), c.text);
    }
}

TEST(ValueTest, ATextThatIsNoNumberIsATypeMismatch) {
    EXPECT_THROW(Value("abc").Num(), Error);
    EXPECT_THROW(Value("").Num(), Error);
}
