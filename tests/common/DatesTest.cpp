#include "common/Dates.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tormuna {
namespace {

std::vector<int> Fields(const CalendarDate& d) {
    return {d.Day, d.Month, d.Year};
}

// Every date text that a date box, a birth-data file, the report generator or
// a report page takes or refuses, read by the one rule, so that a text one of
// them takes ("5/1/1990") is never refused by another.
TEST(ReadDateText, ReadsEveryFormTheBoxesAndFilesBring) {
    struct Case {
        std::string text;
        std::vector<int> date; // day, month, year; empty: refused
    } const cases[] = {
        {"15-Jul-2006", {15, 7, 2006}},
        {"15 July 1990", {15, 7, 1990}}, // the probe the generator once refused
        {"1990-07-15", {15, 7, 1990}},
        {"15/7/1990", {15, 7, 1990}},
        {" 15-jul-1990 ", {15, 7, 1990}},
        {"05-dec-1999", {5, 12, 1999}},
        {"  05-12-1999  ", {5, 12, 1999}},
        {"05/01/1990", {5, 1, 1990}},
        {"5/1/1990", {5, 1, 1990}},
        {"15.08.1947", {15, 8, 1947}},
        {"15 Aug, 1947", {15, 8, 1947}},
        {"29-02-2000", {29, 2, 2000}},
        {"29/02/2024", {29, 2, 2024}},
        {"1-January-0999", {1, 1, 999}}, // the calendar's form of an early year
        {"01-Jan-0100", {1, 1, 100}},
        {"31-Dec-9999", {31, 12, 9999}},
        {"", {}},
        {"29-Feb-1900", {}},
        {"29/02/1999", {}},
        {"00/01/1990", {}},
        {"05/13/1990", {}},
        {"12/13/2000", {}},
        {"31-Apr-2000", {}},
        {"1-Foo-2000", {}},
        {"15-Ju-2006", {}},
        {"15-Jul-0050", {}}, // years before 100 are slips
        {"15-Jul-90", {}},
        {"15-Jul-2006x", {}},
        {"2006-7", {}},
    };
    for (const auto& c : cases) {
        const auto d = ReadDateText(c.text);
        if (c.date.empty()) {
            EXPECT_FALSE(d) << c.text;
            EXPECT_FALSE(CheckedDateText(c.text)) << c.text;
            std::int16_t day = 0, month = 0;
            std::int32_t year = 0;
            try {
                ParseBirthDate(c.text, day, month, year);
                ADD_FAILURE() << c.text << " was read";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Invalid Date");
            }
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(Fields(*d), c.date) << c.text;
        std::int16_t day = 0, month = 0;
        std::int32_t year = 0;
        ParseBirthDate(c.text, day, month, year);
        EXPECT_EQ((std::vector<int>{day, month, year}), c.date) << c.text;
        EXPECT_EQ(CheckedDateText(c.text), DateText(*d)) << c.text;
    }
}

// Texts from files and tools can be any length; each is refused as it would
// be when short, without exhausting the stack.
TEST(ReadDateText, VeryLongTextsAreNoDatesOrTimes) {
    const std::string many(100000, ' ');
    for (const std::string& text :
         {many + "15-Jul-2006", "15-Jul-2006" + many, "15-" + std::string(100000, 'J') + "-2006",
          std::string(100000, '1'), "15-Jul-1990" + std::string(30000, ' ')})
        EXPECT_FALSE(ReadDateText(text)) << text.size();
    for (const std::string& text : {many + "10:30", "10:30" + many, "10:30 " + std::string(100000, 'P')})
        EXPECT_FALSE(ReadTimeText(text)) << text.size();
}

TEST(DateWriters, WriteTheFormsOfTheBoxesTheCalendarAndThePages) {
    EXPECT_EQ(DateText({2006, 7, 15}), "15-Jul-2006");
    EXPECT_EQ(DateText({1950, 12, 5}), "05-Dec-1950");
    EXPECT_EQ(DateText({50, 1, 5}), "05-Jan-0050");
    EXPECT_EQ(LongDateText({2006, 7, 15}), "15-July-2006");
    EXPECT_EQ(LongDateText({1950, 9, 5}), "5-September-1950");
    EXPECT_EQ(LongDateText({999, 1, 1}), "1-January-0999");
    EXPECT_EQ(NumericDateText(5, 1, 1990, "/", 4), "05/01/1990");
    EXPECT_EQ(NumericDateText(5, 1, 990, "-", 4), "05-01-0990");
    EXPECT_EQ(NumericDateText(1, 12, 2031, "-", 2), "01-12-2031");
    EXPECT_EQ(NumericDateText(1, 12, 5, "\x96", 2), "01\x96"
                                                    "12\x96"
                                                    "05");
    EXPECT_EQ(NumericDateText(30, 3, -5, "-", 2), "30-03--05");
    // A year is never cut: past 9999 it keeps its fifth digit.
    EXPECT_EQ(NumericDateText(12, 8, 10006, "-", 4), "12-08-10006");
    EXPECT_EQ(YearText(10055, 4), "10055");
    EXPECT_EQ(YearText(21, 4), "0021");
    EXPECT_EQ(NumericTimeText(7, 5, 0, ":"), "07:05:00");
    EXPECT_EQ(NumericTimeText(23, 59, 59, "\x93"), "23\x93"
                                                   "59\x93"
                                                   "59");
}

// Whatever a writer writes, the reader gives back the same day.
TEST(DateWriters, EveryWrittenDateReadsBack) {
    for (int year : {100, 999, 1000, 1752, 1900, 2000, 2024, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                const CalendarDate d{year, month, day};
                for (const std::string& text :
                     {DateText(d), LongDateText(d), NumericDateText(day, month, year, "/", 4)}) {
                    const auto back = ReadDateText(text);
                    ASSERT_TRUE(back) << text;
                    EXPECT_EQ(Fields(*back), Fields(d)) << text;
                }
            }
        }
    }
}

TEST(Calendar, MonthLengthsLeapYearsAndWeekdays) {
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DaysInMonth(2023, month), common[month - 1]) << "month " << month;
    EXPECT_TRUE(IsCalendarDate({1, 1, 1}));
    EXPECT_TRUE(IsCalendarDate({9999, 12, 31}));
    for (const CalendarDate bad :
         {CalendarDate{0, 1, 1}, CalendarDate{10000, 1, 1}, CalendarDate{2000, 0, 1},
          CalendarDate{2000, 13, 1}, CalendarDate{2000, 1, 0}, CalendarDate{1999, 2, 29}})
        EXPECT_FALSE(IsCalendarDate(bad)) << bad.Year << "-" << bad.Month << "-" << bad.Day;
    EXPECT_EQ(Weekday({1990, 1, 5}), 6); // Friday
    EXPECT_EQ(Weekday({1947, 8, 15}), 6);
    EXPECT_EQ(Weekday({2000, 1, 1}), 7);  // Saturday
    EXPECT_EQ(Weekday({2006, 7, 16}), 1); // Sunday
}

TEST(ReadTimeText, TwelveAndTwentyFourHourClocks) {
    struct Case {
        const char* text;
        std::vector<int> time; // hour, minute, second; empty: refused
        const char* shown;
    } const cases[] = {
        {"12:00:00 AM", {0, 0, 0}, "12:00:00 AM"},
        {"12:00:00 PM", {12, 0, 0}, "12:00:00 PM"},
        {"01:05:09 pm", {13, 5, 9}, "01:05:09 PM"},
        {"23:59", {23, 59, 0}, "11:59:00 PM"},
        {"0:0", {0, 0, 0}, "12:00:00 AM"},
        {" 7:5:3 am ", {7, 5, 3}, "07:05:03 AM"},
        {"10:30", {10, 30, 0}, "10:30:00 AM"},
        {"13:00:00 PM", {}, nullptr},
        {"0:30 AM", {}, nullptr},
        {"24:00", {}, nullptr},
        {"10:60", {}, nullptr},
        {"10:30:60", {}, nullptr},
        {"10.30", {}, nullptr},
        {"10", {}, nullptr},
        {"", {}, nullptr},
    };
    for (const auto& c : cases) {
        const auto t = ReadTimeText(c.text);
        std::int16_t h = 0, m = 0, s = 0;
        if (c.time.empty()) {
            EXPECT_FALSE(t) << c.text;
            EXPECT_FALSE(CheckedTimeText(c.text)) << c.text;
            try {
                ParseBirthTime(c.text, h, m, s);
                ADD_FAILURE() << c.text << " was read";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "Invalid Time");
            }
            continue;
        }
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ((std::vector<int>{t->Hour, t->Minute, t->Second}), c.time) << c.text;
        EXPECT_EQ(CheckedTimeText(c.text), c.shown) << c.text;
        ParseBirthTime(c.text, h, m, s);
        EXPECT_EQ((std::vector<int>{h, m, s}), c.time) << c.text;
    }
}

TEST(YearNumberIn, TakesOneToFourDigitsWithinTheRange) {
    struct Case {
        const char* text;
        long from, to;
        std::optional<long> year;
    };
    for (const Case& c :
         {Case{"2024", 1901, 9999, 2024}, Case{"  1901 ", 1901, 9999, 1901},
          Case{"1900", 1901, 9999, std::nullopt}, Case{"9999", 1, 9999, 9999},
          Case{"0", 1, 9999, std::nullopt}, Case{"0", 0, 9999, 0}, Case{"12345", 0, 99999, std::nullopt},
          Case{"-5", -10, 9999, std::nullopt}, Case{"+5", 0, 9999, std::nullopt},
          Case{"20 24", 0, 9999, std::nullopt}, Case{"2024a", 0, 9999, std::nullopt},
          Case{"", 0, 9999, std::nullopt}, Case{"٢٠٢٤", 0, 9999, std::nullopt}})
        EXPECT_EQ(YearNumberIn(c.text, c.from, c.to), c.year) << '"' << c.text << '"';
}

TEST(TimeText, WritesTheTwelveHourClock) {
    EXPECT_EQ(TimeText(0, 0, 0), "12:00:00 AM");
    EXPECT_EQ(TimeText(11, 59, 59), "11:59:59 AM");
    EXPECT_EQ(TimeText(12, 0, 0), "12:00:00 PM");
    EXPECT_EQ(TimeText(14, 5, 9), "02:05:09 PM");
    for (int hour = 0; hour < 24; ++hour) {
        const auto back = ReadTimeText(TimeText(hour, 7, 8));
        ASSERT_TRUE(back) << hour;
        EXPECT_EQ(back->Hour, hour);
    }
}

} // namespace
} // namespace tormuna
