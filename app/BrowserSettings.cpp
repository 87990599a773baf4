/*
 * Writes fixed values into browsers' registry keys and ini files so that they close without asking
 * and keep their data on exit. Each row of BrowserRows pairs a folder under the application-data
 * folder with registry and ini values, and whether that folder exists decides if any of the row is
 * written. The kInternetExplorer values go to the registry on every call, before any folder is
 * looked at.
 */
#include "BrowserSettings.h"

#include <windows.h>

#include <vector>

#include "Erasix.h"
#include "IniFile.h"
#include "RegistryAccess.h"
#include "ShellFolders.h"

namespace Purlex {

namespace {

// One value under HKEY_CURRENT_USER; Data is held as text for both field types.
struct RegistrySetting {
    const char* Key;
    const char* FieldType;  // "ftInteger" for a DWORD, "ftString" for text
    const char* Name;
    const char* Data;
};

struct IniSetting {
    const char* File;  // relative to the application-data folder
    const char* Section;
    const char* Key;
    const char* Value;
};

// Either list may be empty; Folder ends in a backslash, like the folder it is appended to.
struct BrowserSettingsRow {
    const char* Folder;  // relative to the application-data folder
    std::vector<RegistrySetting> Registry;
    std::vector<IniSetting> Ini;
};

const RegistrySetting kInternetExplorer[] = {
    {"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache", "ftInteger", "Persistent", "1"},
    {"Software\\Microsoft\\Internet Explorer\\TabbedBrowsing", "ftInteger", "WarnOnClose", "0"},
};

// Built once, on the first call, and kept for the program's life; vectors let rows have different
// numbers of values.
const std::vector<BrowserSettingsRow>& BrowserRows() {
    static const std::vector<BrowserSettingsRow> rows = {
        {"Advanced Browser\\",
         {},
         {{"Advanced Browser\\main.ini", "Browser Settings", "AlwaysClearWhenExit", "no"},
          {"Advanced Browser\\main.ini", "Browser Settings", "CloseToTray", "no"},
          {"Advanced Browser\\main.ini", "Browser Settings", "ActionWhenExit", "2"},
          {"Advanced Browser\\main.ini", "Browser Settings", "ShowInTaskBar", "no"},
          {"Advanced Browser\\main.ini", "Browser Settings", "ConfirmCloseAll", "no"}}},
        {"Avant Browser\\",
         {},
         {{"Avant Browser\\conf.ini", "Avant Browser Settings", "AlwaysClearRecordWhenExit", "no"},
          {"Avant Browser\\conf.ini", "Avant Browser Settings", "CloseToTray", "no"},
          {"Avant Browser\\conf.ini", "Avant Browser Settings", "TaskWhenExit", "3"},
          {"Avant Browser\\conf.ini", "Avant Browser Settings", "ShowInTaskBar", "no"},
          {"Avant Browser\\conf.ini", "Avant Browser Settings", "ConfirmCloseAll", "no"}}},
        {"Enigma Browser\\",
         {{"Software\\Enigma Browser\\Enigma Browser\\Settings\\", "ftInteger", "CleanAtExit", "0"},
          {"Software\\Enigma Browser\\Enigma Browser\\Settings\\", "ftInteger", "ConfirmQuit", "0"}},
         {}},
        {"Stilesoft\\NetCaptor\\",
         {{"Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString", "CleanOnClose", "0"},
          {"Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString", "ConfirmShutdown", "0"},
          {"Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString", "MinToTray", "0"},
          {"Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString", "ConfirmCloseAll", "0"}},
         {}},
        {"Opera\\",
         {},
         {{"Opera\\Opera\\profile\\opera6.ini", "Disk Cache", "Empty On Exit", "0"},
          {"Opera\\Opera\\profile\\opera6.ini", "User Prefs", "Show Exit Dialog", "0"}}},
        {"SlimBrowser\\",
         {},
         {{"SlimBrowser\\sbrowser.ini", "Settings", "CleanAtExit", "0"},
          {"SlimBrowser\\sbrowser.ini", "Settings", "CloseToTray", "0"},
          {"SlimBrowser\\sbrowser.ini", "Settings", "ConfirmQuit", "0"}}},
    };
    return rows;
}

// WriteRegistryValue takes the data before the name, the reverse of the field order here.
void Write(const RegistrySetting& s) {
    WriteRegistryValue(HKEY_CURRENT_USER, s.Key, s.FieldType, s.Data, s.Name);
}

}  // namespace

void AdjustBrowserSettings(const std::string& appData) {
    // Written before the empty check, so these two values are set even without an application-data
    // folder.
    for (const RegistrySetting& setting : kInternetExplorer)
        Write(setting);
    // An empty folder would make the names relative to the current folder.
    if (appData.empty()) return;
    for (const BrowserSettingsRow& row : BrowserRows()) {
        // Example: appData "C:\Data\" and Folder "X\" check "C:\Data\X\"; without the trailing
        // backslash on appData, the two would run together as "C:\DataX\".
        if (!Erasix::FolderExists(appData + row.Folder)) continue;
        for (const RegistrySetting& setting : row.Registry)
            Write(setting);
        for (const IniSetting& setting : row.Ini)
            WriteIniValue(appData + setting.File, setting.Section, setting.Key, setting.Value);
    }
}

void AdjustBrowserSettings() {
    // If GetShellFolder returns an empty string, only the two registry values are written.
    AdjustBrowserSettings(GetShellFolder(ftAppData));
}

}  // namespace Purlex
