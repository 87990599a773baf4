// Every wash object's washer and presence check, for the window and the
// command line alike.
#pragma once

#include "Options.h"
#include "Washer.h"

namespace Purlex {

// `keepLists` belongs to the caller and outlives the table.
void RegisterAllWashers(WasherTable& table, const TKeepLists& keepLists);

}  // namespace Purlex
