/*
 * Tests the coordinate texts of the form degrees, letter, minutes, such as `28N37`.
 * `ParseDegMinDir` splits a text loosely into three values. `CoordinateText::Read` checks a text
 * against its kind (latitude, longitude or zone meridian). It reports why it refuses one through a
 * fault out-parameter, and otherwise yields the degrees, minutes, letter and stored text.
 * `JoinCoordinate` builds a stored text from three typed parts, and the result is read back with
 * `Read`.
 */
#include "common/Coordinate.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace tormuna {
namespace {

TEST(ParseDegMinDir, SplitsCoordinateTexts) {
    struct Case {
        const char* text;
        double deg;
        double min;
        const char* dir;
    };
    // A single minute digit counts as tens, so `28N3` gives 30 while `28N05` gives 5. The letter
    // is kept as typed. A space or nothing before the letter leaves the degrees at 0.
    const Case cases[] = {
        {"28N37", 28, 37, "N"}, {"82E30", 82, 30, "E"}, {"28N3", 28, 30, "N"},  {"28N", 28, 0, "N"},
        {"28N05", 28, 5, "N"},  {"28 N37", 0, 37, "N"}, {"0E0", 0, 0, "E"},     {"75W0", 75, 0, "W"},
        {"33S52", 33, 52, "S"}, {"N37", 0, 37, "N"},    {"28n37", 28, 37, "n"},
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
    // A text with no letter goes into the minutes whole, and the degrees and direction keep their
    // earlier values.
    ParseDegMinDir("45", deg, min, dir);
    EXPECT_EQ(deg.Num(), 11);
    EXPECT_EQ(dir.Text(), "S");
    EXPECT_EQ(min.Num(), 45);

    // An empty value sets the minutes to 0.
    ParseDegMinDir(Value(), deg, min, dir);
    EXPECT_EQ(min.Num(), 0);
}

TEST(ParseDegMinDir, TooManyDigitsIsAnError) {
    Value deg, min, dir;
    // Four hundred minute digits throw `Error` rather than overflowing.
    EXPECT_THROW(ParseDegMinDir("28N" + std::string(400, '9'), deg, min, dir), Error);
}

// One rule for the places windows, the report generator, the zone and place
// boxes of the birth-data windows and the tools' birth line, so that a text
// one of them takes (extra degree or minute digits, small letters) reads
// the same everywhere.
TEST(CoordinateText, ReadsTextsThatReadAsMeantAndSaysWhyOthersAreRefused) {
    using K = CoordinateKind;
    using F = CoordinateFault;
    // When `stored` is null the text must be refused with `fault`; otherwise `fault` must be
    // `None`, and the stored text, degrees and minutes are checked. Latitude goes up to 90N00 and
    // longitude up to 180. A zone meridian goes east to 210E00 and west to 180W00. Sixty or more
    // minutes is a range fault: `28N6` reads as 60 and `28N375` as 375. A wrong letter for the
    // kind, spaces, signs, no degrees or no letter are form faults.
    struct Case {
        const char* text;
        K kind;
        const char* stored; // nullptr: refused
        int deg, min;
        F fault;
    } const cases[] = {
        {"28N37", K::Latitude, "28N37", 28, 37, F::None},
        {"33s52", K::Latitude, "33S52", 33, 52, F::None}, // small letters are stored as capitals
        {"28N5", K::Latitude, "28N5", 28, 50, F::None},   // one minute digit is tens
        {"28N", K::Latitude, "28N", 28, 0, F::None},
        {"08N30", K::Latitude, "08N30", 8, 30, F::None},
        {"0028N037", K::Latitude, "0028N037", 28, 37, F::None}, // leading zeros count for nothing
        {"90N00", K::Latitude, "90N00", 90, 0, F::None},
        {"90S", K::Latitude, "90S", 90, 0, F::None},
        {"90N01", K::Latitude, nullptr, 0, 0, F::Range},
        {"95N0", K::Latitude, nullptr, 0, 0, F::Range},
        {"99N75", K::Latitude, nullptr, 0, 0, F::Range},
        {"28N60", K::Latitude, nullptr, 0, 0, F::Range},
        {"28N6", K::Latitude, nullptr, 0, 0, F::Range}, // reads as 60 minutes
        {"28N375", K::Latitude, nullptr, 0, 0, F::Range},
        {"9xN7a", K::Latitude, nullptr, 0, 0, F::Form},
        {"abNcd", K::Latitude, nullptr, 0, 0, F::Form},
        {"N37", K::Latitude, nullptr, 0, 0, F::Form},
        {"28E37", K::Latitude, nullptr, 0, 0, F::Form},
        {"28 N37", K::Latitude, nullptr, 0, 0, F::Form},
        {"28N37 ", K::Latitude, nullptr, 0, 0, F::Form},
        {"28N-3", K::Latitude, nullptr, 0, 0, F::Form},
        {"", K::Latitude, nullptr, 0, 0, F::Form},
        {"2837", K::Latitude, nullptr, 0, 0, F::Form},
        {"077E42", K::Longitude, "077E42", 77, 42, F::None},
        {"77e13", K::Longitude, "77E13", 77, 13, F::None},
        {"180W00", K::Longitude, "180W00", 180, 0, F::None},
        {"180E01", K::Longitude, nullptr, 0, 0, F::Range},
        {"181E0", K::Longitude, nullptr, 0, 0, F::Range},
        {"999E99", K::Longitude, nullptr, 0, 0, F::Range},
        {"1000E0", K::Longitude, nullptr, 0, 0, F::Range},
        {"28N37", K::Longitude, nullptr, 0, 0, F::Form},
        {"77", K::Longitude, nullptr, 0, 0, F::Form},
        {"82E30", K::ZoneMeridian, "82E30", 82, 30, F::None},
        {"0E0", K::ZoneMeridian, "0E0", 0, 0, F::None},
        {"191E15", K::ZoneMeridian, "191E15", 191, 15, F::None},
        {"195e00", K::ZoneMeridian, "195E00", 195, 0, F::None},
        {"210E00", K::ZoneMeridian, "210E00", 210, 0, F::None},
        {"210E01", K::ZoneMeridian, nullptr, 0, 0, F::Range},
        {"180W00", K::ZoneMeridian, "180W00", 180, 0, F::None},
        {"180W01", K::ZoneMeridian, nullptr, 0, 0, F::Range},
        {"180W30", K::ZoneMeridian, nullptr, 0, 0, F::Range},
        {"999W99", K::ZoneMeridian, nullptr, 0, 0, F::Range},
        {"82E3x", K::ZoneMeridian, nullptr, 0, 0, F::Form},
        {"82N30", K::ZoneMeridian, nullptr, 0, 0, F::Form},
    };
    for (const auto& c : cases) {
        // The fault is reset before each call, so a refusal that does not set it shows up as
        // `None`.
        CoordinateFault fault = CoordinateFault::None;
        const auto read = CoordinateText::Read(c.text, c.kind, &fault);
        EXPECT_EQ(fault, c.fault) << c.text;
        if (!c.stored) {
            EXPECT_FALSE(read) << c.text << " gave " << (read ? read->Text() : "");
            continue;
        }
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->Text(), c.stored) << c.text;
        EXPECT_EQ(read->Deg(), c.deg) << c.text;
        EXPECT_EQ(read->Min(), c.min) << c.text;
        // The direction must be the first non-digit of the stored text, that is, the letter stored
        // in capitals.
        EXPECT_EQ(read->Dir(), read->Text()[read->Text().find_first_not_of("0123456789")]) << c.text;
    }
}

// Texts of any length are refused as range or form faults, never overflow.
TEST(CoordinateText, VeryLongTextsAreRefused) {
    EXPECT_FALSE(CoordinateText::Read("28N" + std::string(400, '9'), CoordinateKind::Latitude));
    // Overlong degree or minute digits are refused just as overlong values are.
    EXPECT_FALSE(CoordinateText::Read(std::string(400, '9') + "N37", CoordinateKind::Latitude));
    const auto zeros = CoordinateText::Read(std::string(400, '0') + "28N" + std::string(400, '0') + "5",
                                            CoordinateKind::Latitude);
    ASSERT_TRUE(zeros);
    // With leading zeros, `000…5` counts as more than one minute digit, so it reads as 5 minutes,
    // whereas `28N5` reads as 50.
    EXPECT_EQ(zeros->Min(), 5);
}

TEST(CoordinateText, DegreesAreSignedByTheLetter) {
    struct Case {
        const char* text;
        CoordinateKind kind;
        double degrees;
    } const cases[] = {
        {"28N30", CoordinateKind::Latitude, 28.5},     {"33S45", CoordinateKind::Latitude, -33.75},
        {"77E3", CoordinateKind::Longitude, 77.5},     {"75W00", CoordinateKind::Longitude, -75},
        {"82E30", CoordinateKind::ZoneMeridian, 82.5}, {"180W0", CoordinateKind::ZoneMeridian, -180},
        {"210E00", CoordinateKind::ZoneMeridian, 210}, {"0S0", CoordinateKind::Latitude, 0},
    };
    // Degrees are the degrees plus minutes over 60, made negative for S and W. For example,
    // `33S45` gives -(33 + 45/60) = -33.75, and `77E3` gives 77 + 30/60 = 77.5.
    for (const auto& c : cases) {
        const auto read = CoordinateText::Read(c.text, c.kind);
        ASSERT_TRUE(read) << c.text;
        EXPECT_DOUBLE_EQ(read->Degrees(), c.degrees) << c.text;
    }
}

TEST(JoinCoordinate, TypedMinutesAreStoredInTwoDigitsAndReadBackAsTyped) {
    struct Case {
        const char* deg;
        const char* letter;
        const char* min;
        const char* stored;
        int readMin; // -1: the joined text is refused
    };
    // Minutes of one digit are padded to two (`5` gives `05`, empty gives `00`), and longer
    // minutes are kept as typed. `readMin` -1 marks a join that `Read` must refuse: 60 minutes, no
    // letter, or a non-digit.
    const Case cases[] = {
        {"78", "E", "5", "78E05", 5},   {"28", "N", "7", "28N07", 7}, {"28", "N", "37", "28N37", 37},
        {"28", "N", "", "28N00", 0},    {"0", "E", "0", "0E00", 0},   {"077", "E", "013", "077E013", 13},
        {"28", "N", "60", "28N60", -1}, {"28", "", "5", "2805", -1},  {"28", "N", "x", "28N0x", -1},
    };
    for (const Case& c : cases) {
        const std::string stored = JoinCoordinate(c.deg, c.letter, c.min);
        EXPECT_EQ(stored, c.stored);
        const auto read = CoordinateText::Read(stored, CoordinateKind::Latitude);
        const auto readLong = CoordinateText::Read(stored, CoordinateKind::Longitude);
        // An `E` text is judged by the longitude read, because a latitude read refuses that
        // letter.
        const auto& either = std::string(c.letter) == "E" ? readLong : read;
        ASSERT_EQ(either.has_value(), c.readMin >= 0) << stored;
        if (either) {
            EXPECT_EQ(either->Min(), c.readMin) << stored;
        }
    }
}

} // namespace
} // namespace tormuna
