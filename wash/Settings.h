// Loading and saving the settings file purlex.ini in the program folder: the
// current user's options and keep lists, the selection of every wash object
// and the user objects, which all Windows users of the machine share.
#pragma once

#include <functional>
#include <string>

#include "Catalogue.h"
#include "Options.h"
#include "ProgramIdentity.h"
#include "WashList.h"

namespace Purlex {

// What the settings load fills and the save reads; owned by the main window.
struct TSettingsState {
    std::string CurrentUserName;  // prefix of the per-user sections; read by the load when empty
    TOptions Options;             // LngID's value before the load is its default
    TKeepLists KeepLists;
    TWashItems WashItems;  // exists from a load to the next save
    TStatusTexts StatusTexts;
    // Set when user objects are added, edited, deleted or (un)ticked; only then
    // does a save rewrite their sections.
    bool UserObjectsChanged = false;
};

// The steps of a load and a save that belong to the window, the log and the
// hook library. Each is called, when set, at its place in the sequence.
struct TSettingsHooks {
    // Load.
    std::function<void()> ClearWashingList;                          // before the wash list is emptied
    std::function<void(const std::string&)> ShowShellFolderWarning;  // one per unsafe shell folder
    std::function<void()> TranslateWindow;                           // language list and window texts, LngID just read
    std::function<void()> WashListBuilt;                             // check-list lines from WashItems
    std::function<void()> PrimeScheduler;                            // interval and daily counters from the options
    std::function<void()> ClearStartupPrograms;
    std::function<void()> WriteBrowserPreferences;
    std::function<void()> CheckAvailability;  // without a message
    std::function<void(const std::string& caption, const std::string& captionLabel)> SetCaptions;
    std::function<void()> StartSession;  // log start line, browser scan, hooks installed
    // Save.
    std::function<void()> StopHooks;
    std::function<void(const std::string& captionLabel)> EndSession;  // caption label, log closing line
};

// Rebuilds the wash list and reads every option of the current user. A
// missing file, section or key gives the defaults.
void LoadSettings(const std::string& programFolder, TSettingsState& state, const TTextLookup& text = DefaultText,
                  const TSettingsHooks& hooks = {});

// Writes everything back and releases the wash list: it must be rebuilt by a
// load before it is used again. False when the file could not be written
// (it keeps what it had).
bool SaveSettings(const std::string& programFolder, TSettingsState& state, const TSettingsHooks& hooks = {});

}  // namespace Purlex
