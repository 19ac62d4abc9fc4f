#pragma once
// The prediction, remedy and grammar texts of the rules data file, and the
// headed paragraph printers.
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <string>
#include <string_view>

namespace tormuna {

// Prediction and remedy of a planet in a house (id such as "RAVI5"), joined
// by a line break, the dictionary's word for remedy and a line break, in the
// language of HindiOutput. Empty, after a "Not Found:" message unless
// silent, when the table has no such row.
std::string GetPredictionText(ReportSession& s, std::string_view id, bool silent = false);

// The "HND" or "ENG" text of a Grammar row; empty, after a "Not Found:"
// message unless silent, when there is no such row.
std::string GetGrammarText(ReportSession& s, std::string_view key, bool silent = false);

// A bold underlined heading at the left margin, then the paragraphs of text
// (split at CR LF) justified, from the surface's CurrentY; CurrentY ends two
// line steps below the block. Leaves the font at the body size of the pages.
void PrintTextBlock(ReportSession& s, Surface& obj, std::string_view text, std::string_view heading,
                    bool compact = false);
// The same, leaving the font at the size the text was printed in.
void PrintTextBlockKeepFont(ReportSession& s, Surface& obj, std::string_view text, std::string_view heading,
                            bool compact = false);

} // namespace tormuna
