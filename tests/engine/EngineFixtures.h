/*
 * Builds the birth input for the engine tests. A Place carries each coordinate as degrees, minutes
 * and a direction string, together with the zone meridian. SetBirth copies a date, a clock time
 * and a Place into the BirthRecord of a ChartData, and sets the ayanamsa index and the true-node
 * flag on the ChartData itself.
 */
#pragma once
// Birth records for the engine tests.
#include "engine/ChartRun.h"

#include <stdexcept>

namespace tormuna::testing {

struct Place {
    int latDeg, latMin;
    const char* latDir;
    int lonDeg, lonMin;
    const char* lonDir;
    double zoneMeridian; // east positive
};

inline void SetBirth(ChartData& s, int day, int month, int year, int hour, int minute, int second,
                     const Place& p, Int16 ayanamsa = AyanamsaLahiri, bool trueRahu = true,
                     Value clockCorrection = Value()) {
    BirthRecord& b = s.Birth;
    b.Day = static_cast<Int16>(day);
    b.Month = static_cast<Int16>(month);
    b.Year = year;
    b.Hour = static_cast<Int16>(hour);
    b.Minute = static_cast<Int16>(minute);
    b.Second = static_cast<Int16>(second);
    b.LatDeg = static_cast<Int16>(p.latDeg);
    b.LatMin = static_cast<Int16>(p.latMin);
    b.LatDir = p.latDir;
    b.LonDeg = static_cast<Int16>(p.lonDeg);
    b.LonMin = static_cast<Int16>(p.lonMin);
    b.LonDir = p.lonDir;
    b.ZoneMeridianDeg = p.zoneMeridian;
    // Hours follow at 15 degrees each, so Delhi's 82.5 gives 5.5.
    b.ZoneHours = p.zoneMeridian / 15;
    b.ClockCorrection = clockCorrection;
    s.AyanamsaIndex = ayanamsa;
    s.TrueRahu = trueRahu;
}

inline const Place kDelhi{28, 37, "N", 77, 13, "E", 82.5};
inline const Place kGreenwich{51, 29, "N", 0, 0, "E", 0};

} // namespace tormuna::testing
