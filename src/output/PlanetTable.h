#pragma once
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

namespace tormuna {

// The framed, ruled table of the ascendant and the twelve bodies in
// traditional order. kind 1 sidereal, 2 tropical.
void DrawPlanetPositions(ReportSession& s, Surface& obj, Int16 kind, bool isPrinter);

} // namespace tormuna
