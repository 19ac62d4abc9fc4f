// The Lahiri ayanamsa, in which every body is computed, and the shift to the
// K.P. or B.V. Raman ayanamsa.
#include "engine/Bodies.h"

#include "common/Checked.h"
#include "engine/BodiesInternal.h"

#include <cstdint>

namespace tormuna {

void CalcLahiriAyanamsa(const ChartRun& s) {
    const double T = s.Chart.JulianCenturies;
    s.Chart.PlanetLong(PlanetSlot::Ayanamsa) =
        Finite(22.460148 + 1.396042 * T + 0.000308 * T * T, "Lahiri ayanamsa");
}

namespace {

// Moves every slot after the ayanamsa by the Lahiri value minus the chosen one.
void ShiftToAyanamsa(const ChartRun& s, double ayanamsa) {
    auto& pl = s.Chart.PlanetLong;
    const double delta = pl(PlanetSlot::Ayanamsa) - ayanamsa;
    for (long slot = PlanetSlot::FirstBody; slot <= PlanetSlot::Last; ++slot)
        pl(slot) = bodies_detail::Reduce360(pl(slot) + delta, "ayanamsa shift");
    pl(PlanetSlot::Ayanamsa) = ayanamsa;
}

} // namespace

void ApplyRamanAyanamsa(const ChartRun& s) {
    ShiftToAyanamsa(s, Finite(21.013972 + 1.398191 * s.Chart.JulianCenturies, "Raman ayanamsa"));
}

void ApplyKPAyanamsa(const ChartRun& s) {
    const auto& b = s.Birth;
    // 22°21'50" in 1900, 50" a year and 50/12" for each month number.
    const Int32 yearSeconds =
        CheckedNarrow<Int32>((static_cast<double>(b.Year) - 1900) * 50, "K.P. ayanamsa year term");
    const double a = 22 + 21.0 / 60 + 50.0 / 3600 + yearSeconds / 3600.0 + ((50.0 / 12) * b.Month) / 3600;
    ShiftToAyanamsa(s, a);
}

} // namespace tormuna
