// The shutdown tasks' decisions. The end of Windows is recorded, not done:
// under Wine, ExitWindowsEx ends every process of the prefix, this test's
// among them (the program's own end query is tested on a prefix of its own).
#include "ShutdownTasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Purlex;

struct Recorder {
    bool option = true;
    bool washing = false;
    std::vector<std::string> events;
    TShutdownTasks tasks{TShutdownActions{
        .WashOnShutdown = [this] { return option; },
        .Washing = [this] { return washing; },
        .PostShutdownWash = [this] { events.push_back("post"); },
        .RunWash = [this] { events.push_back("wash"); },
        .EndWindows =
            [this](TExitWindowsKind kind) {
                events.push_back(kind == TExitWindowsKind::Logoff     ? "log off"
                                 : kind == TExitWindowsKind::PowerOff ? "power off"
                                                                      : "other");
                return true;
            },
        .WindowsEnding = [this] { events.push_back("ending"); },
        .ShutdownReason = [this](bool on) { events.push_back(on ? "reason" : "no reason"); },
    }};
};

using Events = std::vector<std::string>;

TEST(ShutdownTasks, WithTheOptionOffWindowsEndsAtOnce) {
    Recorder r;
    r.option = false;
    EXPECT_TRUE(r.tasks.QueryEnd(false));
    EXPECT_EQ(r.events, Events{"ending"});
    EXPECT_TRUE(r.tasks.LogoffRequested() && r.tasks.ShutdownRequested());
}

// The first query is refused and the wash posted; the wash ends Windows by
// the query's kind (a restart becomes a power-off); the query that follows
// is let through.
TEST(ShutdownTasks, TheFirstQueryIsRefusedAndTheWashEndsWindowsByItsKind) {
    for (const bool logoff : {false, true}) {
        Recorder r;
        EXPECT_FALSE(r.tasks.QueryEnd(logoff));
        EXPECT_EQ(r.tasks.LogoffRequested(), logoff);
        EXPECT_EQ(r.tasks.ShutdownRequested(), !logoff);
        EXPECT_EQ(r.events, Events{"post"});
        r.events.clear();
        r.tasks.WashAndShutdown(false);
        EXPECT_EQ(r.events, (Events{"reason", "wash", "no reason", "ending", logoff ? "log off" : "power off"}));
        r.events.clear();
        EXPECT_TRUE(r.tasks.QueryEnd(logoff));
        EXPECT_EQ(r.events, Events{"ending"});
    }
}

TEST(ShutdownTasks, TheButtonPowersOffEvenAfterALogoffQuery) {
    Recorder r;
    r.option = false;
    r.tasks.WashAndShutdown(true);
    EXPECT_EQ(r.events, (Events{"reason", "wash", "no reason", "ending", "power off"}));
    Recorder after;
    EXPECT_FALSE(after.tasks.QueryEnd(true));
    after.events.clear();
    after.tasks.WashAndShutdown(true);
    EXPECT_EQ(after.events.back(), "power off");
}

// During a wash the button does nothing; a refused query's wash waits for the
// running one and then runs and ends Windows.
TEST(ShutdownTasks, AQueryDuringAWashWashesAndEndsWindowsWhenItIsOver) {
    Recorder r;
    r.washing = true;
    r.tasks.WashAndShutdown(true);
    r.tasks.WashEnded();
    EXPECT_TRUE(r.events.empty());

    EXPECT_FALSE(r.tasks.QueryEnd(false));
    r.tasks.WashAndShutdown(false);
    EXPECT_EQ(r.events, Events{"post"});
    r.washing = false;
    r.tasks.WashEnded();
    EXPECT_EQ(r.events, (Events{"post", "post"}));
    r.tasks.WashAndShutdown(false);
    EXPECT_EQ(r.events.back(), "power off");
    r.events.clear();
    r.tasks.WashEnded();
    EXPECT_TRUE(r.events.empty());
}

TEST(ShutdownTasks, ExitWindowsFlagsByKind) {
    EXPECT_EQ(ExitWindowsFlags(TExitWindowsKind::Shutdown), UINT(EWX_SHUTDOWN));
    EXPECT_EQ(ExitWindowsFlags(TExitWindowsKind::PowerOff), UINT(EWX_SHUTDOWN | EWX_POWEROFF));
    EXPECT_EQ(ExitWindowsFlags(TExitWindowsKind::Reboot), UINT(EWX_REBOOT));
    EXPECT_EQ(ExitWindowsFlags(TExitWindowsKind::Logoff), UINT(EWX_LOGOFF));
}

}  // namespace
