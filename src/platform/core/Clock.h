#pragma once
// Today's date, from the system or, in tests, from a fixed clock.
#include "common/Dates.h"

#include <ctime>

namespace tormuna {

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() const {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    static const Clock& System() {
        static const Clock clock;
        return clock;
    }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate d) : date_(d) {}
    CalendarDate Today() const override { return date_; }

private:
    CalendarDate date_;
};

} // namespace tormuna
