#pragma once
// The shared text style, the page frame, headings and the small helpers
// that every page and chart uses.
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string>
#include <string_view>

namespace tormuna {

// The least gap, in twips, that a word's ink keeps from a ruled line and from
// another word's ink: two dots of a 300-dpi print, plainly visible.
inline constexpr double kInkGap = 10;

void SetTextStyle(ReportState& s, const std::string& font);
void DrawPageFrame(ReportSession& s, Surface& obj, bool isPrinter);
// Centred, bold, underlined one point larger; y comes back on the line below.
void PrintHeading(const ReportState& s, std::string_view text, Surface& obj, Int16& y);
void PrintAt(Surface& obj, double x, double y, std::string_view text);
// One step into 1..n each way.
double WrapToRange(double x, double n);

// A text the user typed (a name, a place, an owner line), fitted into `room`
// twips in the surface's current font, on one line (a line break prints as
// a space): the font is made smaller, down to
// minPoints, until the text fits, and a text that does not fit even then is
// shortened with an ellipsis. Returns the text to print in the font left set.
std::string FitText(Surface& obj, std::string_view text, double room, double minPoints);

// The y at which a block of the given height starts: y itself, or, when the
// block would pass s.Print.BodyBottom, the top margin of a new sheet that
// gets its own frame (on a canvas the sheet is added below the first).
double KeepOnSheet(ReportSession& s, Surface& obj, double y, double height);

// The lowest y of body text on a sheet that keeps clear of the footer.
double BodyBottomAboveFooter(const ReportState& s);

// Coordinates "rounded to whole twips": half to even, like every whole-number conversion (RoundToInt).
double RoundTwips(double v);

} // namespace tormuna
