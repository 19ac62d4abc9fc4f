#pragma once
// What a chart is cast from: one person's birth data and the calculation options.
#include "common/Ints.h"
#include "common/Value.h"

#include <string>

namespace tormuna {

// One person's birth data, as the generators fill it from the inputs and
// from the chosen place and time-zone rows.
struct BirthRecord {
    std::string Name;
    std::string PlaceName;
    std::string Country;
    std::string Sex; // "Male" or "Female"
    Int16 Day = 0;
    Int16 Month = 0;
    Int32 Year = 0;
    Int16 Hour = 0;
    Int16 Minute = 0;
    Int16 Second = 0;
    Int16 LatDeg = 0;
    Int16 LatMin = 0;
    std::string LatDir; // only "S" is south
    Int16 LonDeg = 0;
    Int16 LonMin = 0;
    std::string LonDir; // only "W" is west
    // Hours to add to the clock time to reach the zone's standard time.
    Value ClockCorrection;
    Value ZoneHours;       // ZoneMeridianDeg / 15, east positive
    Value ZoneMeridianDeg; // east positive; any letter but "E" is west
    Value ZoneDeg;
    Value ZoneMin;
    Value ZoneDir;
};

// Ayanamsa choices (the position in the ayanamsa list); any other value is Lahiri.
enum : Int16 { AyanamsaLahiri = 0, AyanamsaKP = 1, AyanamsaRaman = 2 };

struct CalcOptions {
    Int16 AyanamsaIndex = 0;
    bool TrueRahu = false; // Rahu from the true node, else from the mean node
};

} // namespace tormuna
