#pragma once
#include <stdexcept>
#include <string>

namespace tormuna {

// Every failure the program reports is one of these; the error boundary of
// each window shows its message and keeps the window usable.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// An arithmetic fault: overflow, division by zero, square root of a negative.
class ArithmeticError : public Error {
public:
    explicit ArithmeticError(const std::string& message) : Error(message) {}
};

// An index outside an array's fixed range.
class RangeError : public Error {
public:
    explicit RangeError(const std::string& message) : Error(message) {}
};

} // namespace tormuna
