/*
 * Loads and saves the program's settings file for the current user, and drives the window through
 * hooks, each skipped when unset. LoadSettings rebuilds the wash list from scratch. It reads the
 * language id before the translation, status-text and catalogue steps, and reads the stored
 * options only after the catalogue exists. SaveSettings writes each wash item's selection,
 * rewrites the numbered user-object sections only when they changed, saves the options and keep
 * lists, and empties the wash list, so LoadSettings must run before the list is used again.
 */
#include "Settings.h"

#include <windows.h>

#include "ProgramIdentity.h"
#include "ProgramShortcuts.h"
#include "ShellFolders.h"

namespace Purlex {
namespace {

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

void WriteUserObject(TSettingsFile& file, int n, const TWashListItem& entry, bool allKeys) {
    const std::string section = UserObjectSection(n);
    // User objects that did not change keep their sections; only their tick is written.
    if (!allKeys) {
        file.WriteBool(section, "Selected", entry.Selected);
        return;
    }
    // An entry without user data is written with the default folder and file-list settings.
    const TWashListUserItem user = entry.UserItem.value_or(TWashListUserItem{});
    file.WriteString(section, "DisplayName", entry.DisplayName);
    file.WriteBool(section, "Selected", entry.Selected);
    file.WriteString(section, "Folder", UserObjectFolder(user.Folder));
    file.WriteBool(section, "IncludeSubfolders", user.IncludeSubfolders);
    file.WriteString(section, "FileList", user.FileList);
    file.WriteBool(section, "PromptOnDelete", user.PromptOnDelete);
}

}  // namespace

void LoadSettings(const std::string& programFolder, TSettingsState& state, const TTextLookup& text,
                  const TSettingsHooks& hooks) {
    Call(hooks.ClearWashingList);
    state.WashItems.clear();
    for (const std::string& warning : CheckShellFolders())
        Call(hooks.ShowShellFolderWarning, warning);

    if (state.CurrentUserName.empty()) state.CurrentUserName = ReadCurrentUserName();
    const TSettingsFile file(SettingsFilePath(programFolder));
    const std::string section = OptionsSection(state.CurrentUserName);
    TOptions& options = state.Options;
    options.LngID = file.ReadInteger(section, "LngID", options.LngID);
    Call(hooks.TranslateWindow);

    state.StatusTexts = LoadStatusTexts(text);
    BuildCatalogue({file, section, programFolder}, text, options.LngID, state.WashItems);
    Call(hooks.WashListBuilt);

    ReadOptions(file, section, options);
    // The two shortcut options come from whether the shortcuts exist now, not from the file, and
    // the shutdown option always starts off.
    options.ShowProgramShortcutOnDesktop = ProgramShortcutExists(TProgramShortcut::Desktop);
    options.AutorunProgramAtWindowsStartup = ProgramShortcutExists(TProgramShortcut::Startup);
    options.WashAndShutdownWindows = false;
    Call(hooks.PrimeScheduler);
    ReadKeepLists(file, state.CurrentUserName, state.KeepLists);
    Call(hooks.ClearStartupPrograms);

    Call(hooks.WriteBrowserPreferences);
    Call(hooks.CheckAvailability);
    Call(hooks.SetCaptions, std::string(kWindowCaption), kWindowCaption + std::string(" - ") + state.CurrentUserName);
    Call(hooks.StartSession);
}

bool SaveSettings(const std::string& programFolder, TSettingsState& state, const TSettingsHooks& hooks) {
    Call(hooks.StopHooks);
    if (state.CurrentUserName.empty()) state.CurrentUserName = ReadCurrentUserName();
    TSettingsFile file(SettingsFilePath(programFolder));
    const std::string section = OptionsSection(state.CurrentUserName);
    file.WriteInteger(section, "LngID", state.Options.LngID);

    const bool rewriteUserObjects = state.UserObjectsChanged;
    if (rewriteUserObjects) {
        // Every stored user-object section is erased before the objects are written again, so an
        // object removed since the last save leaves no stale section.
        const int stored = file.ReadInteger(kObjectsSection, "Count", 0);
        const std::vector<int> numbers = NumberedNames(file.SectionNames(), kUserObjectPrefix, stored);
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
            file.EraseSection(UserObjectSection(*n));
    }

    int userObjects = 0;
    for (const TWashListItem& entry : state.WashItems) {
        switch (entry.Kind) {
            case wlkBuiltIn:
                // Built-in items are keyed by their type name, and out-of-range types are skipped;
                // plug-in items are keyed by their plug-in key when they have one.
                if (entry.ItemType < kWashListItemTypeCount)
                    file.WriteBool(section, ItemTypeNames[entry.ItemType], entry.Selected);
                break;
            case wlkPlugin:
                if (entry.PluginItem && !entry.PluginItem->PluginKey.empty())
                    file.WriteBool(section, entry.PluginItem->PluginKey, entry.Selected);
                break;
            case wlkUser:
                // User objects are numbered from 1 in list order, and that number becomes the
                // stored Count.
                WriteUserObject(file, ++userObjects, entry, rewriteUserObjects);
                break;
        }
    }
    // Saving empties the list.
    state.WashItems.clear();

    if (rewriteUserObjects) {
        file.WriteInteger(kObjectsSection, "Count", userObjects);
        state.UserObjectsChanged = false;
    }

    WriteOptions(file, section, state.Options);
    WriteKeepLists(file, state.CurrentUserName, state.KeepLists);
    // EndSession runs whether or not the file was written; the result reports only the save.
    const bool saved = file.Save();
    Call(hooks.EndSession, std::string(kWindowCaption));
    return saved;
}

}  // namespace Purlex
