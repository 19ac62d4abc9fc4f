#pragma once
// The "Basic" page: birth data, time corrections, the Indian calendar of the
// birth moment, the avakahada items and the Vimshottari balance.
#include "output/ReportSession.h"
#include "platform/core/Clock.h"
#include "platform/surface/Surface.h"

#include <string>

namespace tormuna {

// Draws the table; records Zorvath.LagnaSignKey.
void DrawBirthParticulars(ReportSession& s, Surface& obj);

// A date written DD?MM?YYYY (any separator at positions 3 and 6); throws
// "Invalid Date" for a text that holds no date.
CalendarDate DateFromDMYText(const std::string& text);
// 1 Sunday .. 7 Saturday.
int Weekday(const CalendarDate& d);

} // namespace tormuna
