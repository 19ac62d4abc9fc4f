#pragma once
// The one reader and writer of date texts: the date boxes, the birth record
// and the birth-data files all go through it.
#include "platform/core/Clock.h"

#include <optional>
#include <string>

namespace tormuna {

// A date as typed: day, month (number, "Jul" or "July") and year in that
// order, or the ISO form; nothing when it is no date of the calendar.
std::optional<CalendarDate> ReadDateText(const std::string& text);
// "DD-MMM-YYYY", such as "15-Jul-2006".
std::string DateText(const CalendarDate& d);
// The day, the full English month name and the year, as the calendar writes them: "15-July-2006".
std::string LongDateText(const CalendarDate& d);

} // namespace tormuna
