// Registration of the Internet washers in the wash driver's table.
#pragma once

#include "Options.h"
#include "Washer.h"

namespace Purlex {

// `keepLists` belongs to the main window and outlives the table: the washers
// read the lists as they are when they run.
void RegisterInternetWashers(WasherTable& table, const TKeepLists& keepLists);

}  // namespace Purlex
