#pragma once
#include "common/Error.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tormuna {

// Narrowing that fails loudly: a value outside the target type is an
// overflow error, never a wrapped or undefined value.
template <typename Int> Int CheckedNarrow(double v, const char* what = "value") {
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<Int>::min()) ||
        v > static_cast<double>(std::numeric_limits<Int>::max())) {
        throw ArithmeticError(std::string("Overflow: ") + what + " does not fit");
    }
    return static_cast<Int>(v);
}

// Conversion to a whole number: half to even (2.5 gives 2, 3.5 gives 4); a value
// out of range throws.
template <typename Int> Int RoundToInt(double v, const char* what = "value") {
    return CheckedNarrow<Int>(std::nearbyint(v), what);
}

inline double CheckedDiv(double a, double b, const char* what = "division") {
    if (b == 0) throw ArithmeticError(std::string("Division by zero in ") + what);
    return a / b;
}

inline double CheckedSqrt(double v, const char* what = "square root") {
    if (!(v >= 0))
        throw ArithmeticError(std::string("Invalid operation: square root of a negative in ") + what);
    return std::sqrt(v);
}

// A result that must be a finite number.
inline double Finite(double v, const char* what = "result") {
    if (!std::isfinite(v)) throw ArithmeticError(std::string("Invalid floating-point result in ") + what);
    return v;
}

} // namespace tormuna
