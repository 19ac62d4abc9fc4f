#pragma once
#include "output/ReportSession.h"
#include "output/windows/WindowModels.h"

namespace tormuna {

// The program-wide state, created once by main() and handed by reference to
// the windows. Each part belongs to the layer that owns it; code below the
// windows takes the part it uses.
struct Session : ReportSession, WindowState {};

} // namespace tormuna
