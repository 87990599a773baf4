// The main timer's scheduler on a clock of the test's own: a day of ticks in
// moments.
#include "Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Purlex;

constexpr std::int64_t kSecond = 1000, kHour = 3600 * kSecond;

// A clock that moves one tick per tick, and a record of what the ticks did.
struct Day {
    std::int64_t now = 0;
    TScheduler scheduler{[this] { return now; }};
    std::vector<std::pair<int, TScheduledWash>> washes;  // tick number, cause
    int tick = 0;
    int trayAdvances = 0;
    int forgotHidden = 0;

    void Ticks(const TOptions& options, int count, const std::function<bool(int)>& browserOpen = nullptr) {
        for (int i = 0; i < count; ++i) {
            ++tick;
            now = (now + TScheduler::kTickMs) % TScheduler::kDayMs;
            const TSchedulerSteps steps{
                .BrowserIsRunning = [&] { return browserOpen && browserOpen(tick); },
                .ForgetHiddenBrowsers = [&] { ++forgotHidden; },
                .AdvanceTray = [&] { ++trayAdvances; },
                .RunWash = [&](TScheduledWash cause) { washes.emplace_back(tick, cause); },
            };
            scheduler.Tick(options, steps);
        }
    }
    int Count(TScheduledWash cause) const {
        int count = 0;
        for (const auto& wash : washes)
            count += wash.second == cause;
        return count;
    }
};

TEST(Scheduler, ADailyTimeEqualToNowIsTomorrows) {
    Day day;
    day.now = 17 * kHour;
    EXPECT_EQ(day.scheduler.NextDailyTime({17, 0, 0}), TScheduler::kDayMs);
    day.now = 17 * kHour + 400;  // the same second, a little later
    EXPECT_EQ(day.scheduler.NextDailyTime({17, 0, 0}), TScheduler::kDayMs - 400);
    EXPECT_EQ(day.scheduler.NextDailyTime({17, 0, 5}), 5 * kSecond - 400);
    day.now = 0;
    EXPECT_EQ(day.scheduler.NextDailyTime({0, 0, 0}), TScheduler::kDayMs);
    EXPECT_EQ(day.scheduler.NextDailyTime({23, 59, 59}), TScheduler::kDayMs - kSecond);
}

// From midnight: the daily wash once, at 17:00:00, and an hourly interval
// wash 24 times; the countdowns restart from their full values.
TEST(Scheduler, ADayOfTicksWashesDailyOnceAndHourlyTwentyFourTimes) {
    TOptions options;
    options.AutoWashDailyTime = true;
    options.AutoWashDailyTimeTime = {17, 0, 0};
    options.AutoWashTimeInterval = true;
    options.AutoWashTimeIntervalTime = {1, 0, 0};
    options.AutoWashAfterBrowsersCloses = true;
    Day day;
    day.scheduler.Prime(options);
    EXPECT_EQ(day.scheduler.IntervalRemaining(), kHour);
    EXPECT_EQ(day.scheduler.DailyRemaining(), 17 * kHour);

    day.Ticks(options, 24 * 3600);
    ASSERT_EQ(day.Count(TScheduledWash::Daily), 1);
    EXPECT_EQ(day.Count(TScheduledWash::Interval), 24);
    EXPECT_EQ(day.Count(TScheduledWash::AfterLastBrowser), 0);
    for (const auto& [tick, cause] : day.washes)
        if (cause == TScheduledWash::Daily)
            EXPECT_EQ(tick, 17 * 3600);
        else
            EXPECT_EQ(tick % 3600, 0) << tick;
    EXPECT_EQ(day.scheduler.IntervalRemaining(), kHour);
    EXPECT_EQ(day.scheduler.DailyRemaining(), 17 * kHour);
    EXPECT_EQ(day.trayAdvances, 0);
    EXPECT_EQ(day.forgotHidden, 25);
}

TEST(Scheduler, AnIntervalOfZeroAndUntickedOptionsNeverWash) {
    TOptions zero;
    zero.AutoWashTimeInterval = true;
    zero.AutoWashTimeIntervalTime = {0, 0, 0};
    TOptions unticked;
    unticked.AutoWashTimeIntervalTime = {0, 0, 1};
    unticked.AutoWashDailyTimeTime = {0, 0, 5};
    for (const TOptions& options : {zero, unticked}) {
        Day day;
        day.scheduler.Prime(options);
        day.Ticks(options, 24 * 3600);
        EXPECT_TRUE(day.washes.empty());
        EXPECT_EQ(day.scheduler.IntervalRemaining(), 0);
    }
}

// Browsers as the ticks see them (one character per tick, '1' open): the
// ticks that start a wash after the last one closed.
TEST(Scheduler, TheLastBrowserClosingStartsOneWashOnTheNextTick) {
    const struct {
        const char* open;
        bool option;
        std::vector<int> washTicks;
    } cases[] = {
        {"1110000", true, {4}},
        {"1010", true, {2, 4}},
        // Open and closed between two ticks: no tick saw it.
        {"0000", true, {}},
        {"1100", false, {}},
        {"1111", true, {}},
    };
    for (const auto& c : cases) {
        TOptions options;
        options.AutoWashAfterBrowsersCloses = c.option;
        options.AutoWashTimeIntervalTime = {0, 10, 0};
        options.AutoWashDailyTimeTime = {17, 0, 0};
        Day day;
        day.now = 9 * kHour;
        day.scheduler.Prime(options);
        const std::string open = c.open;
        day.Ticks(options, static_cast<int>(open.size()),
                  [&](int tick) { return open[static_cast<std::size_t>(tick - 1)] == '1'; });
        std::vector<int> ticks;
        for (const auto& wash : day.washes) {
            EXPECT_EQ(wash.second, TScheduledWash::AfterLastBrowser);
            ticks.push_back(wash.first);
        }
        EXPECT_EQ(ticks, c.washTicks) << c.open;
        int opened = 0;
        for (const char ch : open)
            opened += ch == '1';
        EXPECT_EQ(day.trayAdvances, opened) << c.open;
    }
}

TEST(Scheduler, TheWashAfterTheLastBrowserRestartsBothCountdowns) {
    TOptions options;
    options.AutoWashAfterBrowsersCloses = true;
    options.AutoWashTimeInterval = true;
    options.AutoWashTimeIntervalTime = {0, 0, 3};
    options.AutoWashDailyTimeTime = {9, 0, 4};
    Day day;
    day.now = 9 * kHour;
    day.scheduler.Prime(options);
    // Tick 1: a browser; tick 2: gone, with the interval down to 1 s: the
    // browser's wash alone, then both countdowns full again.
    day.Ticks(options, 2, [](int tick) { return tick == 1; });
    ASSERT_EQ(day.washes.size(), 1u);
    EXPECT_EQ(day.washes[0].second, TScheduledWash::AfterLastBrowser);
    EXPECT_EQ(day.scheduler.IntervalRemaining(), 3 * kSecond);
    EXPECT_EQ(day.scheduler.DailyRemaining(), 2 * kSecond);
    EXPECT_FALSE(day.scheduler.BrowsersWereRunning());
    day.Ticks(options, 3);
    ASSERT_EQ(day.washes.size(), 2u);
    EXPECT_EQ(day.washes[1], std::make_pair(5, TScheduledWash::Interval));
}

// Browsers that a wash closed do not count as the last one closing.
TEST(Scheduler, BrowsersClosedByAWashStartNoWashOfTheirOwn) {
    TOptions options;
    options.AutoWashAfterBrowsersCloses = true;
    Day day;
    day.scheduler.Prime(options);
    day.Ticks(options, 1, [](int) { return true; });
    EXPECT_TRUE(day.scheduler.BrowsersWereRunning());
    day.scheduler.ClearBrowsersWereRunning();
    day.Ticks(options, 3);
    EXPECT_TRUE(day.washes.empty());
}

}  // namespace
