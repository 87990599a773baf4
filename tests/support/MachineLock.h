// Named locks of the test programs that ctest runs side by side.
#pragma once

#include "WinHandle.h"

namespace TestSupport {

// Held for its lifetime; an abandoned lock (a crashed test) is taken all the same.
class TestLock {
public:
    explicit TestLock(const char* name);
    ~TestLock();
    TestLock(const TestLock&) = delete;
    TestLock& operator=(const TestLock&) = delete;

private:
    Erasix::UniqueHandle mutex_;
};

// Held while a test changes or depends on machine-wide state (shell folders,
// associations, real keys and folders).
class MachineLock : public TestLock {
public:
    MachineLock() : TestLock("PurlexConfigTestMachineValues") {}
};

}  // namespace TestSupport
