// The main window as a person uses it: the real purlex.exe started in the
// sandbox's virtual desktop, its controls found by id, clicked, read back.
#include <windows.h>

#include <gtest/gtest.h>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "RunningPurlex.h"
#include "WindowDriver.h"

namespace {

using namespace Purlex::MainIds;
using TestSupport::InstalledPurlex;
using UiTest::Eventually;
using UiTest::RunningPurlex;

class MainWindow : public ::testing::Test {
protected:
    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};
    InstalledPurlex program_;
};

TEST_F(MainWindow, TwoStartsGiveOneWindowAndTheFirstComesForward) {
    RunningPurlex first(program_);
    HWND window = first.ShownWindow();
    ASSERT_NE(window, nullptr);
    first.Click(kMinimise);
    ASSERT_TRUE(Eventually([window] { return IsIconic(window) != FALSE; }));

    RunningPurlex second(program_);
    EXPECT_TRUE(second.Ended(20000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_TRUE(Eventually([window] { return !IsIconic(window) && IsWindowVisible(window); }));
    EXPECT_FALSE(first.Ended());
}

}  // namespace
