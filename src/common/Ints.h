#pragma once
// The whole-number widths the stored fields and the chart arrays keep.
#include <cstdint>

namespace tormuna {

using Int16 = std::int16_t;
using Int32 = std::int32_t;

} // namespace tormuna
