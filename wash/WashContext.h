// What the walkers need from their caller: where to show things and the wash
// flags (WashContext), and what one object's walks share (WashTally).
#pragma once

#include <cstdint>
#include <string>

#include "TestRunGone.h"
#include "WashHost.h"
#include "WashState.h"

namespace Purlex {

struct WashContext {
    WashHost& Host;
    WashState& State;
};

// Owned by the washer of one object and handed to every walk it makes.
struct WashTally {
    std::int32_t Count = 0;   // items removed or cleared
    std::uint32_t Bytes = 0;  // their size
    bool Prompt = false;      // ask before each deletion; All turns it off for the object
    int Row = kNoRow;         // the object's row of the wash status view
    // What a test run counted as removed (see TestRunGone.h).
    TestRunGone GoneInTestRun;
};

}  // namespace Purlex
