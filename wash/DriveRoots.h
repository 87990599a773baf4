// Drive roots that washers work on ("C:\", with a trailing backslash).
#pragma once

#include <string>
#include <vector>

namespace Purlex {

// The logical drives whose type is fixed disk, in letter order. Floppy, CD,
// network and RAM drives are never among them.
std::vector<std::string> FixedDriveRoots();

// The root of the drive that holds the Windows directory; empty when the
// Windows directory is not on a lettered drive.
std::string WindowsDriveRoot();

}  // namespace Purlex
