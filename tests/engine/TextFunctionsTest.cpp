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

TEST(ParseDegMinDir, SplitsCoordinateTexts) {
    struct Case {
        const char* text;
        double deg;
        double min;
        const char* dir;
    };
    const Case cases[] = {
        {"28N37", 28, 37, "N"}, {"82E30", 82, 30, "E"}, {"28N3", 28, 30, "N"}, {"28N", 28, 0, "N"},
        {"28N05", 28, 5, "N"},  {"28 N37", 0, 37, "N"}, {"0E0", 0, 0, "E"},    {"75W0", 75, 0, "W"},
        {"33S52", 33, 52, "S"}, {"N37", 0, 37, "N"},
    };
    for (const auto& c : cases) {
        Value deg, min, dir;
        ParseDegMinDir(c.text, deg, min, dir);
        EXPECT_EQ(deg.Num(), c.deg) << c.text;
        EXPECT_EQ(min.Num(), c.min) << c.text;
        EXPECT_EQ(dir.Text(), c.dir) << c.text;
    }
}

TEST(ParseDegMinDir, TextWithoutLetterLeavesDegreesAndDirection) {
    Value deg = 11, min, dir = "S";
    ParseDegMinDir("45", deg, min, dir);
    EXPECT_EQ(deg.Num(), 11);
    EXPECT_EQ(dir.Text(), "S");
    EXPECT_EQ(min.Num(), 45);

    ParseDegMinDir(Value(), deg, min, dir);
    EXPECT_EQ(min.Num(), 0);
}

TEST(ParseDegMinDir, TooManyDigitsIsAnError) {
    Value deg, min, dir;
    EXPECT_THROW(ParseDegMinDir("28N" + std::string(400, '9'), deg, min, dir), Error);
}

TEST(CheckedCoordinate, AcceptsOnlyTextsThatReadAsMeant) {
    using K = CoordinateKind;
    struct Case {
        const char* text;
        K kind;
        const char* checked; // nullptr: refused
    } const cases[] = {
        {"28N37", K::Latitude, "28N37"},
        {"33s52", K::Latitude, "33S52"},  // small letters are stored as capitals
        {"28N5", K::Latitude, "28N5"},    // 50 minutes
        {"28N", K::Latitude, "28N"},
        {"08N30", K::Latitude, "08N30"},
        {"90N00", K::Latitude, "90N00"},
        {"90N01", K::Latitude, nullptr},
        {"99N75", K::Latitude, nullptr},
        {"28N60", K::Latitude, nullptr},
        {"28N6", K::Latitude, nullptr},   // reads as 60 minutes
        {"9xN7a", K::Latitude, nullptr},
        {"abNcd", K::Latitude, nullptr},
        {"N37", K::Latitude, nullptr},
        {"28E37", K::Latitude, nullptr},
        {"28 N37", K::Latitude, nullptr},
        {"28N375", K::Latitude, nullptr},
        {"", K::Latitude, nullptr},
        {"2837", K::Latitude, nullptr},
        {"077E42", K::Longitude, "077E42"},
        {"77e13", K::Longitude, "77E13"},
        {"180W00", K::Longitude, "180W00"},
        {"180E01", K::Longitude, nullptr},
        {"999E99", K::Longitude, nullptr},
        {"28N37", K::Longitude, nullptr},
        {"1000E0", K::Longitude, nullptr},
        {"82E30", K::ZoneMeridian, "82E30"},
        {"191E15", K::ZoneMeridian, "191E15"},
        {"195e00", K::ZoneMeridian, "195E00"},
        {"210E00", K::ZoneMeridian, "210E00"},
        {"210E01", K::ZoneMeridian, nullptr},
        {"180W00", K::ZoneMeridian, "180W00"},
        {"180W30", K::ZoneMeridian, nullptr},
        {"999W99", K::ZoneMeridian, nullptr},
    };
    for (const auto& c : cases) {
        const auto checked = CheckedCoordinate(c.text, c.kind);
        if (c.checked) {
            ASSERT_TRUE(checked) << c.text;
            EXPECT_EQ(*checked, c.checked) << c.text;
        } else {
            EXPECT_FALSE(checked) << c.text << " gave " << checked.value_or("");
        }
    }
}

} // namespace
} // namespace tormuna
