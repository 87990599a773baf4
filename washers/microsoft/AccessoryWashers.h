// The Microsoft accessory objects: the setup download folder, HTML Help,
// Imaging, NetMeeting, Paint, ScanDisk and WordPad.
#pragma once

#include "Washer.h"

namespace Purlex {

void RegisterAccessoryWashers(WasherTable& table);

}  // namespace Purlex
