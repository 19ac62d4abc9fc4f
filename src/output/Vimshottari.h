#pragma once
// The Vimshottari periods: the balance at birth, the mahadasha page and the
// pratyantardasha page.
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string>

namespace tormuna {

// Draws the mahadasha (isMaha) or pratyantardasha page; in the text-only
// mode draws nothing and returns the balance of the period running at birth.
std::string DrawVimshottari(ReportSession& s, Surface& obj, double day, double month, double year,
                            bool isMaha, bool textOnly);

// A fractional-year date (12 months of 30 days) as day 1 to 30, month 1 to
// 12 and year.
struct DashaDate {
    long Day = 0;
    long Month = 0;
    long Year = 0;
};
DashaDate DashaDateOf(double years);

// Such a date as "DD-MM-YYYY", the year whole in at least four digits (past
// 9999 in five), or as "DD-MM-YY" with the last two digits of the year; the
// dash is the Hindi fonts' dash.
std::string YearsToDateText(const TextStyle& style, double years, bool fullYear);

// A span of years of 12 months of 30 days, in whole years, months (0 to 11)
// and days (0 to 29).
struct YearsMonthsDays {
    long Years = 0;
    long Months = 0;
    long Days = 0;
};
YearsMonthsDays SplitYears(double years);

// The balance of the period of the lord (Vimshottari position) running at
// birth: the lord's name, then its years, months and days.
std::string BalanceText(ReportSession& s, int lord, double years);

// The first pratyantardasha box: from the running antardasha (-1 for none)
// and the birth antardasha, serial numbers 0 to 89.
int PratyantarStart(int running, int birth);

} // namespace tormuna
