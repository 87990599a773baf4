// The Windows objects that are files in known folders of the Windows
// directory: Application Logs, Downloaded Installations, Log Files, Temporary
// Files, Tmp Files and XP Prefetch Folder.
#pragma once

#include "Washer.h"

namespace Purlex {

void RegisterWindowsFolderWashers(WasherTable& table);

}  // namespace Purlex
