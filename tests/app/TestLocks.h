// Locks of the window tests: a scan of the top-level windows would see
// another test's windows, and the sandbox's machine state (registry, user
// folders) is shared by every test program.
#pragma once

#include "MachineLock.h"
#include "WindowDriver.h"

namespace AppTest {

using TestSupport::MachineLock;
using TestSupport::TestLock;

// Windows of browser classes on the desktop.
using TestSupport::kDesktopLock;

}  // namespace AppTest
