#pragma once
// Today's date and the time of day, local, from the system or, in tests,
// from a fixed clock.
#include "common/Dates.h"

#include <ctime>

namespace tormuna {

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() const {
        const std::tm local = Local();
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    virtual ClockTime Now() const {
        const std::tm local = Local();
        return {local.tm_hour, local.tm_min, local.tm_sec};
    }
    static const Clock& System() {
        static const Clock clock;
        return clock;
    }

private:
    static std::tm Local() {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate d, ClockTime t = {}) : date_(d), time_(t) {}
    CalendarDate Today() const override { return date_; }
    ClockTime Now() const override { return time_; }

private:
    CalendarDate date_;
    ClockTime time_;
};

} // namespace tormuna
