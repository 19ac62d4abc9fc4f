#pragma once
// The Vimshottari periods of a birth, worked out from the Moon's longitude
// and the lords' years alone: the pages draw this value and never compute.
#include "common/Array.h"
#include "common/Dates.h"
#include "common/Ints.h"

#include <array>
#include <optional>

namespace tormuna {

// A fractional-year date (12 months of 30 days) as day 1 to 30, month 1 to
// 12 and year.
struct DashaDate {
    long Day = 0;
    long Month = 0;
    long Year = 0;
};
DashaDate DashaDateOf(double years);

// A span of years of 12 months of 30 days, in whole years, months (0 to 11)
// and days (0 to 29).
struct YearsMonthsDays {
    long Years = 0;
    long Months = 0;
    long Days = 0;
};
YearsMonthsDays SplitYears(double years);

// The end of a period as a fractional-year date; none when it ended before the birth.
using PeriodEnd = std::optional<double>;

struct DashaPeriods {
    int idx = 0;        // the lord running at birth, Vimshottari position
    double elapsed = 0; // years of it passed before birth
    double balance = 0;
    double birth = 0; // fractional-year date of birth
    // Filled by BuildTables: the ends of the ten mahadashas from the birth's,
    // of their antardashas and of those's pratyantardashas.
    std::array<PeriodEnd, 10> maha;
    std::array<std::array<PeriodEnd, 9>, 10> antar;
    std::array<std::array<std::array<PeriodEnd, 9>, 9>, 10> pratyantar;
    int birthAntar = -1;   // serial 9 * mahadasha + antardasha of the one at birth
    int runningAntar = -1; // the first not ended before today's month; -1 for none

    // The lord (Vimshottari position) of the i-th period counted from the birth's.
    int Lord(int i) const { return (idx + i) % 9; }
};

// The lord running at birth and its balance: all the particulars need.
DashaPeriods BirthDasha(double moonLong, const Array<Int16, 0, 8>& dashaYears, double day, double month,
                        double year);

// The periods' ends from the birth on, and which antardasha runs today.
void BuildTables(DashaPeriods& p, const Array<Int16, 0, 8>& dashaYears, const CalendarDate& today);

} // namespace tormuna
