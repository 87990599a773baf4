#include "AccessoryWashers.h"

#include <algorithm>
#include <utility>

#include "DriveRoots.h"
#include "Erasix.h"
#include "RegistryLists.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "WalkSteps.h"

namespace Purlex {

namespace {

const std::string kApplets = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\";
// Query value, enumerate subkeys and standard read.
constexpr REGSAM kReadAccess = 0x20009;
static_assert(kReadAccess == (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | STANDARD_RIGHTS_READ));

// A file that is overwritten and cut to length 0 under its own name.
FolderWalk ClearedFile(const char* name) {
    return {.Mask = name, .DeleteFiles = false};
}

// The folder of Windows setup's temporary downloads with a trailing backslash,
// or empty. Only what precedes a "|" counts; a drive root, a relative path,
// a link and the Windows folders themselves never stand for it.
std::string SetupDownloadFolder() {
    Erasix::RegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\"
                      "Active Setup Temp Folders",
                      0, kReadAccess, key.put()) != ERROR_SUCCESS)
        return {};
    TRegistryValue value;
    if (!ReadRegistryValueData(key.get(), "Folder", value)) return {};
    key.reset();
    std::string folder = ValueString(value);
    folder.erase(std::min(folder.find('|'), folder.size()));
    if (!IsFullPath(folder)) return {};
    // "C:\." or "C:\Temp\.." would name the root by another spelling.
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return {};
    folder.assign(full, length);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (folder.size() <= 3 || !Erasix::FolderExists(folder) || Erasix::IsReparsePoint(folder) || !IsSafeFolder(folder))
        return {};
    return folder + "\\";
}

bool WashDownloadFolder(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Download Folder");
    const std::string folder = SetupDownloadFolder();
    if (!folder.empty()) frame.Folder(folder, {.Recurse = true});
    return true;
}

bool WashHtmlHelpHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS HTML Help History");
    frame.Folder(GetShellFolder(ftAppData) + "Microsoft\\HTML Help\\", ClearedFile("hh.dat"));
    return true;
}

bool WashNetmeetingHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Netmeeting History");
    frame.RegistryKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Conferencing\\UI\\CallMRU\\", {});
    if (frame.GoOn()) frame.Folder(GetShellFolder(ftProgramFiles) + "NetMeeting\\", ClearedFile("calllog.dat"));
    return true;
}

bool WashScandiskLog(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Scandisk Log");
    const std::string root = WindowsDriveRoot();
    if (!root.empty()) frame.Folder(root, ClearedFile("scandisk.log"));
    return true;
}

// The numbered list "File1", "File2" ... of one HKCU key.
Washer RecentFilesWasher(std::string logName, std::string key) {
    return [logName = std::move(logName), key = std::move(key)](const WasherCall& call) {
        WasherFrame frame(call, logName);
        WashNumberedList(frame.Context(), HKEY_CURRENT_USER, key, "File", 1, frame.Tally());
        return true;
    };
}

}  // namespace

void RegisterAccessoryWashers(WasherTable& table) {
    table.Register(wlitMS_Download_Folder, WashDownloadFolder);
    table.Register(wlitMS_HTML_Help_History, WashHtmlHelpHistory);
    table.Register(wlitMS_Imaging_History,
                   RecentFilesWasher(" Washing: MS Imaging History", "Software\\Kodak\\Imaging\\Recent File List"));
    table.Register(wlitMS_Netmeeting_History, WashNetmeetingHistory);
    table.Register(wlitMS_Paint_History,
                   RecentFilesWasher(" Washing: MS Paint History", kApplets + "Paint\\Recent File List"));
    table.Register(wlitMS_Scandisk_Log, WashScandiskLog);
    table.Register(wlitMS_WordPad_History,
                   RecentFilesWasher(" Washing: MS WordPad History", kApplets + "WordPad\\Recent File List"));
}

}  // namespace Purlex
