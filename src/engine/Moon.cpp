// The Moon from its mean elements and 37 periodic terms; Rahu from the mean
// node, or the true node by two tabulated corrections.
#include "engine/Bodies.h"

#include "common/Checked.h"
#include "engine/BodiesInternal.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tormuna {

using bodies_detail::PassSlot;
using bodies_detail::Reduce360;

namespace {

// Days from 1 March of year 0 in the Gregorian calendar; only differences are used.
long DayCount(long day, long month, long year) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const auto fl = [](long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return 365 * year + fl(year, 4) - fl(year, 100) + fl(year, 400) + (153 * (month - 3) + 2) / 5 + day;
}

bool IsLeap(long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The birth date as a day count. An impossible date is refused rather than
// read as some other day.
long BirthDayCount(const BirthRecord& b) {
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool monthOk = b.Month >= 1 && b.Month <= 12;
    const int last = monthOk ? Days[b.Month - 1] + (b.Month == 2 && IsLeap(b.Year) ? 1 : 0) : 0;
    if (!monthOk || b.Day < 1 || b.Day > last) {
        throw Error("Invalid Date: " + std::to_string(b.Day) + "-" + std::to_string(b.Month) + "-" +
                    std::to_string(b.Year));
    }
    return DayCount(b.Day, b.Month, b.Year);
}

// The node term in arc-minutes for 3-degree steps of the folded angle.
const Array<std::uint8_t, 0, 15>& NodeSine() {
    static const auto table = [] {
        constexpr std::uint8_t values[] = {0, 10, 20, 30, 40, 49, 58, 66, 73, 79, 85, 90, 93, 96, 98, 98};
        Array<std::uint8_t, 0, 15> a;
        for (long j = 0; j <= 15; ++j)
            a(j) = values[j];
        return a;
    }();
    return table;
}

// The dated term: day and month in the birth year (the first the previous
// year's, the last the next year's) and its value in arc-minutes.
struct DatedTerm {
    int Day, Month, YearOffset;
    std::int16_t Minutes;
};
constexpr DatedTerm DatedTermValues[32] = {
    {22, 12, -1, 2}, {3, 1, 0, 0},   {15, 1, 0, -2}, {27, 1, 0, -4}, {9, 2, 0, -5},  {21, 2, 0, -7},
    {5, 3, 0, -8},   {17, 3, 0, -9}, {29, 3, 0, -9}, {11, 4, 0, -9}, {23, 4, 0, -9}, {5, 5, 0, -8},
    {17, 5, 0, -7},  {29, 5, 0, -5}, {10, 6, 0, -4}, {23, 6, 0, -2}, {5, 7, 0, 0},   {17, 7, 0, 2},
    {29, 7, 0, 4},   {10, 8, 0, 5},  {22, 8, 0, 7},  {4, 9, 0, 8},   {16, 9, 0, 9},  {28, 9, 0, 9},
    {10, 10, 0, 9},  {22, 10, 0, 9}, {3, 11, 0, 8},  {16, 11, 0, 7}, {28, 11, 0, 5}, {10, 12, 0, 4},
    {22, 12, 0, 2},  {3, 1, 1, 0},
};

const Array<DatedTerm, 0, 31>& DatedTerms() {
    static const auto table = [] {
        Array<DatedTerm, 0, 31> a;
        for (long k = 0; k <= 31; ++k)
            a(k) = DatedTermValues[k];
        return a;
    }();
    return table;
}

} // namespace

Value GetRahuLongitude(const ChartRun& s, double node) {
    if (!s.Options.TrueRahu) return Value(node);

    // The node term has a period of 180 degrees in the Sun's distance from the node.
    double x = Finite(s.Chart.PlanetLong(PlanetSlot::Sun) - node, "Sun's distance from the node");
    if (x < 0) x += 180 * std::ceil(-x / 180);
    if (x > 180) x -= 180;

    double sign = 1;
    if (x > 90) {
        x -= 90;
        sign = -1;
    }

    const long k = CheckedNarrow<Int32>(std::floor(x / 3), "node table index");
    const double f = ModVar(x, 3.0) / 3;
    double t1;
    if (x == 90) {
        // The second index would fall below the table; the term is 0 there.
        t1 = NodeSine()(0);
    } else {
        const long i0 = x < 45 ? k : 30 - k;
        const long i1 = x < 45 ? k + 1 : 29 - k;
        const double s0 = NodeSine()(i0), s1 = NodeSine()(i1);
        t1 = sign * (s0 + (s1 - s0) * f);
    }

    const long d = BirthDayCount(s.Birth);
    const long y = s.Birth.Year;
    const auto& terms = DatedTerms();
    auto dateOf = [&terms, y](long k) {
        const auto& t = terms(k);
        return DayCount(t.Day, t.Month, y + t.YearOffset);
    };
    // The first dated term on or after the birth date; the first term lies
    // before every date of the year and the last after it.
    long j = 0;
    while (d > dateOf(j))
        ++j;
    const double dj = dateOf(j), dj1 = dateOf(j - 1);
    const double vj = terms(j).Minutes, vj1 = terms(j - 1).Minutes;
    const double t2 = vj - (dj - d) * (vj - vj1) / (dj - dj1);

    return Value(Reduce360(node + (t1 + t2) / 60, "Rahu"));
}

void CalcMoonAndNodes(const ChartRun& s) {
    auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double rad = c.DegToRad;

    const double Ls = 360 * FracPart(0.71455 + 99.99826 * T);
    const double Ps = 258.76 + 0.323 * T;
    const double Lm = 360 * FracPart(0.68882 + 1336.851353 * T);
    const double Pm = 360 * FracPart(0.8663 + 11.298994 * T - 0.00003 * T * T);
    const double N = 360 * FracPart(0.65756 - 5.376495 * T);

    const double Mm = (Lm - Pm) * rad; // Moon's mean anomaly
    const double M = (Ls - Ps) * rad;  // Sun's mean anomaly
    const double D = (Lm - Ls) * rad;  // mean elongation
    const double F = (Lm - N) * rad;   // argument of latitude

    using std::sin;
    // Summed one by one in this order, as the results were always computed.
    const double terms[37] = {
        6.2888 * sin(Mm),
        0.2136 * sin(2 * Mm),
        0.01 * sin(3 * Mm),
        1.274 * sin(2 * D - Mm),
        0.0085 * sin(4 * D - 2 * Mm),
        -0.0347 * sin(D),
        0.6583 * sin(2 * D),
        0.0039 * sin(4 * D),
        -0.1856 * sin(M),
        -0.0021 * sin(2 * M),
        0.0052 * sin(Mm - D),
        -0.0588 * sin(2 * Mm - 2 * D),
        0.0572 * sin(2 * D - Mm - M),
        0.0533 * sin(2 * D + Mm),
        0.0458 * sin(2 * D - M),
        0.041 * sin(Mm - M),
        -0.0305 * sin(M + Mm),
        -0.0237 * sin(2 * F - Mm),
        -0.0153 * sin(2 * F - 2 * D),
        0.0107 * sin(4 * D - Mm),
        -0.0079 * sin(2 * D + M - Mm),
        -0.0068 * sin(2 * D + M),
        0.005 * sin(M + D),
        -0.0023 * sin(D + Mm),
        0.004 * sin(2 * D + 2 * Mm),
        0.004 * sin(2 * D + Mm - M),
        -0.0037 * sin(3 * Mm - 2 * D),
        -0.0026 * sin(Mm - 2 * D + 2 * F),
        0.0027 * sin(2 * Mm - M),
        -0.0024 * sin(2 * Mm + M - 2 * D),
        0.0022 * sin(2 * D - 2 * M),
        -0.0021 * sin(2 * Mm + M),
        0.0021 * sin(N * rad),
        0.0021 * sin(2 * D - Mm - 2 * M),
        -0.0018 * sin(2 * D + Mm - 2 * F),
        0.0012 * sin(4 * D - Mm - M),
        -0.0008 * sin(3 * D - Mm),
    };
    double lambda = Lm;
    for (double t : terms)
        lambda += t;

    // From the orbit to the ecliptic, and a constant correction.
    lambda = lambda - 0.1143 * sin(2 * (lambda - N) * rad) + 0.004;
    c.PlanetLong(PassSlot(s, PlanetSlot::Moon)) = Reduce360(lambda, "Moon");

    const double rahu = GetRahuLongitude(s, N).Num();
    c.PlanetLong(PassSlot(s, PlanetSlot::Rahu)) = rahu;
    c.PlanetLong(PassSlot(s, PlanetSlot::Ketu)) = Reduce360(rahu + 180, "Ketu");
}

} // namespace tormuna
