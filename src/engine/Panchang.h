#pragma once
// Sunrise, sunset and the calendar items of the birth moment. Both read the
// chart state, so they are called after CalcHoroscope.
#include "engine/ChartRun.h"

namespace tormuna {

enum class SunDay { RisesAndSets, AlwaysUp, AlwaysDown };

struct SunRiseSet {
    // Above the polar circles the Sun may stay up or down all day; the
    // hours are then all 0 and only State says what happened.
    SunDay State = SunDay::RisesAndSets;
    // (1) sunrise and (2) sunset in local mean time, (3) sunrise and (4)
    // sunset in zone time, hours, not reduced into 0..24; (0) is always 0.
    Array<double, 0, 4> Hours{};

    bool RisesAndSets() const { return State == SunDay::RisesAndSets; }
    bool operator==(const SunRiseSet&) const = default;
};

struct Panchang {
    Int16 Tithi = 0;     // 1..30
    Int16 Pada = 0;      // 1..4
    Int16 Nakshatra = 0; // 1..27
    Int16 Yoga = 0;      // 0..27; 0 and 27 both stand for the first yoga
    Int16 MoonSign = 0;  // 0..11, 0 = Aries

    bool operator==(const Panchang&) const = default;
};

// On the birth date at the birth place, from a short solar model of its own.
SunRiseSet GetSunRiseSet(const BirthRecord& b, const ChartState& c);
// From the Sun's and the Moon's PlanetLong; also writes Chart.PanchangFrac.
Panchang GetPanchang(ChartState& c);

} // namespace tormuna
