// Serialises the tests that use the shared desktop or the sandbox's browser
// folders: ctest runs test processes side by side, and a scan of the top-level
// windows (or a wash of a profile folder) would see another test's objects.
#pragma once

#include <windows.h>

namespace AppTest {

class DesktopLock {
public:
    DesktopLock() : mutex_(CreateMutexA(nullptr, FALSE, "PurlexBrowserTestsDesktop")) {
        // An abandoned mutex (a crashed test) is ours all the same.
        if (mutex_) WaitForSingleObject(mutex_, INFINITE);
    }
    ~DesktopLock() {
        if (!mutex_) return;
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    DesktopLock(const DesktopLock&) = delete;
    DesktopLock& operator=(const DesktopLock&) = delete;

private:
    HANDLE mutex_;
};

}  // namespace AppTest
