// The test run: a wash of the selected objects in which nothing changes;
// every washer reports what it would remove into the test-run results window.
#pragma once

#include "WashList.h"
#include "Washer.h"

namespace Purlex {

// The "Run Test" click. Does nothing while a wash runs or when the results
// window cannot be shown. "Log Activities" is off for the run and restored.
void RunTest(const WashRun& run, TWashItems& items, const WasherTable& washers);

}  // namespace Purlex
