/*
 * Converts between the program's Value and a database field, and reads a field as text, real or
 * whole number. Null reads as empty text and 0. Integers and reals convert directly, while a text
 * is read as a number by handing it to Value.
 */
#include "platform/db/DbValue.h"

#include "common/Checked.h"
#include "common/Error.h"

#include <cmath>

namespace tormuna {

DbValue DbValue::FromValue(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty:
        return {};
    case Value::Kind::Text:
        return DbValue(v.Text());
    case Value::Kind::Number: {
        double n = v.Num();
        // Only whole numbers below 9.0e15 become integers; that stays under 2^53, where every
        // whole double is exact and the cast is defined. For example, 42.0 gives integer 42, while
        // 42.5, NaN, infinities and 1e16 stay real.
        if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 9.0e15)
            return DbValue(static_cast<long long>(n));
        return DbValue(n);
    }
    }
    return {};
}

std::string DbValue::Text() const {
    if (IsNull()) return {};
    if (IsInteger()) return std::to_string(std::get<std::int64_t>(v_));
    if (IsReal()) return NumberText(std::get<double>(v_));
    return std::get<std::string>(v_);
}

double DbValue::Number() const {
    if (IsNull()) return 0;
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(v_));
    if (IsReal()) return std::get<double>(v_);
    return Value(std::get<std::string>(v_)).Num();
}

std::int64_t DbValue::Integer() const {
    if (IsInteger()) return std::get<std::int64_t>(v_);
    return RoundToInt<std::int64_t>(Number(), "field value");
}

Value DbValue::ToValue() const {
    if (IsNull()) return {};
    if (IsText()) return Value(std::get<std::string>(v_));
    return Value(Number());
}

} // namespace tormuna
