#pragma once
// The one reader and writer of date and time texts: the date and time boxes,
// the birth record, the report pages, the birth-data files, the calendar, the
// tools and the dasha pages all go through it, with one set of rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tormuna {

struct CalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The longest date or time text that is read at all: a longer one is refused
// before any pattern sees it, which keeps the matchers' work and stack bounded
// whatever a file or a pasted text holds.
inline constexpr std::size_t LongestDateText = 64;

// Days in a month of the Gregorian calendar.
int DaysInMonth(int year, int month);
// A day of the Gregorian calendar in the years 1 to 9999.
bool IsCalendarDate(const CalendarDate& d);
// 1 Sunday .. 7 Saturday.
int Weekday(const CalendarDate& d);

// The first and the last date that a date box takes.
inline constexpr CalendarDate FirstBoxDate{100, 1, 1};
inline constexpr CalendarDate LastBoxDate{9999, 12, 31};

// A date as typed: day, month (number, "Jul" or "July") and year in that
// order, or the ISO form; the year in four digits, from FirstBoxDate to
// LastBoxDate. Nothing when it is no date of the calendar.
std::optional<CalendarDate> ReadDateText(const std::string& text);
// "DD-MMM-YYYY", such as "15-Jul-2006".
std::string DateText(const CalendarDate& d);
// The day, the full English month name and the year in four digits, as the
// calendar writes them: "15-July-2006".
std::string LongDateText(const CalendarDate& d);
// The re-formatted text of a date box; nothing when it cannot be read.
std::optional<std::string> CheckedDateText(const std::string& text);
// The date of a text that must hold one; throws "Invalid Date".
void ParseBirthDate(const std::string& text, std::int16_t& day, std::int16_t& month, std::int32_t& year);

// A clock time as typed: "HH:MM", "HH:MM:SS", either with AM or PM (hours 1
// to 12) or without (hours 0 to 23). Gives hour, minute and second.
struct ClockTime {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};
std::optional<ClockTime> ReadTimeText(const std::string& text);
// "HH:MM:SS AM/PM" on the 12-hour clock, such as "02:05:09 PM".
std::string TimeText(int hour, int minute, int second);
// The re-formatted text of a time box; nothing when it cannot be read.
std::optional<std::string> CheckedTimeText(const std::string& text);
// The time of a text that must hold one; throws "Invalid Time".
void ParseBirthTime(const std::string& text, std::int16_t& hour, std::int16_t& minute, std::int16_t& second);

// Day, month and year as numbers between separators, as the pages print
// them: day and month in two digits, the year in at least yearDigits, a minus
// sign before the digits of a negative number ("05<sep>12<sep>1999").
std::string NumericDateText(long day, long month, long year, const std::string& separator, int yearDigits);
// A year or a number of years as typed: one to four digits, blanks around
// them allowed, from..to; empty for any other text.
std::optional<long> YearNumberIn(const std::string& text, long from, long to);
// A year whole, in at least digits digits: never cut, so that 10055 stays 10055.
std::string YearText(long year, int digits);
// Hours, minutes and seconds in two digits each between separators.
std::string NumericTimeText(long hour, long minute, long second, const std::string& separator);

} // namespace tormuna
