/*
 * Reads and writes date texts. ReadDateText accepts day-month-year, with the month as a number or
 * an English name, or the ISO year-month-day form. It returns a date only when that day exists in
 * the Gregorian calendar. DateText and LongDateText write a date with a short or full month name,
 * and both take the name from MonthNames, so they need a month from 1 to 12.
 */
#include "platform/core/Dates.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <regex>

namespace tormuna {

namespace {

const std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// Compares case-insensitively with a full name or its first three letters, so "JUL" and "july"
// both give 7. Any other word gives 0, which IsCalendarDate then refuses.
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

bool IsCalendarDate(int d, int m, int y) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: 2000 and 2004 are leap years, 1900 is not, so 29-02-1900 is refused.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Longer than any written date; the pattern matcher's depth grows with the text.
constexpr std::size_t LongestDateText = 64;

} // namespace

std::optional<CalendarDate> ReadDateText(const std::string& text) {
    // Longer texts are refused before any regex runs.
    if (text.size() > LongestDateText) return std::nullopt;
    static const std::regex dmy(R"(\s*(\d{1,2})\s*[-/. ]\s*([A-Za-z]+|\d{1,2})\s*[-/., ]\s*(\d{4})\s*)");
    static const std::regex iso(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
    std::smatch m;
    int d = 0, mo = 0, y = 0;
    if (std::regex_match(text, m, dmy)) {
        d = std::stoi(m[1]);
        const std::string month = m[2];
        // The month group holds either digits or letters, so its first character decides how it is
        // read.
        mo = std::isdigit(static_cast<unsigned char>(month[0])) ? std::stoi(month) : MonthNumber(month);
        y = std::stoi(m[3]);
    } else if (std::regex_match(text, m, iso)) {
        y = std::stoi(m[1]);
        mo = std::stoi(m[2]);
        d = std::stoi(m[3]);
    } else {
        return std::nullopt;
    }
    if (!IsCalendarDate(d, mo, y)) return std::nullopt;
    return CalendarDate{y, mo, d};
}

std::string DateText(const CalendarDate& d) {
    char buf[32];
    // %.3s keeps the first three letters of the month name, which turns "July" into "Jul".
    std::snprintf(buf, sizeof buf, "%02d-%.3s-%04d", d.Day, MonthNames[static_cast<std::size_t>(d.Month - 1)],
                  d.Year);
    return buf;
}

std::string LongDateText(const CalendarDate& d) {
    return std::to_string(d.Day) + "-" + MonthNames[static_cast<std::size_t>(d.Month - 1)] + "-" +
           std::to_string(d.Year);
}

} // namespace tormuna
