// The Firefox and Netscape objects: whole profile files cleared or deleted in
// every profile found.
#pragma once

#include "Washer.h"

namespace Purlex {

// Serves the eight Firefox objects (call.Item.ItemType tells which). Besides
// the files of old versions, "Firefox Cookies" deletes today's cookie
// database with its companions and "Firefox Cache" empties the "cache2"
// folder of each local profile. Refused (false) while firefox.exe runs.
bool WashFirefox(const WasherCall& call);
// Serves the seven Netscape objects, in the Mozilla-suite and the Netscape
// browser profile trees.
bool WashNetscape(const WasherCall& call);

void RegisterMozillaWashers(WasherTable& table);

}  // namespace Purlex
