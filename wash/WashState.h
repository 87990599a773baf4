// The wash flags that the driver, the washers and the walkers share.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Purlex {

struct WashState {
    bool Washing = false;
    bool StopRequested = false;
    // Walkers go on only while this holds; Cancel in a prompt or the stop button clears it.
    bool WashContinue = true;
    bool TestRun = false;
    std::int32_t TestEntriesTotal = 0;
    std::uint32_t TestBytesTotal = 0;
    FILETIME LastWashTime{};  // UTC; zero until the first wash
};

}  // namespace Purlex
