#include "common/BoundId.h"

#include <cstdlib>

namespace tormuna {

// A text counts as the leading number strtod reads: "12 East" is chosen, while "abc" and "0.0" are
// not.
bool IsChosen(const Value& boundId) {
    if (boundId.IsEmpty()) return false;
    if (!boundId.IsText()) return boundId.Num() != 0;
    const std::string& t = boundId.Text();
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end != t.c_str() && v != 0;
}

} // namespace tormuna
