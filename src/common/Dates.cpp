/*
 * Reads, checks and formats calendar dates and clock times as text. ReadDateText and ReadTimeText
 * accept a few written forms through regular expressions and return a value only for a real date
 * or time. The Checked functions turn that value into the stored text. The Parse functions write
 * its parts and throw Error on bad input. The numeric formatters zero-pad through Digits and take
 * any long, negative ones included.
 */
#include "common/Dates.h"

#include "common/Error.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <regex>

namespace tormuna {

namespace {

const std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// Matches a full name or a three-letter start in any case: "mar" and "MARCH" give 3, while "Sept"
// gives 0, which IsCalendarDate later refuses.
int MonthNumber(const std::string& word) {
    std::string w;
    for (char c : word)
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < MonthNames.size(); ++i) {
        std::string name;
        for (const char* p = MonthNames[i]; *p; ++p)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (w == name || (w.size() == 3 && name.compare(0, 3, w) == 0)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Indexes the table directly, so month must be 1 to 12.
const char* MonthName(int month) {
    return MonthNames[static_cast<std::size_t>(month - 1)];
}

// Format "00" widened to digits: a minus sign before the digits of a negative number.
std::string Digits(long n, int digits) {
    char buf[32];
    // The magnitude is worked out as unsigned, so the most negative long negates without overflow.
    // Digits(-5, 4) is "-0005". digits is only a minimum width, so Digits(12345, 2) is "12345".
    const unsigned long magnitude =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    std::snprintf(buf, sizeof buf, n < 0 ? "-%0*lu" : "%0*lu", digits, magnitude);
    return buf;
}

} // namespace

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is not a leap year, while 2000 and 2024 are, so DaysInMonth(2024, 2) is
    // 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsCalendarDate(const CalendarDate& d) {
    return d.Year >= 1 && d.Year <= 9999 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 &&
           d.Day <= DaysInMonth(d.Year, d.Month);
}

int Weekday(const CalendarDate& d) {
    using namespace std::chrono;
    year_month_day ymd{year{d.Year}, month{static_cast<unsigned>(d.Month)},
                       day{static_cast<unsigned>(d.Day)}};
    // c_encoding counts Sunday as 0, so results run from 1 (Sunday) to 7 (Saturday).
    return static_cast<int>(weekday{sys_days{ymd}}.c_encoding()) + 1;
}

std::optional<CalendarDate> ReadDateText(const std::string& text) {
    // Checking the length first bounds the regex work on long input.
    if (text.size() > LongestDateText) return std::nullopt;
    // Accepts day, month and year with separators, the month as digits or a word, as in "5 Mar
    // 1990", "05/03/1990" or "5-March-1990", or else ISO "1990-03-05". The digit counts keep every
    // stoi small.
    static const std::regex dmy(R"(\s*(\d{1,2})\s*[-/. ]\s*([A-Za-z]+|\d{1,2})\s*[-/., ]\s*(\d{4})\s*)");
    static const std::regex iso(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
    std::smatch m;
    CalendarDate d;
    if (std::regex_match(text, m, dmy)) {
        d.Day = std::stoi(m[1]);
        const std::string month = m[2];
        d.Month = std::isdigit(static_cast<unsigned char>(month[0])) ? std::stoi(month) : MonthNumber(month);
        d.Year = std::stoi(m[3]);
    } else if (std::regex_match(text, m, iso)) {
        d.Year = std::stoi(m[1]);
        d.Month = std::stoi(m[2]);
        d.Day = std::stoi(m[3]);
    } else {
        return std::nullopt;
    }
    // Years before 100 are no birth dates: a year written 0050 is a slip.
    if (d.Year < FirstBoxDate.Year || d.Year > LastBoxDate.Year || !IsCalendarDate(d)) return std::nullopt;
    return d;
}

std::string DateText(const CalendarDate& d) {
    char buf[32];
    // "%.3s" keeps three letters: 5 March 1990 gives "05-Mar-1990", and LongDateText gives
    // "5-March-1990".
    std::snprintf(buf, sizeof buf, "%02d-%.3s-%04d", d.Day, MonthName(d.Month), d.Year);
    return buf;
}

std::string LongDateText(const CalendarDate& d) {
    return std::to_string(d.Day) + "-" + MonthName(d.Month) + "-" + Digits(d.Year, 4);
}

std::optional<std::string> CheckedDateText(const std::string& text) {
    const auto d = ReadDateText(text);
    if (!d) return std::nullopt;
    return DateText(*d);
}

void ParseBirthDate(const std::string& text, std::int16_t& day, std::int16_t& month, std::int32_t& year) {
    const auto d = ReadDateText(text);
    if (!d) throw Error("Invalid Date");
    day = static_cast<std::int16_t>(d->Day);
    month = static_cast<std::int16_t>(d->Month);
    year = d->Year;
}

std::optional<ClockTime> ReadTimeText(const std::string& text) {
    static const std::regex pattern(R"(\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?\s*)");
    std::smatch m;
    if (text.size() > LongestDateText || !std::regex_match(text, m, pattern)) return std::nullopt;
    // Seconds are optional and default to 0.
    ClockTime t{std::stoi(m[1]), std::stoi(m[2]), m[3].matched ? std::stoi(m[3]) : 0};
    if (m[4].matched) {
        // With AM or PM the hour must be 1 to 12: "12:00 AM" gives 0, "12:30 pm" gives 12 and
        // "7:05 pm" gives 19, while "0:10 AM" is refused.
        if (t.Hour < 1 || t.Hour > 12) return std::nullopt;
        const bool pm = std::toupper(static_cast<unsigned char>(m[4].str()[0])) == 'P';
        t.Hour = t.Hour % 12 + (pm ? 12 : 0);
    }
    // Without a suffix, hours 0 to 23 are taken as written.
    if (t.Hour > 23 || t.Minute > 59 || t.Second > 59) return std::nullopt;
    return t;
}

std::string TimeText(int hour, int minute, int second) {
    char buf[32];
    // Hour 0 prints as 12 AM and 13 as 01 PM, so TimeText(19, 5, 0) is "07:05:00 PM".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d %s", h12, minute, second, hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<std::string> CheckedTimeText(const std::string& text) {
    const auto t = ReadTimeText(text);
    if (!t) return std::nullopt;
    return TimeText(t->Hour, t->Minute, t->Second);
}

void ParseBirthTime(const std::string& text, std::int16_t& hour, std::int16_t& minute, std::int16_t& second) {
    const auto t = ReadTimeText(text);
    if (!t) throw Error("Invalid Time");
    hour = static_cast<std::int16_t>(t->Hour);
    minute = static_cast<std::int16_t>(t->Minute);
    second = static_cast<std::int16_t>(t->Second);
}

std::string NumericDateText(long day, long month, long year, const std::string& separator, int yearDigits) {
    // Example: NumericDateText(5, 3, 1990, "/", 4) is "05/03/1990".
    return Digits(day, 2) + separator + Digits(month, 2) + separator + Digits(year, yearDigits);
}

std::optional<long> YearNumberIn(const std::string& text, long from, long to) {
    // One to four digits with optional spaces, so there is no sign and stol cannot overflow: "
    // 1990 " within 1900..2100 gives 1990.
    static const std::regex digits(R"(\s*\d{1,4}\s*)");
    if (!std::regex_match(text, digits)) return std::nullopt;
    const long n = std::stol(text);
    if (n < from || n > to) return std::nullopt;
    return n;
}

std::string YearText(long year, int digits) {
    return Digits(year, digits);
}

std::string NumericTimeText(long hour, long minute, long second, const std::string& separator) {
    return Digits(hour, 2) + separator + Digits(minute, 2) + separator + Digits(second, 2);
}

} // namespace tormuna
