#pragma once
// The id a list binds for its chosen row ("Country ID", "Place ID").
#include "common/Value.h"

namespace tormuna {

// Whether a bound id names a row: empty, 0, or a text that does not start
// with a nonzero number is nothing chosen.
bool IsChosen(const Value& boundId);

} // namespace tormuna
