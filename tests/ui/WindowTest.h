// What every test of the running program's window holds: the desktop (no other
// suite's windows or input meanwhile) and a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "RunningPurlex.h"
#include "WindowDriver.h"

namespace UiTest {

class PurlexWindowTest : public ::testing::Test {
protected:
    // The started program's shown window, on the page of `pageButton` once
    // its control `shown` is visible.
    static void OpenPage(RunningPurlex& purlex, int pageButton, int shown) {
        ASSERT_NE(purlex.ShownWindow(), nullptr);
        purlex.Click(pageButton);
        ASSERT_TRUE(Eventually([&] { return purlex.Visible(shown); }));
    }

    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};
    TestSupport::InstalledPurlex program_;
};

}  // namespace UiTest
