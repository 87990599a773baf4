// IE Downloaded Program Files: removes the downloaded ActiveX components that
// the user has not accepted, and whatever else lies in the ActiveX cache
// folders, which no component accounts for and may be spyware.
#pragma once

#include <string>
#include <vector>

#include "Options.h"
#include "Washer.h"

namespace Purlex {

// Closes the browsers first (not in a test run); refuses to run, with an error
// line in the log, while one stays open. Then uninstalls and deletes the INF
// files of the cache folders, unregisters and deletes the server of every
// component registered with an INF file and removes its keys, and, outside a
// test run, washes every cache entry. Paths that occur anywhere in the keep
// list's text (any letter case) are kept.
bool WashIEDownloadedProgramFiles(const WasherCall& call, const std::vector<std::string>& keepList);

void RegisterActiveXWashers(WasherTable& table, const TKeepLists& keepLists);

}  // namespace Purlex
