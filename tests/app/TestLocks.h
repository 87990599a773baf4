// Locks of the test programs that ctest runs side by side: a scan of the
// top-level windows would see another test's windows, and the sandbox's
// machine state (registry, user folders) is shared by every test program.
#pragma once

#include <windows.h>

namespace AppTest {

// Windows of browser classes on the desktop.
inline constexpr char kDesktopLock[] = "PurlexBrowserTestsDesktop";
// The sandbox's registry and user folders; the same lock as the other test
// programs that change them.
inline constexpr char kMachineLock[] = "PurlexConfigTestMachineValues";

class TestLock {
public:
    explicit TestLock(const char* name) : mutex_(CreateMutexA(nullptr, FALSE, name)) {
        // An abandoned mutex (a crashed test) is ours all the same.
        if (mutex_) WaitForSingleObject(mutex_, INFINITE);
    }
    ~TestLock() {
        if (!mutex_) return;
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    TestLock(const TestLock&) = delete;
    TestLock& operator=(const TestLock&) = delete;

private:
    HANDLE mutex_;
};

}  // namespace AppTest
