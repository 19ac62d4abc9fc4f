#pragma once
// Helpers shared by the body routines; not part of the engine's interface.
#include "common/Checked.h"
#include "engine/Bodies.h"
#include "engine/ChartRun.h"

#include <cmath>

namespace tormuna::bodies_detail {

// The slot of body `code` in the current pass: 13 higher in the second pass.
inline long PassSlot(const ChartRun& s, long code) {
    return s.Chart.SecondPass != 0 ? code + PlanetSlot::HourLater : code;
}

using tormuna::Reduce360;

} // namespace tormuna::bodies_detail
