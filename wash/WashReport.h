// Shows one washed item on the progress label and, in a test run, in the test window.
#pragma once

#include <cstdint>
#include <string>

#include "WashContext.h"

namespace Purlex {

enum WashAction : std::uint8_t {
    waNone,    // a plain message
    waClear,   // "CLR ": a registry value or list entry emptied in place
    waDelete,  // "DEL ": a registry value or key removed
    waBlur,    // "BLR ": a file or folder handed to the wipe engine
};

void ReportWashAction(const WashContext& ctx, WashAction action, const std::string& text);

}  // namespace Purlex
