#include "AccessoryWashers.h"

#include <algorithm>
#include <utility>

#include "DriveRoots.h"
#include "Erasix.h"
#include "ObjectPresence.h"
#include "RegistryAccess.h"
#include "RegistryLists.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "WalkSteps.h"

namespace Purlex {

namespace {

const std::string kApplets = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\";
const std::string kKodakImaging = "Software\\Kodak\\Imaging";
constexpr char kSetupTempFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Active Setup Temp Folders";
constexpr char kHtmlHelpFolder[] = "Microsoft\\HTML Help\\";  // ftAppData
constexpr char kHtmlHelpFile[] = "hh.dat";
constexpr char kCallMru[] = "Software\\Microsoft\\Conferencing\\UI\\CallMRU";
constexpr char kNetMeetingFolder[] = "NetMeeting\\";  // ftProgramFiles
constexpr char kCallLog[] = "calllog.dat";
constexpr char kScandiskLog[] = "scandisk.log";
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
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSetupTempFolders, 0, kReadAccess, key.put()) != ERROR_SUCCESS) return {};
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
    frame.Folder(GetShellFolder(ftAppData) + kHtmlHelpFolder, ClearedFile(kHtmlHelpFile));
    return true;
}

bool WashNetmeetingHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Netmeeting History");
    frame.RegistryKey(HKEY_CURRENT_USER, std::string(kCallMru) + "\\", {});
    if (frame.GoOn()) frame.Folder(GetShellFolder(ftProgramFiles) + kNetMeetingFolder, ClearedFile(kCallLog));
    return true;
}

bool WashScandiskLog(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Scandisk Log");
    const std::string root = WindowsDriveRoot();
    if (!root.empty()) frame.Folder(root, ClearedFile(kScandiskLog));
    return true;
}

bool ScandiskLogPresent() {
    const std::string windows = GetShellFolder(ftWindows32);
    if (windows == kNoSuchFolder || !Erasix::FolderExists(windows)) return false;
    // Only a folder on a drive letter has a drive root to hold the log.
    if (windows.size() < 2 || windows[1] != ':') return false;
    return Erasix::FileExists(windows.substr(0, 2) + "\\" + kScandiskLog);
}

// An object that is the numbered list "File1", "File2" ... of one HKCU key,
// present when the program's key (by default the list's) is.
void RegisterRecentFiles(WasherTable& table, TWashListItemType type, std::string logName, const std::string& key,
                         const std::string& programKey = {}) {
    table.Register(
        type,
        [logName = std::move(logName), key](const WasherCall& call) {
            WasherFrame frame(call, logName);
            WashNumberedList(frame.Context(), HKEY_CURRENT_USER, key, "File", 1, frame.Tally());
            return true;
        },
        [present = programKey.empty() ? key : programKey] { return RegistryKeyExists(HKEY_CURRENT_USER, present); });
}

}  // namespace

void RegisterAccessoryWashers(WasherTable& table) {
    table.Register(wlitMS_Download_Folder, WashDownloadFolder,
                   [] { return RegistryValueExists(HKEY_LOCAL_MACHINE, kSetupTempFolders, "Folder"); });
    table.Register(wlitMS_HTML_Help_History, WashHtmlHelpHistory,
                   [] { return ShellFileExists(ftAppData, std::string(kHtmlHelpFolder) + kHtmlHelpFile); });
    RegisterRecentFiles(table, wlitMS_Imaging_History, " Washing: MS Imaging History",
                        kKodakImaging + "\\Recent File List", kKodakImaging);
    table.Register(wlitMS_Netmeeting_History, WashNetmeetingHistory, [] {
        return RegistryKeyExists(HKEY_CURRENT_USER, kCallMru) ||
               ShellFileExists(ftProgramFiles, std::string(kNetMeetingFolder) + kCallLog);
    });
    RegisterRecentFiles(table, wlitMS_Paint_History, " Washing: MS Paint History",
                        kApplets + "Paint\\Recent File List");
    table.Register(wlitMS_Scandisk_Log, WashScandiskLog, ScandiskLogPresent);
    RegisterRecentFiles(table, wlitMS_WordPad_History, " Washing: MS WordPad History",
                        kApplets + "WordPad\\Recent File List");
}

}  // namespace Purlex
