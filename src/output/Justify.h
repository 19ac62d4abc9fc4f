#pragma once
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string_view>

namespace tormuna {

// Prints one paragraph in a column of the given width, every full line
// spread across it and the last line left as it is.
void PrintJustifiedText(ReportSession& s, Int16 width, Int16 x, Int16 y, std::string_view text, Surface& obj);

} // namespace tormuna
