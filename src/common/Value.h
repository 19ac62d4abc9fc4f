#pragma once
#include <string>

namespace tormuna {

// A value that may be empty: nothing, a number or a text. Empty counts as 0
// in arithmetic and as "" in text operations; a text that is used as a
// number must read as one, else it is a type mismatch.
class Value {
public:
    enum class Kind { Empty, Number, Text };

    Value() = default;
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(int n) : kind_(Kind::Number), number_(n) {}
    Value(long n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    Value(const char* t) : kind_(Kind::Text), text_(t) {}
    Value(std::string t) : kind_(Kind::Text), text_(std::move(t)) {}

    Kind kind() const { return kind_; }
    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsText() const { return kind_ == Kind::Text; }

    // The value in arithmetic; throws a type mismatch for a text that is not a number.
    double Num() const;
    // The value as text; a number is written the shortest way that reads back the same.
    std::string Text() const;

    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Empty;
    double number_ = 0;
    std::string text_;
};

// The shortest decimal text of a number ("5", "-0.5", "1E+20" style is not used).
std::string NumberText(double n);

} // namespace tormuna
