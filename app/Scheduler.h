// The scheduler of the one-second main timer: the interval and daily
// countdowns and the wash after the last browser closed. Pure logic: the
// time of day comes from a clock the owner gives, and what a tick does to the
// world (asking for browsers, washing, the tray picture) from its steps, so a
// day of ticks runs in a test in moments.
#pragma once

#include <cstdint>
#include <functional>

#include "Options.h"

namespace Purlex {

enum class TScheduledWash { AfterLastBrowser, Interval, Daily };

// What one tick acts through.
struct TSchedulerSteps {
    std::function<bool()> BrowserIsRunning;
    // Before every scheduled wash: the browsers count as shown again.
    std::function<void()> ForgetHiddenBrowsers;
    // While a browser is open: the next tray picture.
    std::function<void()> AdvanceTray;
    std::function<void(TScheduledWash)> RunWash;
};

class TScheduler {
public:
    // Milliseconds since local midnight.
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int64_t kTickMs = 1000;
    static constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

    explicit TScheduler(Clock clock);

    static std::int64_t LocalTimeOfDay();
    static std::int64_t Milliseconds(const TTimeOfDay& time);

    // Time left until the daily time: tomorrow's when it is now or earlier.
    std::int64_t NextDailyTime(const TTimeOfDay& daily) const;
    // Both countdowns from their pickers (a settings load).
    void Prime(const TOptions& options);
    // A picker changed (ignored by the caller while a wash runs).
    void IntervalChanged(const TOptions& options);
    void DailyChanged(const TOptions& options);

    // One tick, in the timer's order: countdowns, the wash after the last
    // browser (which ends the tick), the tray picture, the interval wash, the
    // daily wash.
    void Tick(const TOptions& options, const TSchedulerSteps& steps);

    std::int64_t IntervalRemaining() const { return intervalRemaining_; }
    std::int64_t DailyRemaining() const { return dailyRemaining_; }
    bool BrowsersWereRunning() const { return browsersWereRunning_; }
    // The browsers a wash closed start no wash of their own.
    void ClearBrowsersWereRunning() { browsersWereRunning_ = false; }

private:
    Clock clock_;
    std::int64_t intervalRemaining_ = 0;
    std::int64_t dailyRemaining_ = 0;
    bool browsersWereRunning_ = false;
};

}  // namespace Purlex
