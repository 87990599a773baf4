// The Firefox and Netscape objects: whole profile files cleared or deleted in
// every profile found.
#pragma once

#include "Washer.h"

namespace Purlex {

// Serves the eight Firefox objects (call.Item.ItemType tells which).
bool WashFirefox(const WasherCall& call);
// Serves the seven Netscape objects, in the Mozilla-suite and the Netscape
// browser profile trees.
bool WashNetscape(const WasherCall& call);

void RegisterMozillaWashers(WasherTable& table);

}  // namespace Purlex
