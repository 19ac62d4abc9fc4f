#pragma once
// Helpers shared by the body routines; not part of the engine's interface.
#include "common/Checked.h"
#include "engine/ChartRun.h"

#include <cmath>

namespace tormuna::bodies_detail {

// The slot of body `code` in the current pass: 13 higher in the second pass.
inline long PassSlot(const ChartRun& s, long code) {
    return s.Chart.SecondPass != 0 ? code + PlanetSlot::HourLater : code;
}

// Into [0, 360). A tiny negative would round to 360 after adding 360; it is 0.
inline double Reduce360(double deg, const char* what) {
    double r = std::fmod(Finite(deg, what), 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r = 0.0;
    return r;
}

} // namespace tormuna::bodies_detail
