// The Microsoft Office objects (Office, Access, Excel, FrontPage, InfoPath,
// Photo Editor, PowerPoint, Publisher, Visio, Word): one washer that does the
// work of the object's type for every Office version key (Photo Editor: for
// every key of its own), on one set of counters.
#pragma once

#include "Washer.h"

namespace Purlex {

void RegisterOfficeWashers(WasherTable& table);

}  // namespace Purlex
