/*
 * Keeps two millisecond countdowns, one for the wash interval and one until the next daily time,
 * plus whether a browser was open at the last tick. Prime and the picker-change calls set the
 * countdowns. Each Tick takes one tick off both countdowns and then acts only through the steps it
 * is given: either the wash after the last browser closed, which ends the tick, or the interval
 * and daily washes whose countdowns reached zero.
 */
#include "Scheduler.h"

#include <windows.h>

namespace Purlex {

namespace {

void CountDown(std::int64_t& remaining) {
    // Clamped at zero so a due countdown stays due until it is handled: 700 ms left becomes 0, not
    // -300.
    remaining = remaining - TScheduler::kTickMs > 0 ? remaining - TScheduler::kTickMs : 0;
}

}  // namespace

TScheduler::TScheduler(Clock clock) : clock_(std::move(clock)) {}

std::int64_t TScheduler::LocalTimeOfDay() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Milliseconds({now.wHour, now.wMinute, now.wSecond}) + now.wMilliseconds;
}

std::int64_t TScheduler::Milliseconds(const TTimeOfDay& time) {
    return ((static_cast<std::int64_t>(time.Hour) * 60 + time.Minute) * 60 + time.Second) * 1000;
}

std::int64_t TScheduler::NextDailyTime(const TTimeOfDay& daily) const {
    const std::int64_t left = Milliseconds(daily) - clock_();
    // Example: a daily time of 08:00 (28 800 000 ms) at 09:00 gives -3 600 000, so 82 800 000 ms
    // remain until tomorrow's 08:00. A result of exactly zero also moves to tomorrow.
    return left > 0 ? left : left + kDayMs;
}

void TScheduler::Prime(const TOptions& options) {
    IntervalChanged(options);
    DailyChanged(options);
}

void TScheduler::IntervalChanged(const TOptions& options) {
    intervalRemaining_ = Milliseconds(options.AutoWashTimeIntervalTime);
}

void TScheduler::DailyChanged(const TOptions& options) {
    dailyRemaining_ = NextDailyTime(options.AutoWashDailyTimeTime);
}

void TScheduler::Tick(const TOptions& options, const TSchedulerSteps& steps) {
    CountDown(intervalRemaining_);
    CountDown(dailyRemaining_);

    const bool running = steps.BrowserIsRunning();
    if (!running && browsersWereRunning_ && options.AutoWashAfterBrowsersCloses) {
        browsersWereRunning_ = false;
        steps.ForgetHiddenBrowsers();
        steps.RunWash(TScheduledWash::AfterLastBrowser);
        // Both countdowns restart from the pickers after this wash, so an interval or daily wash
        // that fell due in this tick is put off.
        Prime(options);
        return;
    }
    browsersWereRunning_ = running;
    if (running) steps.AdvanceTray();

    const std::int64_t interval = Milliseconds(options.AutoWashTimeIntervalTime);
    // An interval of zero never washes. After a wash the countdown restarts from the full
    // interval, not from any leftover.
    if (options.AutoWashTimeInterval && intervalRemaining_ == 0 && interval > 0) {
        browsersWereRunning_ = false;
        steps.ForgetHiddenBrowsers();
        steps.RunWash(TScheduledWash::Interval);
        intervalRemaining_ = interval;
    }
    if (options.AutoWashDailyTime && dailyRemaining_ == 0) {
        browsersWereRunning_ = false;
        steps.ForgetHiddenBrowsers();
        steps.RunWash(TScheduledWash::Daily);
        dailyRemaining_ = NextDailyTime(options.AutoWashDailyTimeTime);
    }
}

}  // namespace Purlex
