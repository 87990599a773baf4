#include "Availability.h"

#include <windows.h>

#include <initializer_list>

#include "Erasix.h"
#include "FolderEntries.h"
#include "FolderTree.h"
#include "ObjectPresence.h"
#include "PluginObjects.h"
#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "ShellFolders.h"
#include "WinHandle.h"

namespace Purlex {
namespace {

constexpr char kExplorer[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

bool UserKey(const std::string& path) {
    return RegistryKeyExists(HKEY_CURRENT_USER, path);
}
bool AnyUserKey(std::initializer_list<std::string> paths) {
    for (const auto& p : paths)
        if (UserKey(p)) return true;
    return false;
}
bool ExplorerKey(const std::string& below) {
    return UserKey(kExplorer + below);
}
bool AppDataFolder(const std::string& relative) {
    return ShellSubfolderExists(ftAppData, relative);
}

bool OutlookExpressPresent() {
    return OutlookExpressStoreExists() ||
           RegistryValueExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Outlook Express", "Store Root") ||
           AppDataFolder("Microsoft\\Outlook Express\\Mail\\");
}

bool ScandiskLogPresent() {
    const std::string windows = GetShellFolder(ftWindows32);
    if (windows == kNoSuchFolder || !Erasix::FolderExists(windows)) return false;
    // Only a folder on a drive letter has a drive root to hold the log.
    if (windows.size() < 2 || windows[1] != ':') return false;
    return Erasix::FileExists(windows.substr(0, 2) + "\\scandisk.log");
}

// A mask holding "*" is searched for as a part of names, its first "*" removed.
// A lone "*" stands for any name at all.
std::string NamePart(const std::string& mask) {
    if (mask == "*") return {};
    const std::size_t star = mask.find('*');
    return mask.substr(0, star) + mask.substr(star + 1);
}

bool KeyHasAnyEntry(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    return !SubkeyNames(key.get()).empty() || !ValueNames(key.get()).empty();
}

bool FolderHasAnyEntry(const std::string& folder) {
    bool any = false;
    Erasix::ForEachEntry(folder, "*", [&](const WIN32_FIND_DATAA&) {
        any = true;
        return false;  // one is enough
    });
    return any;
}

bool RegistryTargetPresent(const TSchema& s) {
    if (s.ItemMask.empty()) return RegistryKeyExists(s.RootKey, s.KeyPath);
    if (s.ItemMask.find('*') != std::string::npos) {
        const std::string part = NamePart(s.ItemMask);
        return part.empty() ? KeyHasAnyEntry(s.RootKey, s.KeyPath)
                            : RegistryHasMatchingName(s.RootKey, s.KeyPath, part);
    }
    if (RegistryValueExists(s.RootKey, s.KeyPath, s.ItemMask)) return true;
    // The mask names a subkey; the key path is written with or without its final backslash.
    std::string subkey = s.KeyPath;
    if (!subkey.empty() && subkey.back() != '\\') subkey += '\\';
    return RegistryKeyExists(s.RootKey, subkey + s.ItemMask + "\\");
}

bool FileTargetPresent(const TSchema& s) {
    const std::size_t slash = s.FilePath.rfind('\\');
    // Without a folder part the line names no folder, not the current one.
    if (slash == std::string::npos) return false;
    const std::string folder = s.FilePath.substr(0, slash + 1);
    if (s.ItemMask.empty()) return Erasix::FolderExists(folder);
    if (s.ItemMask.find('*') != std::string::npos) {
        const std::string part = NamePart(s.ItemMask);
        return part.empty() ? FolderHasAnyEntry(folder) : FolderHasFileContaining(folder, part);
    }
    return Erasix::FileExists(folder + s.ItemMask) || Erasix::FolderExists(folder + s.ItemMask + "\\");
}

}  // namespace

bool BuiltInObjectAvailable(TWashListItemType type) {
    switch (type) {
        case wlitIE_Visited_Typed_Urls:
            return UserKey("Software\\Microsoft\\Internet Explorer\\TypedURLs");
        case wlitIE_History:
            return ShellSubfolderExists(ftHistory, "");
        case wlitIE_Cache:
            return ShellSubfolderExists(ftCache, "");
        case wlitIE_Cookies:
            return ShellSubfolderExists(ftCookies, "");
        case wlitIE_Indexdotdat_Files:
            return ShellSubfolderExists(ftCache, "") || ShellSubfolderExists(ftHistory, "") ||
                   ShellSubfolderExists(ftCookies, "");
        case wlitIE_Downloaded_Program_Files:
            return ActiveXCacheFolderExists();
        case wlitIE_AutoComplete_Data:
            return ShellFileExists(ftSystem16, "pstorec.dll") || ShellFileExists(ftSystem32, "pstorec.dll") ||
                   ShellFileExists(ftWindows32, "pstorec.dll");
        case wlitIE_Download_Directory:
        case wlitIE_Save_Directory:
        case wlitWin_Clipboard:
        case wlitWin_Log_Files:
        case wlitWin_RecycleBins_Wash:
        case wlitWin_RecycleBins:
            return true;
        case wlitIE_Favorites_Order_History:
        case wlitIE_Favorites:
            return ExplorerKey("MenuOrder\\Favorites");
        case wlitOE_Mail_Boxes:
        case wlitOE_Cleanup_Log:
            return OutlookExpressPresent();
        case wlitAdvanced_Browser_History:
            return AppDataFolder("Advanced Browser\\");
        case wlitAvant_Browser_History:
            return AppDataFolder("Avant Browser\\");
        case wlitEnigma_Browser_History:
            return AppDataFolder("Enigma Browser\\");
        case wlitFirefox_Visited_Typed_Urls:
        case wlitFirefox_History:
        case wlitFirefox_Cache:
        case wlitFirefox_Cookies:
        case wlitFirefox_Downloaded_Files:
        case wlitFirefox_AutoComplete_Data:
        case wlitFirefox_Preferences:
        case wlitFirefox_Bookmarks:
            return ShellSubfolderExists(ftLocalAppData, kFirefoxProfilesFolder) ||
                   AppDataFolder(kFirefoxProfilesFolder);
        case wlitMaxthon_History:
            return RegistryValueExists(HKEY_CURRENT_USER, "Software\\Maxthon\\", "Folder");
        case wlitNetCaptor_History:
            return AppDataFolder("Stilesoft\\NetCaptor\\");
        case wlitNetscape_Visited_Typed_Urls:
        case wlitNetscape_History:
        case wlitNetscape_Cache:
        case wlitNetscape_Cookies:
        case wlitNetscape_AutoComplete_Data:
        case wlitNetscape_Preferences:
        case wlitNetscape_Bookmarks:
            return AppDataFolder(kMozillaSuiteProfilesFolder) || AppDataFolder(kNetscapeProfilesFolder);
        case wlitOpera_Visited_Typed_Urls:
        case wlitOpera_History:
        case wlitOpera_Cache:
        case wlitOpera_Cookies:
        case wlitOpera_Preferences:
        case wlitOpera_Bookmarks:
            return AppDataFolder(kOperaFolder);
        case wlitSlim_Browser_History:
            return AppDataFolder("SlimBrowser\\");
        case wlitWin_Application_Logs:
            return ShellSubfolderExists(ftWindows32, "AppLog\\");
        case wlitWin_Common_Dialog_Open_Save_History:
            return ExplorerKey("ComDlg32\\OpenSaveMRU");
        case wlitWin_Common_Dialog_Visited_History:
            return ExplorerKey("ComDlg32\\LastVisitedMRU");
        case wlitWin_Document_History:
            return ExplorerKey("RecentDocs");
        case wlitWin_Downloaded_Installations:
            return ShellSubfolderExists(ftWindows32, "Downloaded Installations\\");
        case wlitWin_Find_Computers_History:
            return ExplorerKey("FindComputerMRU") || UserKey("Software\\Microsoft\\Search Assistant\\ACMru\\5647\\");
        case wlitWin_Find_Files_History:
            return ExplorerKey("Doc Find Spec MRU") ||
                   AnyUserKey({"Software\\Microsoft\\Search Assistant\\ACMru\\5603\\",
                               "Software\\Microsoft\\Search Assistant\\ACMru\\5604\\"});
        case wlitWin_Last_Logged_On_User:
            for (const char* key : {"Network\\Logon", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"})
                if (RegistryKeyExists(HKEY_LOCAL_MACHINE, key)) return true;
            return false;
        case wlitWin_Media_Player:
            return UserKey("Software\\Microsoft\\MediaPlayer\\Player");
        case wlitWin_Network_Drive_History:
            return UserKey("Network\\Recent") || ExplorerKey("Map Network Drive MRU");
        case wlitWin_Printer_Ports_History:
            return ExplorerKey("PrnPortsMRU");
        case wlitWin_Regedit_LastKey:
            return UserKey("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit");
        case wlitWin_Registry_Streams:
            return ExplorerKey("StreamMRU");
        case wlitWin_Run_History:
            return ExplorerKey("RunMRU");
        case wlitWin_Start_Menu_Order_History:
            return ExplorerKey("MenuOrder\\Start Menu\\Menu");
        case wlitWin_Swap_File:
            return RegistryKeyExists(HKEY_LOCAL_MACHINE,
                                     "System\\CurrentControlSet\\Control\\Session Manager\\Memory Management");
        case wlitWin_Telnet_History:
            return RegistryKeyExists(HKEY_USERS, ".Default\\Software\\Microsoft\\Telnet");
        case wlitWin_Temporary_Files:
            return ShellSubfolderExists(ftWindows32, "Temp\\");
        case wlitWin_Tmp_Files:
            return ShellSubfolderExists(ftWindows32, "");
        case wlitWin_UserAssist_History:
            return ExplorerKey("UserAssist\\{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count") ||
                   ExplorerKey("UserAssist\\{75048700-EF1F-11D0-9888-006097DEACF9}\\Count");
        case wlitWin_XP_Prefetch_Folder:
            return ShellSubfolderExists(ftWindows32, "Prefetch\\");
        case wlitMS_Download_Folder:
            return RegistryValueExists(HKEY_LOCAL_MACHINE,
                                       std::string(kExplorer) + "VolumeCaches\\Active Setup Temp Folders", "Folder");
        case wlitMS_HTML_Help_History:
            return ShellFileExists(ftAppData, "Microsoft\\HTML Help\\hh.dat");
        case wlitMS_Imaging_History:
            return UserKey("Software\\Kodak\\Imaging");
        case wlitMS_Netmeeting_History:
            return UserKey("Software\\Microsoft\\Conferencing\\UI\\CallMRU") ||
                   ShellFileExists(ftProgramFiles, "NetMeeting\\calllog.dat");
        case wlitMS_Paint_History:
            return UserKey("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List");
        case wlitMS_Scandisk_Log:
            return ScandiskLogPresent();
        case wlitMS_WordPad_History:
            return UserKey("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\WordPad\\Recent File List");
        case wlitMS_Office:
        case wlitMS_Access:
        case wlitMS_Excel:
        case wlitMS_FrontPage:
        case wlitMS_InfoPath:
        case wlitMS_Photo_Editor:
        case wlitMS_PowerPoint:
        case wlitMS_Publisher:
        case wlitMS_Visio:
        case wlitMS_Word:
            return OfficeAppPresent(type);
    }
    return false;
}

bool SchemaTargetPresent(const TSchema& schema) {
    switch (schema.SchemaKind) {
        case skRegistry:
            return RegistryTargetPresent(schema);
        case skFiles:
            return FileTargetPresent(schema);
        default:
            return false;
    }
}

bool PluginObjectAvailable(const TWashListPluginItem& plugin) {
    return !plugin.SchemaLines.empty() && SchemaTargetPresent(ParseSchemaLine(plugin.SchemaLines.front()));
}

bool ObjectAvailable(const TWashListItem& item) {
    switch (item.Kind) {
        case wlkBuiltIn:
            return BuiltInObjectAvailable(item.ItemType);
        case wlkPlugin:
            return item.PluginItem && PluginObjectAvailable(*item.PluginItem);
        default:
            return true;  // user objects, and any entry of another kind
    }
}

void CheckObjectsBtnClick(TObjectsTabContext& tab) {
    if (tab.State.Washing) return;
    for (std::size_t i = 0; i < tab.Items.size(); ++i) {
        TWashListItem& item = tab.Items[i];
        const bool available = ObjectAvailable(item);
        if (!available) {
            item.Selected = false;
            tab.Tab.DisableLine(i);
        }
        SetSelected(item, item.Selected);
        if (item.Kind != wlkBuiltIn) continue;
        if (item.ItemType == wlitIE_Cookies) tab.Tab.CookiesPageShown = available;
        if (item.ItemType == wlitIE_Downloaded_Program_Files) tab.Tab.ActiveXPageShown = available;
        if (item.ItemType == wlitOE_Mail_Boxes) tab.Tab.MailBoxesPageShown = available;
    }
    if (tab.Hooks.RefreshWashList) tab.Hooks.RefreshWashList();
    if (tab.Hooks.RepaintList) tab.Hooks.RepaintList();
}

}  // namespace Purlex
