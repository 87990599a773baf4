// The washers of the objects the user defines (a folder and a list of file
// masks) and of the objects of the plug-in file (registry and folder steps).
#pragma once

#include "Washer.h"

namespace Purlex {

// A user object: each mask of its file list ("description^mask|..."), in
// order, on its folder. A drive root is never walked into its subfolders.
bool WashUserObject(const WasherCall& call);

// A plug-in object: its schema lines S1, S2, ... in order (S0 is the presence
// test, not a step).
bool WashPluginObject(const WasherCall& call);

void RegisterUserObjectWashers(WasherTable& table);

}  // namespace Purlex
