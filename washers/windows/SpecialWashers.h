// The Windows objects that need more than a folder walk or a registry list:
// the clipboard, the recycle bins (emptied through the shell, or their files
// wiped first) and the swap file, which Windows clears at its shutdown.
#pragma once

#include "Washer.h"

namespace Purlex {

void RegisterSpecialWashers(WasherTable& table);

}  // namespace Purlex
