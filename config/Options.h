// The options of one Windows user and the three keep lists, their value types
// and their form in the settings file (names match without regard to case).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SettingsFile.h"

namespace Purlex {

struct TTimeOfDay {
    int Hour = 0, Minute = 0, Second = 0;
    bool operator==(const TTimeOfDay&) const = default;
};

struct TDate {
    int Year = 1899, Month = 12, Day = 30;
    bool operator==(const TDate&) const = default;
};

TDate Today();  // local date

// Modifier bits as the hot-key control reports them.
enum : std::uint8_t { kHotKeyShift = 1, kHotKeyCtrl = 2, kHotKeyAlt = 4 };

// A global hot key; virtual key 0 is "no hot key".
struct THotKey {
    std::uint8_t VirtualKey = 0;
    std::uint8_t Modifiers = 0;
    bool operator==(const THotKey&) const = default;
};

// Shortcut text: modifier names joined by "+" ("Shift", "Ctrl", "Alt"), then
// the key name, e.g. "Ctrl+F10"; a key without a name is written "#" and its
// virtual-key number. Empty for no hot key.
std::string ShortcutToText(THotKey key);
// Names without regard to case; text that does not convert gives no hot key.
THotKey ShortcutFromText(const std::string& text);

// Times in the user's long time format, dates in the user's short date format.
std::string TimeToText(const TTimeOfDay& time);
bool TimeFromText(const std::string& text, TTimeOfDay& time);
std::string DateToText(const TDate& date);
bool DateFromText(const std::string& text, TDate& date);

inline constexpr int kDefaultLngID = 44;  // English, until the regional settings say otherwise
inline constexpr int kWashLevelCount = 8;
inline constexpr int kDefaultWashBlurMode = 5;

// The options section's keys in the order they are written (the selections of
// the wash objects are kept in the wash list, not here).
struct TOptions {
    int LngID = kDefaultLngID;
    int WashBlurMode = kDefaultWashBlurMode;  // wash level 0 to 7
    bool CloseBrowsersDuringWash = true;
    bool AutoWashAfterBrowsersCloses = true;
    bool StayInTrayDuringWash = false;
    bool HideInTrayAtStartup = false;
    bool IEPurlexButton = true;
    bool AutoCheckForUpdates = true;
    // A tray message says what an unattended wash removed while the window was hidden.
    bool TrayMessageAfterWash = true;
    bool AutoWashTimeInterval = false;
    TTimeOfDay AutoWashTimeIntervalTime{0, 10, 0};
    bool AutoWashDailyTime = false;
    TTimeOfDay AutoWashDailyTimeTime{17, 0, 0};
    bool AutoWashDate = false;
    TDate AutoWashDateDate = Today();  // stored empty while AutoWashDate is off
    bool LogActivities = false;
    bool WashOnWindowsShutdown = false;
    bool CloseAllBrowserWindows = true;                          // hot key 1 active
    THotKey CloseAllBrowserWindowsHotKey{0x79, kHotKeyCtrl};     // Ctrl+F10
    bool HideShowAllBrowserWindows = true;                       // hot key 2 active
    THotKey HideShowAllBrowserWindowsHotKey{0x7A, kHotKeyCtrl};  // Ctrl+F11
    bool StealthMode = true;                                     // hot key 3 active
    THotKey StealthModeHotKey{0x7B, kHotKeyCtrl};                // Ctrl+F12

    // Shown with the options but not stored: the first two mirror the
    // program's shortcuts on disk, the third is cleared at every load.
    bool ShowProgramShortcutOnDesktop = false;
    bool AutorunProgramAtWindowsStartup = false;
    bool WashAndShutdownWindows = false;
};

// "Default Options": the seven check boxes it sets, nothing else.
void ApplyDefaultOptions(TOptions& options);

struct TKeepLists {
    std::vector<std::string> AcceptedCookies;
    std::vector<std::string> AcceptedActiveX;
    std::vector<std::string> MailBoxesToWash;
};

// In increasing order, each n from 1 to `limit` for which `names` holds the
// decimal n (as written by std::to_string) right after `prefix`, the prefix
// compared without case. Bounds the counts read from the file: a wild count
// costs nothing past what is stored.
std::vector<int> NumberedNames(const std::vector<std::string>& names, const std::string& prefix, int limit);

inline constexpr char kDefaultUserName[] = "Default User";

// The logon name of the user running this process; "Default User" when it
// cannot be had or is empty.
std::string ReadCurrentUserName();
// The program folder (with its trailing backslash) followed by "purlex.ini".
std::string SettingsFilePath(const std::string& programFolder);

std::string OptionsSection(const std::string& userName);    // user + ".Options"
std::string CookiesSection(const std::string& userName);    // user + ".Cookies"
std::string ActiveXSection(const std::string& userName);    // user + ".ActiveX"
std::string MailBoxesSection(const std::string& userName);  // user + ".MailBoxes"

// Every options key from "WashBlurMode" to "StealthModeHotKey" ("LngID" and the
// selections are read and written by the settings load and save). A wash level
// outside 0 to 7 reads as the default.
void ReadOptions(const TSettingsFile& file, const std::string& section, TOptions& options);
void WriteOptions(TSettingsFile& file, const std::string& section, const TOptions& options);

// A list section: "Count", then the keys "1" to Count, an empty entry kept.
std::vector<std::string> ReadList(const TSettingsFile& file, const std::string& section);
// Erases the section and writes it anew.
void WriteList(TSettingsFile& file, const std::string& section, const std::vector<std::string>& list);

void ReadKeepLists(const TSettingsFile& file, const std::string& userName, TKeepLists& lists);
void WriteKeepLists(TSettingsFile& file, const std::string& userName, const TKeepLists& lists);

}  // namespace Purlex
