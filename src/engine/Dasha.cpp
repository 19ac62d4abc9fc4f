/*
 * Vimshottari periods in fractional years of 12 months of 30 days: BirthDasha finds the birth lord
 * and the years of it already passed, BuildTables walks every pratyantardasha from that lord's
 * start, and DashaDateOf and SplitYears turn years into dates and spans.
 */
#include "engine/Dasha.h"

#include "common/Checked.h"
#include "engine/Bodies.h"

#include <cmath>

namespace tormuna {

DashaDate DashaDateOf(double years) {
    double yf = std::floor(years);
    double f = years - yf;
    long Y = CheckedNarrow<Int32>(yf, "year");
    long M = static_cast<long>(std::floor(f * 12));
    long D = static_cast<long>(std::floor(FracPart(f * 12) * 30 + 1));
    // f * 12 = 2.98 gives month 2, day 30, moved to day 2 of month 3; month 0 becomes December of
    // the year before.
    if (M == 0) {
        Y -= 1;
        M = 12;
    } else if (M == 2 && D > 28) {
        D -= 28;
        M = 3;
    }
    return {D, M, Y};
}

YearsMonthsDays SplitYears(double years) {
    // A balance that is a whole number of days comes out of the arithmetic a
    // hair short of it; it must not lose that day.
    const long days = CheckedNarrow<Int32>(std::floor(years * 360 + 1e-6), "days");
    return {days / 360, days % 360 / 30, days % 30};
}

DashaPeriods BirthDasha(double moonLong, const Array<Int16, 0, 8>& dashaYears, double day, double month,
                        double year) {
    DashaPeriods p;
    // Nine nakshatras to each 120 degrees: a Moon at 130 gives q = 0.75, lord 0 with three
    // quarters of its years passed.
    double q = FracPart(moonLong / 120) * 9;
    p.idx = static_cast<int>(std::floor(q));
    double rem = FracPart(q);
    double years = dashaYears(p.idx);
    p.elapsed = years * rem;
    p.balance = years - p.elapsed;
    p.birth = year + month / 12 + day / 360;
    return p;
}

void BuildTables(DashaPeriods& p, const Array<Int16, 0, 8>& dy, const CalendarDate& today) {
    double cur = p.birth - p.elapsed;
    for (int i = 0; i <= 9; ++i) {
        int L = p.Lord(i);
        for (int j = 0; j <= 8; ++j) {
            int A = (L + j) % 9;
            for (int k = 0; k <= 8; ++k) {
                int P = (A + k) % 9;
                // With years summing to 120, nine pratyantardashas make an antardasha of dy(L) *
                // dy(A) / 120, and nine of those a mahadasha of dy(L).
                cur += static_cast<double>(dy(L)) * dy(A) * dy(P) / 14400;
                if (cur >= p.birth) {
                    p.pratyantar[i][j][k] = cur;
                    if (p.birthAntar < 0) p.birthAntar = 9 * i + j;
                    const DashaDate end = DashaDateOf(cur);
                    if (p.runningAntar < 0 &&
                        (end.Year > today.Year || (end.Year == today.Year && end.Month >= today.Month)))
                        p.runningAntar = 9 * i + j;
                }
            }
            p.antar[i][j] = p.pratyantar[i][j][8];
        }
        p.maha[i] = p.antar[i][8];
    }
}

} // namespace tormuna
