/*
 * Converts one user's options and keep lists to and from the settings file. Hot keys become names
 * such as "Ctrl+F10", times and dates pass through the variant time and the user's formats, and
 * lists become numbered keys. Times, dates and the wash level fall back to the values of a freshly
 * built TOptions when missing or unreadable. A hot key falls back only when its key is missing.
 * Section names are built from the user name, so the same name must be used for reading and
 * writing.
 */
#include "Options.h"

#include <windows.h>
#include <commctrl.h>
#include <oleauto.h>

#include <algorithm>
#include <climits>

#include "DateText.h"
#include "ProgramIdentity.h"
#include "TextCase.h"

namespace Purlex {
namespace {

// The hot-key control hands its modifiers over as they are kept here.
static_assert(kHotKeyShift == HOTKEYF_SHIFT && kHotKeyCtrl == HOTKEYF_CONTROL && kHotKeyAlt == HOTKEYF_ALT);

// ---- hot keys ----

struct KeyName {
    std::uint8_t key;
    const char* name;
};

// Names of the keys that are neither letters, digits nor F1 to F24. Fixed, not
// taken from the keyboard layout, so a file reads the same on every machine.
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},      {VK_TAB, "Tab"},       {VK_RETURN, "Enter"},   {VK_PAUSE, "Pause"},
    {VK_ESCAPE, "Esc"},     {VK_SPACE, "Space"},   {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},
    {VK_END, "End"},        {VK_HOME, "Home"},     {VK_LEFT, "Left"},      {VK_UP, "Up"},
    {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},     {VK_DELETE, "Del"},
    {VK_NUMPAD0, "Num 0"},  {VK_NUMPAD1, "Num 1"}, {VK_NUMPAD2, "Num 2"},  {VK_NUMPAD3, "Num 3"},
    {VK_NUMPAD4, "Num 4"},  {VK_NUMPAD5, "Num 5"}, {VK_NUMPAD6, "Num 6"},  {VK_NUMPAD7, "Num 7"},
    {VK_NUMPAD8, "Num 8"},  {VK_NUMPAD9, "Num 9"}, {VK_MULTIPLY, "Num *"}, {VK_ADD, "Num +"},
    {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."}, {VK_DIVIDE, "Num /"},   {VK_SCROLL, "Scroll Lock"},
};

struct ModifierName {
    std::uint8_t bit;
    const char* name;
};
const ModifierName kModifierNames[] = {{kHotKeyShift, "Shift"}, {kHotKeyCtrl, "Ctrl"}, {kHotKeyAlt, "Alt"}};

// Windows uses the characters' own codes as virtual keys for letters and digits, so these need no
// table. F keys count from VK_F1, so 0x79 gives "F10". A key that no rule covers becomes "#" and
// its decimal code: 0xBA gives "#186".
std::string KeyToName(std::uint8_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    // Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on "x" + std::string.
    std::string name;
    if (key >= VK_F1 && key <= VK_F24) return name.append("F").append(std::to_string(key - VK_F1 + 1));
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return name.append("#").append(std::to_string(key));
}

bool NameToKey(const std::string& name, std::uint8_t& key) {
    // Tries the forms KeyToName writes, in the same order, on the upper-cased name. So "f" is the
    // F key and "f3" is F3.
    const std::string upper = AsciiUpper(name);
    if (upper.size() == 1 && ((upper[0] >= '0' && upper[0] <= '9') || (upper[0] >= 'A' && upper[0] <= 'Z'))) {
        key = static_cast<std::uint8_t>(upper[0]);
        return true;
    }
    int number = 0;
    // A "+" right after "F" is refused, so "F+3" is not F3. A number outside 1 to 24 matches no
    // later rule and fails.
    if (upper.size() >= 2 && upper[0] == 'F' && upper[1] != '+' && ParseDecimal(upper.substr(1), number) &&
        number >= 1 && number <= 24) {
        key = static_cast<std::uint8_t>(VK_F1 + number - 1);
        return true;
    }
    for (const KeyName& k : kKeyNames)
        if (upper == AsciiUpper(k.name)) {
            key = k.key;
            return true;
        }
    // "#0" is refused, so parsing never yields key 0, which means no hot key. "#112" is accepted
    // and gives the key KeyToName writes as "F1".
    if (upper.size() >= 2 && upper[0] == '#' && upper[1] != '+' && ParseDecimal(upper.substr(1), number) &&
        number >= 1 && number <= 255) {
        key = static_cast<std::uint8_t>(number);
        return true;
    }
    return false;
}

// ---- dates and times ----

bool ToSystemTime(double value, SYSTEMTIME& st) {
    // Both use the OLE automation date: a double counting days from 30 December 1899, with the
    // time of day as its fraction.
    return VariantTimeToSystemTime(value, &st) != FALSE;
}

bool ToVariantTime(SYSTEMTIME st, double& value) {
    return SystemTimeToVariantTime(&st, &value) != FALSE;
}

bool ValidTime(const TTimeOfDay& t) {
    return t.Hour >= 0 && t.Hour < 24 && t.Minute >= 0 && t.Minute < 60 && t.Second >= 0 && t.Second < 60;
}

}  // namespace

TDate Today() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay};
}

std::string ShortcutToText(THotKey key) {
    // Key 0 gives empty text whatever the modifiers. ReadOptions turns that empty text back into
    // no hot key.
    if (key.VirtualKey == 0) return {};
    std::string text;
    // Modifiers always come out in Shift, Ctrl, Alt order. Bits other than these three are not
    // written.
    for (const ModifierName& m : kModifierNames)
        if (key.Modifiers & m.bit) text.append(m.name).append("+");
    return text + KeyToName(key.VirtualKey);
}

THotKey ShortcutFromText(const std::string& text) {
    THotKey key;
    std::string rest = text;
    // Modifiers first; a "+" that ends the text is the key itself ("Num +").
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& m : kModifierNames) {
            const std::size_t n = std::string(m.name).size();
            if (rest.size() > n + 1 && rest[n] == '+' && AsciiUpper(rest.substr(0, n)) == AsciiUpper(m.name)) {
                key.Modifiers |= m.bit;
                rest.erase(0, n + 1);
                more = true;
            }
        }
    }
    // An unknown key name drops the modifiers as well and gives no hot key.
    if (!NameToKey(rest, key.VirtualKey)) return {};
    return key;
}

std::string TimeToText(const TTimeOfDay& time) {
    if (!ValidTime(time)) return {};
    SYSTEMTIME st{};
    // This date is day zero of the variant time, so the value is only the day fraction (17:00:00
    // gives 0.708333...) and only the time shows.
    st.wYear = 1899;
    st.wMonth = 12;
    st.wDay = 30;
    st.wHour = static_cast<WORD>(time.Hour);
    st.wMinute = static_cast<WORD>(time.Minute);
    st.wSecond = static_cast<WORD>(time.Second);
    double value = 0;
    return ToVariantTime(st, value) ? DateValueToText(value, TDateTextKind::Time) : std::string();
}

bool TimeFromText(const std::string& text, TTimeOfDay& time) {
    double value = 0;
    SYSTEMTIME st;
    if (!DateValueFromText(text, TDateTextKind::Time, value) || !ToSystemTime(value, st)) return false;
    // Any date in the parsed value is dropped; only hours, minutes and seconds are kept, and
    // milliseconds are ignored.
    time = {st.wHour, st.wMinute, st.wSecond};
    return true;
}

std::string DateToText(const TDate& date) {
    // The year is bounded to 100 to 9999, the span variant dates cover. A day the month lacks,
    // such as 31 April, is left for SystemTimeToVariantTime to judge.
    if (date.Year < 100 || date.Year > 9999 || date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31)
        return {};
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.Year);
    st.wMonth = static_cast<WORD>(date.Month);
    st.wDay = static_cast<WORD>(date.Day);
    double value = 0;
    return ToVariantTime(st, value) ? DateValueToText(value, TDateTextKind::Date) : std::string();
}

bool DateFromText(const std::string& text, TDate& date) {
    double value = 0;
    SYSTEMTIME st;
    if (!DateValueFromText(text, TDateTextKind::Date, value) || !ToSystemTime(value, st)) return false;
    // The time part of the parsed value is dropped.
    date = {st.wYear, st.wMonth, st.wDay};
    return true;
}

void ApplyDefaultOptions(TOptions& options) {
    // The two unstored shortcut flags are set to true here, unlike the struct's false defaults.
    // Every option not listed keeps its value.
    options.CloseBrowsersDuringWash = true;
    options.AutoWashAfterBrowsersCloses = true;
    options.StayInTrayDuringWash = false;
    options.ShowProgramShortcutOnDesktop = true;
    options.AutorunProgramAtWindowsStartup = true;
    options.IEPurlexButton = true;
    options.AutoCheckForUpdates = true;
}

std::vector<int> NumberedNames(const std::vector<std::string>& names, const std::string& prefix, int limit) {
    const std::string lowerPrefix = AsciiLower(prefix);
    std::vector<int> numbers;
    for (const std::string& name : names) {
        // A name must be longer than the prefix. The rest must be a decimal whose std::to_string
        // form is the same text, so "01" or "+1" is skipped.
        if (name.size() <= prefix.size() || AsciiLower(name.substr(0, prefix.size())) != lowerPrefix) continue;
        const std::string digits = name.substr(prefix.size());
        int n = 0;
        // Only the plain spelling is what a read of prefix + n finds.
        if (ParseDecimal(digits, n) && n >= 1 && n <= limit && std::to_string(n) == digits) numbers.push_back(n);
    }
    // Sorting and then unique drops repeats, such as "Item1" and "ITEM1" under prefix "item".
    // Prefix "", names {"Count", "1", "3", "03"} and limit 5 give {1, 3}.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string ReadCurrentUserName() {
    char name[256 + 1];
    // The size is in bytes, which for the ANSI call equals characters. 256 is the longest logon
    // name, plus one for the terminator.
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size) || name[0] == '\0') return kDefaultUserName;
    return name;
}

std::string SettingsFilePath(const std::string& programFolder) {
    // programFolder must already end with a backslash; none is added.
    return programFolder + kProgramLabel + ".ini";
}

std::string OptionsSection(const std::string& userName) {
    return userName + ".Options";
}
std::string CookiesSection(const std::string& userName) {
    return userName + ".Cookies";
}
std::string ActiveXSection(const std::string& userName) {
    return userName + ".ActiveX";
}
std::string MailBoxesSection(const std::string& userName) {
    return userName + ".MailBoxes";
}

void ReadOptions(const TSettingsFile& file, const std::string& section, TOptions& options) {
    // A fresh TOptions supplies every default, so AutoWashDateDate defaults to today's date.
    const TOptions defaults;
    const auto readBool = [&](const char* key, bool& value, bool def) { value = file.ReadBool(section, key, def); };
    const auto readTime = [&](const char* key, TTimeOfDay& value, const TTimeOfDay& def) {
        // A missing key reads as "", which fails to parse and so gives the default.
        if (!TimeFromText(file.ReadString(section, key, ""), value)) value = def;
    };
    const auto readHotKey = [&](const char* key, THotKey& value, const THotKey& def) {
        // A missing key gives the default's own text. A key that is present but empty or
        // unreadable gives no hot key, which is how WriteOptions stores key 0.
        value = ShortcutFromText(file.ReadString(section, key, ShortcutToText(def)));
    };

    options.WashBlurMode = file.ReadInteger(section, "WashBlurMode", defaults.WashBlurMode);
    // Out of range would leave the level list without a choice and wash at the weakest level.
    if (options.WashBlurMode < 0 || options.WashBlurMode >= kWashLevelCount)
        options.WashBlurMode = defaults.WashBlurMode;
    readBool("CloseBrowsersDuringWash", options.CloseBrowsersDuringWash, defaults.CloseBrowsersDuringWash);
    readBool("AutoWashAfterBrowsersCloses", options.AutoWashAfterBrowsersCloses, defaults.AutoWashAfterBrowsersCloses);
    readBool("StayInTrayDuringWash", options.StayInTrayDuringWash, defaults.StayInTrayDuringWash);
    readBool("HideInTrayAtStartup", options.HideInTrayAtStartup, defaults.HideInTrayAtStartup);
    readBool("IEPurlexButton", options.IEPurlexButton, defaults.IEPurlexButton);
    readBool("AutoCheckForUpdates", options.AutoCheckForUpdates, defaults.AutoCheckForUpdates);
    readBool("TrayMessageAfterWash", options.TrayMessageAfterWash, defaults.TrayMessageAfterWash);
    readBool("AutoWashTimeInterval", options.AutoWashTimeInterval, defaults.AutoWashTimeInterval);
    readTime("AutoWashTimeIntervalTime", options.AutoWashTimeIntervalTime, defaults.AutoWashTimeIntervalTime);
    readBool("AutoWashDailyTime", options.AutoWashDailyTime, defaults.AutoWashDailyTime);
    readTime("AutoWashDailyTimeTime", options.AutoWashDailyTimeTime, defaults.AutoWashDailyTimeTime);
    readBool("AutoWashDate", options.AutoWashDate, defaults.AutoWashDate);
    if (!DateFromText(file.ReadString(section, "AutoWashDateDate", ""), options.AutoWashDateDate))
        options.AutoWashDateDate = defaults.AutoWashDateDate;
    readBool("LogActivities", options.LogActivities, defaults.LogActivities);
    readBool("WashOnWindowsShutdown", options.WashOnWindowsShutdown, defaults.WashOnWindowsShutdown);
    readBool("CloseAllBrowserWindows", options.CloseAllBrowserWindows, defaults.CloseAllBrowserWindows);
    readHotKey("CloseAllBrowserWindowsHotKey", options.CloseAllBrowserWindowsHotKey,
               defaults.CloseAllBrowserWindowsHotKey);
    readBool("HideShowAllBrowserWindows", options.HideShowAllBrowserWindows, defaults.HideShowAllBrowserWindows);
    readHotKey("HideShowAllBrowserWindowsHotKey", options.HideShowAllBrowserWindowsHotKey,
               defaults.HideShowAllBrowserWindowsHotKey);
    readBool("StealthMode", options.StealthMode, defaults.StealthMode);
    readHotKey("StealthModeHotKey", options.StealthModeHotKey, defaults.StealthModeHotKey);
}

void WriteOptions(TSettingsFile& file, const std::string& section, const TOptions& options) {
    const auto writeBool = [&](const char* key, bool value) { file.WriteBool(section, key, value); };
    const auto writeText = [&](const char* key, const std::string& value) { file.WriteString(section, key, value); };

    // The wash level is written as held; ReadOptions replaces an out-of-range level when reading
    // it.
    file.WriteInteger(section, "WashBlurMode", options.WashBlurMode);
    writeBool("CloseBrowsersDuringWash", options.CloseBrowsersDuringWash);
    writeBool("AutoWashAfterBrowsersCloses", options.AutoWashAfterBrowsersCloses);
    writeBool("StayInTrayDuringWash", options.StayInTrayDuringWash);
    writeBool("HideInTrayAtStartup", options.HideInTrayAtStartup);
    writeBool("IEPurlexButton", options.IEPurlexButton);
    writeBool("AutoCheckForUpdates", options.AutoCheckForUpdates);
    writeBool("TrayMessageAfterWash", options.TrayMessageAfterWash);
    writeBool("AutoWashTimeInterval", options.AutoWashTimeInterval);
    writeText("AutoWashTimeIntervalTime", TimeToText(options.AutoWashTimeIntervalTime));
    writeBool("AutoWashDailyTime", options.AutoWashDailyTime);
    writeText("AutoWashDailyTimeTime", TimeToText(options.AutoWashDailyTimeTime));
    writeBool("AutoWashDate", options.AutoWashDate);
    // A date written empty fails DateFromText on the next read, so it then comes back as today.
    writeText("AutoWashDateDate", options.AutoWashDate ? DateToText(options.AutoWashDateDate) : std::string());
    writeBool("LogActivities", options.LogActivities);
    writeBool("WashOnWindowsShutdown", options.WashOnWindowsShutdown);
    writeBool("CloseAllBrowserWindows", options.CloseAllBrowserWindows);
    writeText("CloseAllBrowserWindowsHotKey", ShortcutToText(options.CloseAllBrowserWindowsHotKey));
    writeBool("HideShowAllBrowserWindows", options.HideShowAllBrowserWindows);
    writeText("HideShowAllBrowserWindowsHotKey", ShortcutToText(options.HideShowAllBrowserWindowsHotKey));
    writeBool("StealthMode", options.StealthMode);
    writeText("StealthModeHotKey", ShortcutToText(options.StealthModeHotKey));
}

std::vector<std::string> ReadList(const TSettingsFile& file, const std::string& section) {
    // A missing or non-positive Count gives an empty list without looking at the keys.
    const int count = file.ReadInteger(section, "Count", 0);
    if (count <= 0) return {};
    // Keys past the last one stored would only add empty entries.
    const std::vector<int> stored = NumberedNames(file.KeyNames(section), "", count);
    // The list ends at the highest numbered key that is present and no larger than Count, and gaps
    // below it read as empty entries. Count 5 with keys "1", "2" and "4" gives four entries, the
    // third empty.
    const int last = stored.empty() ? 0 : stored.back();
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(last));
    for (int i = 1; i <= last; ++i)
        list.push_back(file.ReadString(section, std::to_string(i), ""));
    return list;
}

void WriteList(TSettingsFile& file, const std::string& section, const std::vector<std::string>& list) {
    // Erasing first leaves only Count and the new numbered keys in the section.
    file.EraseSection(section);
    // Clamped so the count fits the int Count key; entries past INT_MAX are not written.
    const int count = list.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(list.size());
    file.WriteInteger(section, "Count", count);
    for (int i = 0; i < count; ++i)
        file.WriteString(section, std::to_string(i + 1), list[static_cast<std::size_t>(i)]);
}

void ReadKeepLists(const TSettingsFile& file, const std::string& userName, TKeepLists& lists) {
    lists.AcceptedCookies = ReadList(file, CookiesSection(userName));
    lists.AcceptedActiveX = ReadList(file, ActiveXSection(userName));
    lists.MailBoxesToWash = ReadList(file, MailBoxesSection(userName));
}

void WriteKeepLists(TSettingsFile& file, const std::string& userName, const TKeepLists& lists) {
    WriteList(file, CookiesSection(userName), lists.AcceptedCookies);
    WriteList(file, ActiveXSection(userName), lists.AcceptedActiveX);
    WriteList(file, MailBoxesSection(userName), lists.MailBoxesToWash);
}

}  // namespace Purlex
