#pragma once
// The "Basic" page: birth data, time corrections, the Indian calendar of the
// birth moment, the avakahada items and the Vimshottari balance.
#include "common/Session.h"
#include "platform/surface/Surface.h"

#include <string>

namespace tormuna {

// Draws the table; records Zorvath.LagnaSignKey.
void DrawBirthParticulars(Session& s, Surface& obj);

} // namespace tormuna
