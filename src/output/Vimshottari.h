#pragma once
// The Vimshottari periods: the balance at birth, the mahadasha page and the
// pratyantardasha page.
#include "engine/Dasha.h"
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string>

namespace tormuna {

// Draws the mahadasha (isMaha) or pratyantardasha page; in the text-only
// mode draws nothing and returns the balance of the period running at birth.
std::string DrawVimshottari(ReportSession& s, Surface& obj, double day, double month, double year,
                            bool isMaha, bool textOnly);

// Such a date as "DD-MM-YYYY", the year whole in at least four digits (past
// 9999 in five), or as "DD-MM-YY" with the last two digits of the year; the
// dash is the Hindi fonts' dash.
std::string YearsToDateText(const TextStyle& style, double years, bool fullYear);

// The balance of the period of the lord (Vimshottari position) running at
// birth: the lord's name, then its years, months and days.
std::string BalanceText(ReportSession& s, int lord, double years);

// The first pratyantardasha box: from the running antardasha (-1 for none)
// and the birth antardasha, serial numbers 0 to 89.
int PratyantarStart(int running, int birth);

} // namespace tormuna
