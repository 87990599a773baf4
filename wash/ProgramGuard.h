// Objects whose program must not run while they are washed: a browser holds
// its profile's files open and writes them back, so washing under it would
// remove half of what the object names, or nothing, or damage its files.
#pragma once

#include <string>

#include "Washer.h"

namespace Purlex {

// When a program file named `programFile` runs (see ProgramIsRunning), the
// object is refused with the log lines of the mail objects refused while the
// mail program is open:
//     hh:mm:ss<logName>
//     hh:mm:ss <program> is active, Washing <object> aborted
//     hh:mm:ss<logName> Complete {0/0 Kb}
// (`logName` is the frame's " Washing: ..." heading); the progress label and
// the test window show the middle line. True when refused: the washer then
// washes nothing. An empty `programFile` never refuses.
bool RefusedWhileRunning(WasherFrame& frame, const std::string& programFile, const std::string& logName,
                         const std::string& objectName);

}  // namespace Purlex
