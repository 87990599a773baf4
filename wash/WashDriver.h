// The wash run driver: runs the washers of the selected entries of the wash
// list in list order and keeps the wash status view up to date.
#pragma once

#include "WashList.h"
#include "Washer.h"

namespace Purlex {

// The wash button's click: a wash when none runs, else a stop request (the
// running walker stops at its next entry, the remaining entries are skipped).
// Used by the button, the timer, the shutdown tasks and the test run.
void RunWash(const WashRun& run, TWashItems& items, const WasherTable& washers);

// The run's window, or a stand-in that does nothing when it has none.
WashWindow& WindowOf(const WashRun& run);

// The stop request alone.
void RequestStop(WashState& state);

}  // namespace Purlex
