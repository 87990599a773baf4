// The wash flags that the driver, the washers and the walkers share.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Erasix.h"

namespace Purlex {

struct WashState {
    bool Washing = false;
    bool StopRequested = false;
    // Walkers go on only while this holds; Cancel in a prompt or the stop button clears it.
    bool WashContinue = true;
    bool TestRun = false;
    // The wash level's method and intensity, set by the driver for the run;
    // each walk hands them to the engine with its own choice of deleting.
    Erasix::TWipeSettings Wipe{.Method = 1, .Intensity = 1, .Deletes = true};
    std::int32_t TestEntriesTotal = 0;
    std::uint32_t TestBytesTotal = 0;
    // What the last wash removed, for the tray's message after an unattended one.
    std::int32_t WashEntriesTotal = 0;
    std::uint32_t WashBytesTotal = 0;
    FILETIME LastWashTime{};  // UTC; zero until the first wash
};

}  // namespace Purlex
