/*
 * Converts a Value among its three kinds. Num reads text through ParseNumber and Text writes
 * numbers through NumberText, while equality demands the same kind before it compares contents.
 */
#include "common/Value.h"

#include "common/Error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tormuna {

namespace {
// Trims blanks and tabs at both ends and skips one leading plus, which from_chars would refuse; it
// succeeds only when the whole rest is read and finite, so " +2.5 " gives 2.5 while "", "+", "2x"
// and "1e999" fail.
bool ParseNumber(const std::string& text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    if (b == e) return false;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+') ++first;
    if (first == last) return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}
} // namespace

double Value::Num() const {
    switch (kind_) {
    case Kind::Empty:
        return 0;
    case Kind::Number:
        return number_;
    case Kind::Text: {
        double n = 0;
        if (!ParseNumber(text_, n)) throw Error("Type mismatch: \"" + text_ + "\" is not a number");
        return n;
    }
    }
    return 0;
}

std::string Value::Text() const {
    switch (kind_) {
    case Kind::Empty:
        return {};
    case Kind::Number:
        return NumberText(number_);
    case Kind::Text:
        return text_;
    }
    return {};
}

// Kinds must match first, so the number 0 never equals an empty Value and the text "5" never
// equals the number 5.
bool Value::operator==(const Value& o) const {
    if (kind_ != o.kind_) return false;
    if (kind_ == Kind::Number) return number_ == o.number_;
    if (kind_ == Kind::Text) return text_ == o.text_;
    return true;
}

// The early return also turns -0 into "0"; a number whose fixed text needs more than 64
// characters, such as 1e100, falls back to std::to_string with six decimals.
std::string NumberText(double n) {
    if (n == 0) return "0";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(n);
    return std::string(buf, ptr);
}

} // namespace tormuna
