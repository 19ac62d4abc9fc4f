#pragma once
// What one run of CalcHoroscope fills: the chart and the lookup tables.
#include "common/Array.h"
#include "common/Ints.h"

#include <string>

namespace tormuna {

// The slots of PlanetLong: the ayanamsa in use, then the bodies at birth in
// the calculation's order, which every reader of the tables indexes by, then (from Sun + HourLater) the
// same bodies one hour later, whose difference shows retrograde motion.
// VargaSign and the per-body lookup tables use the same numbers for the
// bodies, with slot 1 the ascendant.
namespace PlanetSlot {
inline constexpr int Ayanamsa = 1;
// Slot 1 of VargaSign and the lookup tables.
inline constexpr int Ascendant = 1;
inline constexpr int Sun = 2;
inline constexpr int Mercury = 3;
inline constexpr int Venus = 4;
inline constexpr int Mars = 5;
inline constexpr int Jupiter = 6;
inline constexpr int Saturn = 7;
inline constexpr int Moon = 8;
inline constexpr int Rahu = 9;
inline constexpr int Ketu = 10;
inline constexpr int Uranus = 11;
inline constexpr int Neptune = 12;
inline constexpr int Pluto = 13;
// Holds no body; kept 0.
inline constexpr int Empty = 14;
// A body's slot one hour later is this much higher.
inline constexpr int HourLater = 13;
inline constexpr int FirstBody = Sun;
inline constexpr int LastBody = Pluto;
inline constexpr int Last = LastBody + HourLater;
} // namespace PlanetSlot

// The chart that one run of CalcHoroscope leaves behind, with the engine's
// working values that several of its routines share.
struct ChartState {
    // Indexed by PlanetSlot.
    Array<double, 0, PlanetSlot::Last> PlanetLong{};
    Array<double, 0, 12> BhavMadhya{};
    Array<double, 0, 12> BhavSandhi{};
    // VargaSign(p, c): sign of engine body p in chart c; chart 0 is a work chart.
    Array2<Int16, 0, 13, 0, 7> VargaSign{};

    double Latitude = 0;
    double Longitude = 0;
    double ZoneMeridian = 0;
    double DayFraction = 0;
    double JulianCenturies = 0;
    double LocalSiderealTime = 0;
    double Obliquity = 0;
    double Ayanamsa = 0;
    Int16 SecondPass = 0;

    double SunX = 0;
    double SunY = 0;
    Array<double, 0, 4> JupiterPert{};
    Array<double, 0, 4> SaturnPert{};
    Array<double, 0, 4> PanchangFrac{};
    double Pi = 0;
    double DegToRad = 0;

    // Sixteen divisional charts (traditional body order) and friendship.
    Array2<Int16, 0, 16, 0, 10> ShodasaVarga{};
    Array<std::string, 0, 16> ShodasaVargaNames{};
    double DegInSign = 0;
    Array3<std::string, 0, 9, 0, 9, 0, 3> Maitri{};

    bool operator==(const ChartState&) const = default;
};

// The fixed vocabulary refilled by every run of CalcHoroscope.
struct LookupTables {
    Array<std::string, 0, 12> SignKeys{};
    Array<Int16, 0, 12> SignLord{};
    Array<std::string, 0, 12> SignAyana{};
    Array<std::string, 0, 12> SignGola{};
    Array<std::string, 0, 12> SignRitu{};
    Array2<std::string, 0, 12, 0, 3> SignAttributes{};
    Array<std::string, 0, 3> SignAttributeHeaders{};

    Array<std::string, 0, 27> NakshatraKeys{};
    Array<std::string, 0, 27> NakshatraGana{};
    Array<std::string, 0, 27> NakshatraYunja{};
    Array<std::string, 0, 27> NakshatraNadi{};
    Array<std::string, 0, 27> NakshatraYoni{};
    Array2<std::string, 0, 27, 0, 4> PadaVarga{};
    Array<Int16, 0, 8> NakshatraLord{};

    Array<std::string, 0, 14> TithiKeys{};
    Array<std::string, 0, 27> YogaKeys{};
    Array<std::string, 0, 7> WeekdayNames{};

    Array<std::string, 0, 8> DashaLordKeys{};
    Array<Int16, 0, 8> DashaYears{};

    Array<std::string, 0, 13> PlanetKeys{};
    Array<std::string, 0, 13> PlanetNameKeys{};
    Array<Int16, 0, 13> TraditionalOrder{};

    Array<std::string, 0, 7> VargaNameKeys{};

    bool operator==(const LookupTables&) const = default;
};

} // namespace tormuna
