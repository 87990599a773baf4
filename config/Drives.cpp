/*
 * Reports a drive's type name and, for roots other than A:\, its free and total bytes, volume
 * label, serial number and file system. Critical-error boxes stay off while the queries run, so a
 * drive with no media makes the calls fail instead of prompting.
 */
#include "Drives.h"

#include "TextCase.h"

namespace Purlex {
namespace {

// Critical-error boxes off for its lifetime; the previous mode comes back.
class QuietErrors {
public:
    QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(previous_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    UINT previous_;
};

}  // namespace

const char* const DriveTypeNames[7] = {"Unknown", "NotExists", "Removable", "Fixed", "Remote", "CDROM", "RAMDisk"};

TDriveInfo GetDriveInfo(const std::string& root) {
    TDriveInfo info;
    if (root.empty()) return info;  // would be the current drive
    QuietErrors quiet;
    const UINT type = GetDriveTypeA(root.c_str());
    // GetDriveTypeA returns 0 to 6, each matching a table entry; any other value falls back to
    // "Unknown".
    info.typeName = type < 7 ? DriveTypeNames[type] : DriveTypeNames[0];
    // For A:\, in any case, only the type is filled and hasDetails stays false, so no space or
    // volume query touches that drive.
    if (AsciiUpper(root) == "A:\\") return info;
    info.hasDetails = true;
    ULARGE_INTEGER freeToCaller, total, totalFree;
    if (GetDiskFreeSpaceExA(root.c_str(), &freeToCaller, &total, &totalFree)) {
        info.freeBytes = freeToCaller.QuadPart;
        info.totalBytes = total.QuadPart;
    }
    char label[MAX_PATH + 1] = "", fileSystem[MAX_PATH + 1] = "";
    DWORD serial = 0, maxName = 0, flags = 0;
    if (GetVolumeInformationA(root.c_str(), label, sizeof label, &serial, &maxName, &flags, fileSystem,
                              sizeof fileSystem)) {
        info.serialNumber = serial;
        info.volumeLabel = label;
        info.fileSystem = fileSystem;
    }
    return info;
}

}  // namespace Purlex
