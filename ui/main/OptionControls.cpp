/*
 * Copies the options between a TOptions value and the Tasks, Hot Keys and Options pages, in both
 * directions. The two tables below map each check box and each hot-key field to a member pointer
 * of TOptions, so ShowOptions and ReadShownOptions walk the same entries and an added option needs
 * only one table line. The wash level list and the three pickers are handled one by one. When
 * reading back, a list or picker that reports no valid value leaves the stored option as it was.
 */
#include "OptionControls.h"

#include <commctrl.h>

#include "MainWindowIds.h"

namespace Purlex {

namespace {

using namespace MainIds;

// Which of the three pages a check box sits on; PageOf turns it into the page passed in.
enum class TOn { Tasks, HotKeys, Options };

struct TBox {
    TOn Page;
    int Id;
    // Member pointer to the bool option this box shows, read and written through options.*Value.
    bool TOptions::*Value;
};

// Every check box that holds an option, in the order of the settings file.
constexpr TBox kBoxes[] = {
    {TOn::Options, kCloseBrowsersDuringWash, &TOptions::CloseBrowsersDuringWash},
    {TOn::Tasks, kAutoWashAfterBrowsers, &TOptions::AutoWashAfterBrowsersCloses},
    {TOn::Options, kStayInTrayDuringWash, &TOptions::StayInTrayDuringWash},
    {TOn::Options, kHideInTrayAtStartup, &TOptions::HideInTrayAtStartup},
    {TOn::Options, kDesktopShortcut, &TOptions::ShowProgramShortcutOnDesktop},
    {TOn::Options, kStartupShortcut, &TOptions::AutorunProgramAtWindowsStartup},
    {TOn::Options, kIEButton, &TOptions::IEPurlexButton},
    {TOn::Options, kCheckForUpdates, &TOptions::AutoCheckForUpdates},
    {TOn::Options, kTrayMessage, &TOptions::TrayMessageAfterWash},
    {TOn::Tasks, kAutoWashInterval, &TOptions::AutoWashTimeInterval},
    {TOn::Tasks, kAutoWashDaily, &TOptions::AutoWashDailyTime},
    {TOn::Tasks, kAutoWashDate, &TOptions::AutoWashDate},
    {TOn::Tasks, kLogActivities, &TOptions::LogActivities},
    {TOn::Tasks, kWashOnShutdown, &TOptions::WashOnWindowsShutdown},
    {TOn::Tasks, kWashAndShutdown, &TOptions::WashAndShutdownWindows},
    {TOn::HotKeys, kCloseAllBrowsers, &TOptions::CloseAllBrowserWindows},
    {TOn::HotKeys, kHideShowBrowsers, &TOptions::HideShowAllBrowserWindows},
    {TOn::HotKeys, kStealthMode, &TOptions::StealthMode},
};

// Pairs a hot-key control with the THotKey option it shows.
struct TKeyField {
    int Id;
    THotKey TOptions::*Value;
};
constexpr TKeyField kKeyFields[] = {
    {kCloseAllBrowsersKey, &TOptions::CloseAllBrowserWindowsHotKey},
    {kHideShowBrowsersKey, &TOptions::HideShowAllBrowserWindowsHotKey},
    {kStealthModeKey, &TOptions::StealthModeHotKey},
};

// Any value the switch does not return for falls through to the Options page.
TPage& PageOf(TOptionPages pages, TOn on) {
    switch (on) {
        case TOn::Tasks:
            return pages.Tasks;
        case TOn::HotKeys:
            return pages.HotKeys;
        case TOn::Options:
            break;
    }
    return pages.Options;
}

// The picker takes a full SYSTEMTIME, so the date comes from today and only the hour, minute and
// second come from the option; 14:30:00, for example, is shown as 14:30:00 on today's date.
void SetTime(HWND picker, const TTimeOfDay& time) {
    SYSTEMTIME value;
    GetLocalTime(&value);
    value.wHour = static_cast<WORD>(time.Hour);
    value.wMinute = static_cast<WORD>(time.Minute);
    value.wSecond = static_cast<WORD>(time.Second);
    value.wMilliseconds = 0;
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

// When the picker does not report GDT_VALID, the caller's previous value comes back unchanged, so
// an empty or failed read never overwrites the option.
TTimeOfDay GetTime(HWND picker, const TTimeOfDay& otherwise) {
    SYSTEMTIME value{};
    if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)) != GDT_VALID) return otherwise;
    return {value.wHour, value.wMinute, value.wSecond};
}

}  // namespace

void ShowOptions(const TOptions& options, TOptionPages pages) {
    for (const TBox& box : kBoxes)
        PageOf(pages, box.Page).SetChecked(box.Id, options.*box.Value);
    // The list's selection index is the wash level itself.
    pages.Options.SetSelection(kWashLevelList, options.WashBlurMode);
    SetTime(pages.Tasks.Item(kIntervalPicker), options.AutoWashTimeIntervalTime);
    SetTime(pages.Tasks.Item(kDailyPicker), options.AutoWashDailyTimeTime);
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(options.AutoWashDateDate.Year);
    date.wMonth = static_cast<WORD>(options.AutoWashDateDate.Month);
    date.wDay = static_cast<WORD>(options.AutoWashDateDate.Day);
    // Only year, month and day are filled; the time fields stay zero.
    SendMessageA(pages.Tasks.Item(kDatePicker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    for (const TKeyField& field : kKeyFields) {
        const THotKey key = options.*field.Value;
        // The hot-key control takes the virtual key in the low byte and the modifiers in the high
        // byte.
        SendMessageA(pages.HotKeys.Item(field.Id), HKM_SETHOTKEY, MAKEWORD(key.VirtualKey, key.Modifiers), 0);
    }
}

void ReadShownOptions(TOptionPages pages, TOptions& options) {
    for (const TBox& box : kBoxes)
        options.*box.Value = PageOf(pages, box.Page).Checked(box.Id);
    const int level = pages.Options.Selection(kWashLevelList);
    // A negative selection, with nothing chosen, keeps the stored level.
    if (level >= 0) options.WashBlurMode = level;
    options.AutoWashTimeIntervalTime = GetTime(pages.Tasks.Item(kIntervalPicker), options.AutoWashTimeIntervalTime);
    options.AutoWashDailyTimeTime = GetTime(pages.Tasks.Item(kDailyPicker), options.AutoWashDailyTimeTime);
    SYSTEMTIME date{};
    if (SendMessageA(pages.Tasks.Item(kDatePicker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) == GDT_VALID)
        options.AutoWashDateDate = {date.wYear, date.wMonth, date.wDay};
    for (const TKeyField& field : kKeyFields) {
        // The returned word is split into the same two bytes that ShowOptions packed: low byte the
        // key, high byte the modifiers.
        const auto value = static_cast<WORD>(SendMessageA(pages.HotKeys.Item(field.Id), HKM_GETHOTKEY, 0, 0));
        options.*field.Value = {LOBYTE(value), HIBYTE(value)};
    }
}

}  // namespace Purlex
