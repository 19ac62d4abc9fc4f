#pragma once
// The "Basic" page: birth data, time corrections, the Indian calendar of the
// birth moment, the avakahada items and the Vimshottari balance.
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string>

namespace tormuna {

// Draws the table.
void DrawBirthParticulars(ReportSession& s, Surface& obj);

} // namespace tormuna
