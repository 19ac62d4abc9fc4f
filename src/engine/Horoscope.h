#pragma once
// The calculation driver: one run turns s.Birth and the options into s.Chart
// and refills s.Tables.
#include "common/Session.h"

namespace tormuna {

// Days from a fixed origin to a Gregorian date (Julian Day at 0h UT minus
// 1720994.5). Checks nothing: month 0 is December of the year before.
Int32 CalcDayNumber(long day, long month, long year);

// Fails before writing any chart state when s.TextTables is missing or
// cannot select its indexes.
void CalcHoroscope(Session& s);

// Fills every lookup table with the system's fixed vocabulary.
void FillLookupTables(LookupTables& t);

} // namespace tormuna
