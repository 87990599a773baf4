// The Microsoft Office objects (Office, Access, Excel, FrontPage, InfoPath,
// Photo Editor, PowerPoint, Publisher, Visio, Word): each does its work for
// every Office version key (Photo Editor: for every key of its own), on one
// set of counters, and is present when one of its keys exists for a version.
#pragma once

#include <string>
#include <vector>

#include "Washer.h"

namespace Purlex {

// The names of the subkeys of HKCU "Software\Microsoft\Office" (one per Office
// version), in registry order; empty when the key does not open.
std::vector<std::string> OfficeVersions();

void RegisterOfficeWashers(WasherTable& table);

}  // namespace Purlex
