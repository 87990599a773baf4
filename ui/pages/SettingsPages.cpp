/*
 * Holds the control tables of the Tasks, Hot Keys and Options pages. Each table is built once in a
 * function-local static on its first call and returned by reference, so TPage::Create is handed
 * the same records every time. Most records use their control id as their text number as well.
 * Controls that take no text from the language, such as the pickers, the hot-key fields and the
 * language list, have 0 and are never translated.
 */
#include "SettingsPages.h"

#include "MainWindowIds.h"

namespace Purlex {

using namespace MainIds;
using K = TControlKind;

// Three group frames are stacked down the page: the Scheduler group at 8, Logging at 128 and
// Shutdown at 216, each spanning x 15 to 465. The Show Log button (200 to 320) and the Clear Log
// button (330 to 450) fit inside the Logging frame.
const std::vector<TPageControl>& TasksPageLayout() {
    // The last two records have zero size and text number 0. They are made as real windows that
    // can be read and set by id, but they are never seen or translated.
    static const std::vector<TPageControl> layout = {
        {K::Group, kSchedulerGroup, 15, 8, 450, 112, kSchedulerGroup, "Scheduler"},
        {K::CheckBox, kAutoWashInterval, 30, 30, 260, 20, kAutoWashInterval, "Auto Wash Time Interval (hh:mm:ss)"},
        {K::TimePicker, kIntervalPicker, 330, 29, 115, 22, 0, nullptr},
        {K::CheckBox, kAutoWashDaily, 30, 58, 260, 20, kAutoWashDaily, "Auto Wash Daily Time"},
        {K::TimePicker, kDailyPicker, 330, 57, 115, 22, 0, nullptr},
        {K::CheckBox, kAutoWashAfterBrowsers, 30, 86, 415, 20, kAutoWashAfterBrowsers,
         "Auto Wash After Last Browser Closes"},
        {K::Group, kLoggingGroup, 15, 128, 450, 80, kLoggingGroup, "Logging"},
        {K::CheckBox, kLogActivities, 30, 160, 160, 20, kLogActivities, "Log Activities"},
        {K::Button, kShowLog, 200, 153, 120, 35, kShowLog, "Show Log"},
        {K::Button, kClearLog, 330, 153, 120, 35, kClearLog, "Clear Log"},
        {K::Group, kShutdownGroup, 15, 216, 450, 108, kShutdownGroup, "Shutdown Tasks"},
        {K::CheckBox, kWashOnShutdown, 30, 240, 300, 20, kWashOnShutdown, "Wash On Windows Shutdown"},
        {K::CheckBox, kWashAndShutdown, 30, 280, 290, 20, kWashAndShutdown, "Wash And Shutdown Windows"},
        {K::Button, kWashAndShutdownButton, 330, 273, 120, 35, kWashAndShutdownButton, "Shut Down"},
        // The one-off wash date is kept in the settings but no wash starts by it.
        {K::CheckBox, kAutoWashDate, 0, 0, 0, 0, 0, nullptr},
        {K::DatePicker, kDatePicker, 0, 0, 0, 0, 0, nullptr},
    };
    return layout;
}

// Each check box shares a row with its hot-key field at x 300, placed one pixel higher and two
// pixels taller than the check box. The note label below spans y 162 to 226.
const std::vector<TPageControl>& HotKeysPageLayout() {
    static const std::vector<TPageControl> layout = {
        {K::Group, kHotKeysGroup, 15, 8, 450, 140, kHotKeysGroup, "Hot Keys"},
        {K::CheckBox, kCloseAllBrowsers, 30, 34, 260, 20, kCloseAllBrowsers, "Close All Browser Windows"},
        {K::HotKey, kCloseAllBrowsersKey, 300, 33, 145, 22, 0, nullptr},
        {K::CheckBox, kHideShowBrowsers, 30, 72, 260, 20, kHideShowBrowsers, "Hide/Show All Browser Windows"},
        {K::HotKey, kHideShowBrowsersKey, 300, 71, 145, 22, 0, nullptr},
        {K::CheckBox, kStealthMode, 30, 110, 260, 20, kStealthMode, "Stealth Mode"},
        {K::HotKey, kStealthModeKey, 300, 109, 145, 22, 0, nullptr},
        {K::Label, kHotKeysNote, 20, 162, 440, 64, kHotKeysNote,
         "To change a hot key, click its field and press the new keys. Stealth Mode hides Purlex and every "
         "browser window at once; press its hot key again to bring them back."},
    };
    return layout;
}

// The wash level list has its own text number but no English text, so Translate fills its items
// from the records after that number. For a drop-down list, the height of 200 is the height of the
// opened list, not of the closed field. The check boxes sit 24 pixels apart, from y 64 to 232.
const std::vector<TPageControl>& OptionsPageLayout() {
    static const std::vector<TPageControl> layout = {
        {K::Label, kWashLevelListCaption, 15, 12, 200, 16, kWashLevelListCaption, "Wash/Shredding Level"},
        {K::ComboList, kWashLevelList, 15, 30, 450, 200, kWashLevelList, nullptr},
        {K::CheckBox, kCloseBrowsersDuringWash, 15, 64, 450, 20, kCloseBrowsersDuringWash,
         "Close All Browsers During Wash"},
        {K::CheckBox, kStayInTrayDuringWash, 15, 88, 450, 20, kStayInTrayDuringWash, "Stay In Tray During Wash"},
        {K::CheckBox, kHideInTrayAtStartup, 15, 112, 450, 20, kHideInTrayAtStartup, "Hide In Tray At Purlex Startup"},
        {K::CheckBox, kDesktopShortcut, 15, 136, 450, 20, kDesktopShortcut, "Show Shortcut On Desktop"},
        {K::CheckBox, kStartupShortcut, 15, 160, 450, 20, kStartupShortcut, "Autorun At Windows Startup"},
        {K::CheckBox, kIEButton, 15, 184, 450, 20, kIEButton, "Internet Explorer Purlex button"},
        {K::CheckBox, kCheckForUpdates, 15, 208, 450, 20, kCheckForUpdates, "Check For Updates Automatically"},
        {K::CheckBox, kTrayMessage, 15, 232, 450, 20, kTrayMessage, "Tell In The Tray What An Unattended Wash Removed"},
        {K::Label, kLanguageCaption, 15, 260, 200, 16, kLanguageCaption, "Language"},
        {K::ComboList, kLanguageList, 15, 278, 185, 200, 0, nullptr},
        {K::Button, kDefaultOptions, 215, 292, 120, 35, kDefaultOptions, "Default Options"},
        {K::Button, kRemoveSoftware, 345, 292, 120, 35, kRemoveSoftware, "Remove Software"},
    };
    return layout;
}

}  // namespace Purlex
