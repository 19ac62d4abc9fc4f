#pragma once
// The calculation driver: one run turns a birth record and the options into
// a chart and refills the lookup tables.
#include "engine/ChartRun.h"

namespace tormuna {

// Days from a fixed origin to a Gregorian date (Julian Day at 0h UT minus
// 1720994.5). Checks nothing: month 0 is December of the year before.
Int32 CalcDayNumber(long day, long month, long year);

// Callers select the dictionary file's indexes first (DataFileHandles::
// SelectCalcIndexes), so that a closed file fails before any chart state is written.
void CalcHoroscope(const BirthRecord& b, const CalcOptions& o, ChartState& c, LookupTables& t);

// Fills every lookup table with the system's fixed vocabulary.
void FillLookupTables(LookupTables& t);

} // namespace tormuna
