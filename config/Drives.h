// What the shredder page shows about a drive.
#pragma once

#include <windows.h>

#include <string>

namespace Purlex {

// By the system's drive type code 0 to 6: "Unknown", "NotExists", "Removable",
// "Fixed", "Remote", "CDROM", "RAMDisk".
extern const char* const DriveTypeNames[7];

struct TDriveInfo {
    std::string typeName;
    bool hasDetails = false;  // false for the floppy drive A:, which is never touched beyond its type
    unsigned long long freeBytes = 0;
    unsigned long long totalBytes = 0;
    DWORD serialNumber = 0;
    std::string volumeLabel;
    std::string fileSystem;
};

// `root` such as "C:\". The system's error boxes (no disk in the drive ...) are
// kept off while the drive is examined. Sizes and volume data stay empty when
// they cannot be read.
TDriveInfo GetDriveInfo(const std::string& root);

}  // namespace Purlex
