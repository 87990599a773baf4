// The main window's status refresh, the wash status view, and the runs the
// window starts.
#include <windows.h>

#include "MainForm.h"
#include "MainWindowIds.h"
#include "MessageBox.h"
#include "OptionControls.h"
#include "ProgramFolder.h"
#include "ProgramIdentity.h"
#include "ProgramShortcuts.h"
#include "RegistryAccess.h"
#include "SharedPalette.h"
#include "TaskFile.h"
#include "TestRun.h"
#include "WashDriver.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace MainIds;

// The Internet Explorer extension key that holds the toolbar button; whether it exists decides
// whether the button option is already in effect.
constexpr char kBrowserButtonKey[] =
    "Software\\Microsoft\\Internet Explorer\\Extensions\\{B391C922-F179-404B-8EBF-916511AA77E2}";

// The browser toolbar button's values, in the order they are written.
struct TButtonValue {
    const char* Name;
    const char* Data;  // nullptr: a file of the program folder
    // Appended to the program folder, and used only when Data is null.
    const char* File;
};
// Each entry becomes one string value under kBrowserButtonKey; two entries point at the icon file
// and two at the executable.
constexpr TButtonValue kBrowserButtonValues[] = {
    {"Default Visible", "Yes", nullptr},
    {"ButtonText", "Purlex", nullptr},
    {"MenuText", "Purlex", nullptr},
    {"MenuStatusBar", "Open Purlex", nullptr},
    {"HotIcon", nullptr, "Purlex.ico"},
    {"Icon", nullptr, "Purlex.ico"},
    {"CLSID", "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}", nullptr},
    {"Path", nullptr, "Purlex.exe"},
    {"Exec", nullptr, "Purlex.exe"},
};

// With a null module handle GetModuleFileNameA names the running executable; this path is the
// target of the shortcuts created below.
std::string ProgramFile() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

void TMainForm::UpdateStatus(int senderId) {
    // A nonzero sender means a control changed, so the pages are copied into the options; during a
    // wash they are left alone and the running wash keeps the options it started with.
    if (senderId != 0 && !wash_.Washing) ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
    // The test results window belongs to the Objects page: it is closed on any other page unless a
    // test run is under way.
    if (page_ != TMainPage::Objects && !wash_.TestRun && results_.Exists()) results_.Close();
    washPage_.SetLastWash(wash_.LastWashTime, settings_.Options.LngID);

    // Edit and Delete are enabled only for an entry of the user kind inside the list's range; a
    // selection of -1 or one past the end leaves both disabled, while Add is always enabled.
    const int line = objectsPage_.SelectedLine();
    const bool userLine = line >= 0 && static_cast<std::size_t>(line) < settings_.WashItems.size() &&
                          settings_.WashItems[static_cast<std::size_t>(line)].Kind == wlkUser;
    TPage& objects = objectsPage_.Page();
    objects.SetEnabled(kAddObject, true);
    objects.SetEnabled(kEditObject, userLine);
    objects.SetEnabled(kDeleteObject, userLine);
    objectsPage_.Tabs().UpdateEnabled();

    // Only the shortcut and browser button boxes act on the system at once; every other sender
    // only refreshes the enabled states.
    if (senderId == kDesktopShortcut || senderId == kStartupShortcut) ApplyShortcutOption(senderId);
    if (senderId == kIEButton) ApplyBrowserButtonOption();

    // Each dependent control is enabled exactly while its check box is ticked; unticking
    // kLogActivities, for example, disables both Show Log and Clear Log.
    const auto follow = [](TPage& page, int id, int box) { page.SetEnabled(id, page.Checked(box)); };
    follow(tasksPage_, kIntervalPicker, kAutoWashInterval);
    follow(tasksPage_, kDailyPicker, kAutoWashDaily);
    follow(tasksPage_, kDatePicker, kAutoWashDate);
    follow(tasksPage_, kShowLog, kLogActivities);
    follow(tasksPage_, kClearLog, kLogActivities);
    follow(tasksPage_, kWashAndShutdownButton, kWashAndShutdown);
    follow(hotKeysPage_, kCloseAllBrowsersKey, kCloseAllBrowsers);
    follow(hotKeysPage_, kHideShowBrowsersKey, kHideShowBrowsers);
    follow(hotKeysPage_, kStealthModeKey, kStealthMode);
    // The Erasix frame button works only after the shredder page was made.
    for (auto& button : frameButtons_)
        if (button->Id() == kErasix) button->SetEnabled(hasShredderPage_);

    // Once per start, and only when the build names the maker's site.
    if (!updateCheckDone_ && alive_ && optionsPage_.Checked(kCheckForUpdates) && *kMakerWebsite != '\0') {
        // Set before the address is opened, so no later refresh in this run opens it again.
        updateCheckDone_ = true;
        // The query carries the language id, the program label and the version number, with
        // show=update.
        OpenAddress(std::string(kMakerWebsite) + "?lngid=" + std::to_string(settings_.Options.LngID) +
                    "&programlabel=" + kProgramLabel +
                    "&programversionnumber=" + std::to_string(kProgramVersionNumber) + "&show=update");
    }
}

// Compares the wanted state with what exists and acts only when they differ, so a repeated refresh
// creates or deletes nothing.
void TMainForm::ApplyShortcutOption(int senderId) {
    const TProgramShortcut shortcut =
        senderId == kDesktopShortcut ? TProgramShortcut::Desktop : TProgramShortcut::Startup;
    const bool wanted = optionsPage_.Checked(senderId);
    const bool present = ProgramShortcutExists(shortcut);
    if (wanted && !present) CreateProgramShortcut(shortcut, ProgramFile());
    if (!wanted && present) DeleteProgramShortcut(shortcut);
}

// The same pattern under HKEY_LOCAL_MACHINE: the key is deleted when present and unticked, and
// written value by value when absent and ticked.
void TMainForm::ApplyBrowserButtonOption() {
    const bool wanted = optionsPage_.Checked(kIEButton);
    const bool present = RegistryKeyExists(HKEY_LOCAL_MACHINE, kBrowserButtonKey);
    if (present && !wanted) RegistryDeleteKeyIfExists(HKEY_LOCAL_MACHINE, kBrowserButtonKey);
    if (!present && wanted) {
        const std::string folder = Erasix::ProgramFolder();
        for (const TButtonValue& value : kBrowserButtonValues)
            WriteRegistryValue(HKEY_LOCAL_MACHINE, kBrowserButtonKey, "ftString",
                               value.Data ? value.Data : folder + value.File, value.Name);
    }
}

void TMainForm::RefreshWashList() {
    washPage_.RefreshWashList(settings_.WashItems, settings_.StatusTexts, DisplayBitsPerPixel(Handle()));
    // The index files are wiped at the next Windows start while their object is ticked.
    for (const TWashListItem& item : settings_.WashItems) {
        // Only the built-in index-file item decides: ticked registers the deferred task with the
        // program folder, unticked unregisters it.
        if (item.Kind != wlkBuiltIn || item.ItemType != wlitIE_Indexdotdat_Files) continue;
        if (item.Selected)
            Shredder::RegisterDeferredTask(Erasix::ProgramFolder());
        else
            Shredder::UnregisterDeferredTask();
    }
}

// The one button starts a wash or, while one runs, only asks it to stop.
void TMainForm::RunWashClick() {
    if (wash_.Washing) {
        RequestStop(wash_);
        return;
    }
    if (!RunWashAlone())
        ShowMessageBox(WindowText(532, "Another Purlex wash is running. Try again when it has ended."),
                       WindowText(533, "Ok"), WindowText(534, "Cancel"));
}

// keepHidden_ holds only while this wash runs and is cleared afterwards, so a later clicked wash
// is unaffected.
bool TMainForm::RunUnattendedWash(bool keepHidden) {
    if (wash_.Washing) return false;
    keepHidden_ = keepHidden;
    const bool ran = RunWashAlone();
    keepHidden_ = false;
    return ran;
}

// The named mutex handle lives until the function returns; ERROR_ALREADY_EXISTS means a wash holds
// it elsewhere, such as the command line, so nothing runs and false is returned.
bool TMainForm::RunWashAlone() {
    // One wash at a time, also beside the command line.
    const Erasix::UniqueHandle washMutex(CreateMutexA(nullptr, FALSE, kWashMutexName));
    if (!washMutex || GetLastError() == ERROR_ALREADY_EXISTS) return false;
    // Read right before the run, so changes still unsaved on the pages take effect.
    ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
    const WashRun run{host_, wash_, log_, settings_.Options, settings_.StatusTexts, &host_};
    RunWash(run, settings_.WashItems, washers_);
    return true;
}

// Takes the same mutex as RunWashAlone, but a held mutex or a running wash ends the call silently.
void TMainForm::RunTestClick() {
    if (wash_.Washing) return;
    const Erasix::UniqueHandle washMutex(CreateMutexA(nullptr, FALSE, kWashMutexName));
    if (!washMutex || GetLastError() == ERROR_ALREADY_EXISTS) return;
    ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
    const WashRun run{host_, wash_, log_, settings_.Options, settings_.StatusTexts, &host_};
    RunTest(run, settings_.WashItems, washers_);
}

}  // namespace Purlex
