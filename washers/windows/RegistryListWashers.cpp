#include "RegistryListWashers.h"

#include <utility>
#include <vector>

#include "RegistryAccess.h"
#include "RegistryLists.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
const std::string kOpenSaveMru = kExplorer + "ComDlg32\\OpenSaveMRU";
const std::string kSearchAssistant = "Software\\Microsoft\\Search Assistant\\ACMru\\";
const std::string kUserAssist = kExplorer + "UserAssist\\";
const std::string kRecentDocs = kExplorer + "RecentDocs";
const std::string kMediaPlayer = "Software\\Microsoft\\MediaPlayer\\Player";
constexpr char kLogon9x[] = "Network\\Logon";
constexpr char kWinlogon[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr char kSystemPolicies[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char kLastUserText[] = "Windows Last Logged On User";

// Every value deleted, subkeys walked too; no key is ever deleted here.
constexpr KeyWalk kAllValues{.Recurse = true};
constexpr KeyWalk kTopValues{};

struct KeyStep {
    HKEY Root;
    std::string Path;
    KeyWalk Walk;
};

// Each further walk runs only while the wash goes on.
void WalkKeys(WasherFrame& frame, const std::vector<KeyStep>& steps) {
    for (const auto& step : steps)
        if (frame.GoOn()) frame.RegistryKey(step.Root, step.Path, step.Walk);
}

// One of the keys exists (written with or without a final backslash).
bool AnyKeyExists(const std::vector<KeyStep>& steps) {
    for (const auto& step : steps) {
        std::string path = step.Path;
        if (!path.empty() && path.back() == '\\') path.pop_back();
        if (RegistryKeyExists(step.Root, path)) return true;
    }
    return false;
}

// An object made of registry walks, present when one of its keys is.
void RegisterKeys(WasherTable& table, TWashListItemType type, std::string logName, std::vector<KeyStep> steps) {
    table.Register(
        type,
        [logName = std::move(logName), steps](const WasherCall& call) {
            WasherFrame frame(call, logName);
            WalkKeys(frame, steps);
            return true;
        },
        [steps] { return AnyKeyExists(steps); });
}

// An MRU list of HKCU, then (while the wash goes on) HKCU walks; present
// when one of those keys is.
void RegisterMru(WasherTable& table, TWashListItemType type, std::string logName, std::string key, TListDetail detail,
                 std::vector<KeyStep> then = {}) {
    table.Register(
        type,
        [logName = std::move(logName), key, detail, then](const WasherCall& call) {
            WasherFrame frame(call, logName);
            WashMruList(frame.Context(), HKEY_CURRENT_USER, key, detail, frame.Tally());
            WalkKeys(frame, then);
            return true;
        },
        [key, then] { return RegistryKeyExists(HKEY_CURRENT_USER, key) || AnyKeyExists(then); });
}

bool WashOpenSaveHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Common Dialog Open Save History");
    for (const auto& name : ListSubkeys(HKEY_CURRENT_USER, kOpenSaveMru)) {
        if (!frame.GoOn()) break;
        WashMruList(frame.Context(), HKEY_CURRENT_USER, kOpenSaveMru + "\\" + name, ldText, frame.Tally());
    }
    return true;
}

bool WashDocumentHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Document History");
    WashMruList(frame.Context(), HKEY_CURRENT_USER, kRecentDocs, ldSize, frame.Tally());
    if (frame.GoOn()) frame.Folder(GetShellFolder(ftRecent), {.Exclusions = "desktop.ini\r\n", .Recurse = true});
    return true;
}

bool WashMediaPlayerHistory(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Media Player History");
    WashNumberedList(frame.Context(), HKEY_CURRENT_USER, kMediaPlayer + "\\RecentFileList", "File", 0, frame.Tally());
    WashNumberedList(frame.Context(), HKEY_CURRENT_USER, kMediaPlayer + "\\RecentURLList", "Url", 0, frame.Tally());
    const std::string local = GetShellFolder(ftLocalAppData);
    const std::pair<std::string, const char*> files[] = {
        {local, "DCBC2A71-70D8-4DAN-EHR8-E0D61DEA3FDF.ini"},
        {GetShellFolder(ftCommonAppData) + "Microsoft\\Media Index\\", "*.db"},
        {local + "Microsoft\\Media Player\\", "*.wmdb"},
    };
    for (const auto& [folder, mask] : files)
        if (frame.GoOn()) frame.Folder(folder, {.Mask = mask});
    return true;
}

bool IsNtFamily() {
    return GetVersion() < 0x80000000u;
}

}  // namespace

bool WashLastLoggedOnUser(const WasherCall& call, bool ntFamily) {
    WasherFrame frame(call, " Washing: Windows Last Logged On User");
    const WashContext& ctx = frame.Context();
    const char* const logonKey = ntFamily ? kWinlogon : kLogon9x;
    const char* const userValue = ntFamily ? "DefaultUserName" : "Username";
    if (const Erasix::RegKey key = OpenWalkKey(HKEY_LOCAL_MACHINE, logonKey)) {
        TRegistryValue stored;
        ReadRegistryValueData(key.get(), userValue, stored);
        const std::string user = ValueString(stored);
        bool cleared = frame.TestRun();
        if (cleared) {
            ReportWashAction(
                ctx, waClear,
                std::string(kLastUserText) + " \"" + user + "\" " + SizeToText(ClampToUInt32(user.size())));
        } else {
            ReportWashAction(ctx, waClear, kLastUserText);
            cleared =
                RegSetValueExA(key.get(), userValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1) == ERROR_SUCCESS;
        }
        if (cleared) CountItem(ctx, frame.Tally(), user.size());
    }
    if (!ntFamily) return true;
    if (const Erasix::RegKey key = OpenWalkKey(HKEY_LOCAL_MACHINE, kSystemPolicies)) {
        ReportWashAction(ctx, waClear, kLastUserText);
        const DWORD hide = 1;
        if (frame.TestRun() || RegSetValueExA(key.get(), "DontDisplayLastUserName", 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>(&hide), sizeof hide) == ERROR_SUCCESS)
            CountItem(ctx, frame.Tally(), sizeof hide);
    }
    return true;
}

void RegisterRegistryListWashers(WasherTable& table) {
    const HKEY user = HKEY_CURRENT_USER;
    const auto userKey = [](const std::string& path) {
        return [path] { return RegistryKeyExists(HKEY_CURRENT_USER, path); };
    };
    table.Register(wlitWin_Common_Dialog_Open_Save_History, WashOpenSaveHistory, userKey(kOpenSaveMru));
    RegisterMru(table, wlitWin_Common_Dialog_Visited_History, " Washing: Windows Common Dialog Visited History",
                kExplorer + "ComDlg32\\LastVisitedMRU", ldSize);
    table.Register(wlitWin_Document_History, WashDocumentHistory, userKey(kRecentDocs));
    RegisterMru(table, wlitWin_Find_Computers_History, " Washing: Windows Find Computers History",
                kExplorer + "FindComputerMRU", ldText, {{user, kSearchAssistant + "5647\\", kAllValues}});
    RegisterMru(table, wlitWin_Find_Files_History, " Washing: Windows Find Files History",
                kExplorer + "Doc Find Spec MRU", ldText,
                {{user, kSearchAssistant + "5603\\", kAllValues}, {user, kSearchAssistant + "5604\\", kAllValues}});
    table.Register(
        wlitWin_Last_Logged_On_User, [](const WasherCall& call) { return WashLastLoggedOnUser(call, IsNtFamily()); },
        [] {
            for (const char* key : {kLogon9x, kWinlogon, kSystemPolicies})
                if (RegistryKeyExists(HKEY_LOCAL_MACHINE, key)) return true;
            return false;
        });
    table.Register(wlitWin_Media_Player, WashMediaPlayerHistory, userKey(kMediaPlayer));
    RegisterKeys(table, wlitWin_Network_Drive_History, " Washing: Windows Network Drive History",
                 {{user, "Network\\Recent\\", kAllValues}, {user, kExplorer + "Map Network Drive MRU\\", kAllValues}});
    RegisterMru(table, wlitWin_Printer_Ports_History, " Washing: Windows Printer Ports History",
                kExplorer + "PrnPortsMRU", ldSize);
    RegisterKeys(table, wlitWin_Regedit_LastKey, " Washing: Windows Regedit Last Key",
                 {{user,
                   "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit\\",
                   {.Mask = "LastKey", .DeleteValues = false}}});
    RegisterKeys(table, wlitWin_Registry_Streams, " Washing: Windows Registry Streams",
                 {{user, kExplorer + "StreamMRU\\", kAllValues}});
    RegisterMru(table, wlitWin_Run_History, " Washing: Windows Run History", kExplorer + "RunMRU", ldText);
    RegisterKeys(table, wlitWin_Start_Menu_Order_History, " Washing: Windows Start Menu Order History",
                 {{user, kExplorer + "MenuOrder\\Start Menu\\Menu\\", {.Mask = "Order", .DeleteValues = false}}});
    RegisterKeys(table, wlitWin_Telnet_History, " Washing: Windows Telnet History",
                 {{HKEY_USERS, ".Default\\Software\\Microsoft\\Telnet\\", kTopValues}});
    RegisterKeys(table, wlitWin_UserAssist_History, " Washing: Windows User Assist History",
                 {{user, kUserAssist + "{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count\\", kTopValues},
                  {user, kUserAssist + "{75048700-EF1F-11D0-9888-006097DEACF9}\\Count\\", kTopValues}});
}

}  // namespace Purlex
