#pragma once
// Display texts by key, in the language chosen by HindiOutput.
#include "output/ReportSession.h"

namespace tormuna {

// The "HIN" or "ENG" text of the key; empty when there is none, after a
// "Not Found:" message unless silent.
Value GetDictText(ReportSession& s, const Value& key, bool silent = false);
// The same as text.
std::string DictText(ReportSession& s, const Value& key, bool silent = false);

} // namespace tormuna
