#pragma once
// What the main window's print command prints.
#include <string>
#include <vector>

namespace tormuna {

// The positions of the print keys that the print option prints, in order;
// none for an unknown option.
std::vector<int> PrintedPositions(const std::string& option);

} // namespace tormuna
