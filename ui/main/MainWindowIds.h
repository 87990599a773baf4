// The ids of the main window's controls, for the program and for the tests
// that drive it. A translated control's id is its text number.
#pragma once

namespace Purlex::MainIds {

// The frame.
inline constexpr int kHelp = 50, kInfo = 100, kMinimise = 200, kHide = 300, kLogo = 400;
inline constexpr int kWash = 500, kObjects = 600, kTasks = 700, kHotKeys = 800, kOptions = 900, kErasix = 1000,
                     kQuit = 1200;
inline constexpr int kCaptionLabel = 10;
// The pages, by their child windows' ids.
inline constexpr int kWashPage = 2500, kObjectsPage = 2600, kTasksPage = 2700, kHotKeysPage = 2800, kOptionsPage = 2900,
                     kErasixPage = 3100;

// Wash page.
inline constexpr int kWashHeading = 510, kObjectHead = 520, kEntriesHead = 521, kStatusHead = 522,
                     kWashLevelCaption = 523, kLastWashCaption = 524, kGoWash = 530;
inline constexpr int kWashList = 2501, kWashLevelLabel = 2502, kLastWashLabel = 2503, kProgressLabel = 2504;

// Objects page: the notebook and its washing-objects tab.
inline constexpr int kObjectsTabs = 610, kObjectsHint = 627;
inline constexpr int kRunTest = 620, kDefaultObjects = 621, kSelectAll = 622, kDeselectAll = 623, kAddObject = 624,
                     kEditObject = 625, kDeleteObject = 626;
inline constexpr int kWashingList = 2601;
// The other tabs: their pages, lists and buttons (a translated label's id is its text number).
inline constexpr int kCookiesPage = 2610, kActiveXPage = 2611, kMailBoxesPage = 2612, kStartupPage = 2613;
inline constexpr int kCookieList = 2602, kActiveXList = 2603, kMailBoxesList = 2604, kStartupList = 2605;
inline constexpr int kCookiesHeader = 630, kActiveXHeader = 631, kActiveXWarning = 632, kMailBoxesHeader = 633,
                     kMailBoxesWarning = 634, kStartupHeader = 640, kStartupNote = 641;
inline constexpr int kSelectAllCookies = 2620, kDeselectAllCookies = 2621, kSelectAllActiveX = 2622,
                     kDeselectAllActiveX = 2623, kSelectAllMailBoxes = 2624, kDeselectAllMailBoxes = 2625;
inline constexpr int kDeleteStartup = 642, kDisableStartup = 643, kEnableStartup = 644;

// Tasks page.
inline constexpr int kSchedulerGroup = 710, kAutoWashInterval = 711, kAutoWashDaily = 712, kAutoWashAfterBrowsers = 713,
                     kAutoWashDate = 714;
inline constexpr int kIntervalPicker = 2701, kDailyPicker = 2702, kDatePicker = 2703;
inline constexpr int kLoggingGroup = 720, kLogActivities = 721, kShowLog = 722, kClearLog = 723;
inline constexpr int kShutdownGroup = 724, kWashOnShutdown = 725, kWashAndShutdown = 726, kWashAndShutdownButton = 727;

// Hot Keys page.
inline constexpr int kHotKeysGroup = 810, kCloseAllBrowsers = 811, kHideShowBrowsers = 813, kStealthMode = 815,
                     kHotKeysNote = 817;
inline constexpr int kCloseAllBrowsersKey = 2801, kHideShowBrowsersKey = 2802, kStealthModeKey = 2803;

// Options page.
inline constexpr int kWashLevelListCaption = 901, kWashLevelList = 902, kCloseBrowsersDuringWash = 911,
                     kStayInTrayDuringWash = 912, kHideInTrayAtStartup = 913, kDesktopShortcut = 914,
                     kStartupShortcut = 915, kIEButton = 916, kCheckForUpdates = 917, kLanguageCaption = 918,
                     kDefaultOptions = 919, kRemoveSoftware = 920, kTrayMessage = 921;
inline constexpr int kLanguageList = 2901;

}  // namespace Purlex::MainIds
