#include "engine/Horoscope.h"

#include "common/Checked.h"
#include "engine/Bodies.h"
#include "engine/Houses.h"
#include "engine/Vargas.h"

#include <cstdint>

namespace tormuna {

namespace {

// Floor division of whole numbers, also for negative years.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Pi to eleven decimals, not M_PI, on purpose: every longitude is computed
// with this value, and the charts and reports match the known results only
// bit for bit with it.
constexpr double kPi = 3.14159265359;
constexpr double kHourInCenturies = (1.0 / 24.0) / 36525.0;

} // namespace

Int32 CalcDayNumber(long day, long month, long year) {
    std::int64_t m = month, y = year;
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const std::int64_t c = FloorDiv(y, 100);
    // 30.6 * (month + 1) in whole tenths, so 153, 306 and 459 come out exact.
    const std::int64_t n =
        365 * y + FloorDiv(y, 4) + FloorDiv(306 * (m + 1), 10) + 2 - c + FloorDiv(c, 4) + day;
    return CheckedNarrow<Int32>(static_cast<double>(n), "day number");
}

void CalcHoroscope(const BirthRecord& b, const CalcOptions& o, ChartState& c, LookupTables& t) {
    const ChartRun s{b, o, c, t};
    FillLookupTables(t);

    c.Pi = kPi;
    c.DegToRad = kPi / 180;
    c.SecondPass = 0;
    c.SunX = 0;
    c.SunY = 0;
    // Slot 14 holds no body, but the ayanamsa shift moves it with the others;
    // cleared, it cannot carry one run's shift into the next.
    c.PlanetLong(PlanetSlot::Empty) = 0;

    c.Longitude = (b.LonDeg + b.LonMin / 60.0) * (b.LonDir == "W" ? -1 : 1);
    c.Latitude = (b.LatDeg + b.LatMin / 60.0) * (b.LatDir == "S" ? -1 : 1);
    c.ZoneMeridian = Finite(b.ZoneMeridianDeg.Num(), "zone meridian");

    // The date as the clock showed it; the zone may carry the Universal
    // moment into the neighbouring day, which DayFraction then exceeds.
    const Int32 d = CalcDayNumber(b.Day, b.Month, b.Year);
    const double clock = b.Hour + b.Minute / 60.0 + b.Second / 3600.0;
    c.DayFraction = Finite((clock - (b.ZoneHours.Num() + 12) + b.ClockCorrection.Num()) / 24, "day fraction");
    c.JulianCenturies = (d - 694025 + c.DayFraction) / 36525;

    CalcJupiterSaturnPerturbations(s);
    CalcLahiriAyanamsa(s);
    CalcBodies(s);

    // One hour later, with the perturbations and ayanamsa of the birth moment.
    c.SecondPass = 1;
    c.JulianCenturies += kHourInCenturies;
    CalcBodies(s);

    if (o.AyanamsaIndex == AyanamsaRaman) {
        ApplyRamanAyanamsa(s);
    } else if (o.AyanamsaIndex == AyanamsaKP) {
        ApplyKPAyanamsa(s);
    }
    c.PlanetLong(PlanetSlot::Empty) = 0;
    c.JulianCenturies -= kHourInCenturies;

    CalcHouses(c);
    CalcShodasaVargas(s);
    CalcVargaSigns(s);
    CalcPlanetFriendship(c);
}

} // namespace tormuna
