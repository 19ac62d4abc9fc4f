#include "engine/TextFunctions.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace tormuna {
namespace {

TEST(PadZeros, FillsOrCuts) {
    struct Case {
        Value value;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {5, 2, "05"},   {0, 3, "000"},      {123, 2, "12"}, {-5, 3, "0-5"},
        {"7", 2, "07"}, {Value(), 2, "00"}, {42, 2, "42"},  {42, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadZeros(c.value, c.width), c.expected) << c.value.Text() << " width " << c.width;
    }
    EXPECT_THROW(PadZeros(5, -1), Error);
}

// The separator is a parameter; "|" makes the fields easy to read here.
TEST(FormatDegMinSec, DegreesWithinTheSignWithCarries) {
    struct Case {
        double lon;
        const char* expected;
    };
    const Case cases[] = {
        {45.5, "15|30|00"},     // 15 degrees 30 minutes Taurus
        {29.99999, "00|00|00"}, // the carries run through to the next sign
        {0.0001, "00|00|00"},   // 0.36 seconds round to 0
        {0, "00|00|00"},        {359.5, "29|30|00"}, {100.2525, "10|15|09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDegMinSec(c.lon, "|"), c.expected) << c.lon;
}

TEST(FormatDegMinSec, DefaultSeparatorIsTheHindiColonCode) {
    EXPECT_EQ(FormatDegMinSec(45.5), "15\x93"
                                     "30\x93"
                                     "00");
}

TEST(FormatHourMinSec, WrapsHoursIntoRange) {
    struct Case {
        Value hours;
        Value wrap;
        const char* expected;
    };
    const Case cases[] = {
        {-0.5, Value(), "23|30|00"},   {24.5, Value(), "24|30|00"}, // the range itself is kept
        {30, 24, "06|00|00"},          {48, 24, "24|00|00"},           {-24, 24, "00|00|00"},
        {-2.5, 60, "57|30|00"}, // ghatis before sunrise
        {7.2655, Value(), "07|15|56"}, {Value(), Value(), "00|00|00"}, {"1.5", Value(), "01|30|00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHourMinSec(c.hours, c.wrap, "|"), c.expected) << c.hours.Text();
    }
}

// Seconds that round up to 60 carry into the minute and the hour, so no
// text ever shows 60 seconds.
TEST(FormatHourMinSec, RoundedSecondsCarry) {
    EXPECT_EQ(FormatHourMinSec(23.99999, Value(), "|"), "24|00|00");
    EXPECT_EQ(FormatHourMinSec(5.999999, Value(), "|"), "06|00|00");
    EXPECT_EQ(FormatHourMinSec(1.0 + 59.9999 / 60, Value(), "|"), "02|00|00");
}

TEST(FormatHourMinSec, RejectsARangeThatIsNotPositive) {
    EXPECT_THROW(FormatHourMinSec(5, 0), Error);
    EXPECT_THROW(FormatHourMinSec(5, -24), Error);
    EXPECT_THROW(FormatHourMinSec("five"), Error);
}

} // namespace
} // namespace tormuna
