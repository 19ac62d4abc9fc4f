#pragma once
#include "common/Value.h"

#include <cstdint>
#include <string>
#include <variant>

namespace tormuna {

// One field of a row as the database holds it: null, a whole number, a real
// number or a text. Whole numbers stay whole, so ids bind as integers.
class DbValue {
public:
    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(int v) : v_(std::int64_t{v}) {}
    DbValue(long v) : v_(std::int64_t{v}) {}
    DbValue(long long v) : v_(std::int64_t{v}) {}
    DbValue(double v) : v_(v) {}
    DbValue(const char* t) : v_(std::string(t)) {}
    DbValue(std::string t) : v_(std::move(t)) {}
    // A whole number is stored as an integer, any other as a real; empty becomes null.
    static DbValue FromValue(const Value& v);

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool IsReal() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }

    // Null reads as "" and 0; a text that is not a number is a type mismatch.
    std::string Text() const;
    std::int64_t Integer() const;
    double Number() const;
    Value ToValue() const;

    const std::variant<std::monostate, std::int64_t, double, std::string>& Raw() const { return v_; }
    bool operator==(const DbValue&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

} // namespace tormuna
