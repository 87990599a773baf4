// Where the parts that live outside the main window plug into it: the tray
// icon, the main timer and hot keys, the hook library, the browsers, the
// shredder page, the user object editor and the shell extension. Each is a
// function the program sets; one left empty is skipped (a window test may
// leave them all empty).
#pragma once

#include <windows.h>

#include <functional>

#include "Options.h"

namespace Purlex {

struct TMainFormSeams {
    // The tray icon, added when the window is made and removed when it goes.
    std::function<void(HWND form, const std::string& tip)> AddTrayIcon;
    std::function<void()> RemoveTrayIcon;
    std::function<void()> AnimateTray;  // between two washed objects

    std::function<void()> StartMainTimer;
    std::function<void()> StopMainTimer;
    // After every settings load: the scheduler's countdowns from the pickers.
    std::function<void(const TOptions&)> SettingsLoaded;
    // A scheduler picker changed (kIntervalPicker or kDailyPicker), not during a wash.
    std::function<void(int pickerId)> SchedulerPickerChanged;
    // Hot key `id` (1..3) wanted as `key`: the key now in effect, which its
    // field then shows. Run for all three at start and for one when its field
    // is edited; all three given up at the end.
    std::function<THotKey(int id, THotKey key)> ApplyHotKey;
    std::function<void()> UnregisterHotKeys;
    // The hook library: installed when a settings load ends, removed when a save starts.
    std::function<void()> StartHooks;
    std::function<void()> StopHooks;

    std::function<void()> CloseBrowsers;
    std::function<bool()> BrowserIsRunning;
    std::function<void()> ShowHiddenBrowsers;  // at the end, when hidden by the hot key
    // The browsers a wash closed are not to start a wash of their own.
    std::function<void()> ClearBrowsersWereRunning;

    // The Tasks page's "Wash And Shutdown Windows" button.
    std::function<void()> WashAndShutdownClick;

    // The shredder page on the notebook's last page: made once; shown when
    // its button is pressed. Without it the Erasix button is disabled.
    std::function<bool(HWND form, const RECT& place)> CreateShredderPage;
    std::function<void(bool shown)> ShowShredderPage;

    // The user object editor ("Add", "Edit" on the Objects page, and
    // "Delete"); without them those buttons are hidden. `line` is the wash
    // list entry; true when the entries changed.
    std::function<bool(int line)> EditUserObject;  // -1 adds one
    std::function<bool(int line)> DeleteUserObject;

    // The Explorer extension: registered at start, unregistered at the end
    // unless Windows is ending.
    std::function<void()> RegisterShellExtension;
    std::function<void()> UnregisterShellExtension;

    // Any other message of the main window (tray callback, WM_HOTKEY, the hook
    // library's messages, session end); true when handled, with its result.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)> HandleMessage;
};

}  // namespace Purlex
