// Held while a test changes or depends on machine-wide state (shell folders,
// associations, real keys and folders), so test programs that ctest runs side
// by side take turns.
#pragma once

#include "WinHandle.h"

namespace TestSupport {

class MachineLock {
public:
    MachineLock();
    ~MachineLock();
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

private:
    Erasix::UniqueHandle mutex_;
};

}  // namespace TestSupport
