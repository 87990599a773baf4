// What the program does without a click: the one-second main timer with its
// scheduler, the tray icon's clicks and its return after Explorer restarts,
// the three global hot keys, the boss key (both mouse buttons), stealth
// mode, the hook library's notifications and the shutdown tasks. It plugs
// into the main window through its seams.
#pragma once

#include <windows.h>

#include "BrowserWindows.h"
#include "HookLibrary.h"
#include "HotKeys.h"
#include "MainForm.h"
#include "Scheduler.h"
#include "ShutdownTasks.h"
#include "TrayIcon.h"

namespace Purlex {

class TUnattended {
public:
    TUnattended(TMainForm& form, TTrayIcon& tray, BrowserWindows& browsers,
                TScheduler::Clock clock = TScheduler::LocalTimeOfDay);
    TUnattended(const TUnattended&) = delete;
    TUnattended& operator=(const TUnattended&) = delete;

    // Sets the seams this part answers (before the window is created).
    void Plug(TMainFormSeams& seams);

private:
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void StartTimer();
    void StopTimer();
    void Tick();
    void ScheduledWash(TScheduledWash cause);
    void TellWhatWasWashed();
    void HotKey(WPARAM id);
    void ToggleBrowsers();
    void ToggleStealth();
    void MouseButton(WPARAM message);
    void ShutdownReason(bool washing);

    TMainForm& form_;
    TTrayIcon& tray_;
    BrowserWindows& browsers_;
    THookLibrary hooks_;
    THotKeys hotKeys_;
    TScheduler scheduler_;
    TShutdownTasks shutdown_;
    UINT taskbarCreated_ = 0;
    bool ticking_ = false;
    bool stealth_ = false;
    bool leftDown_ = false, rightDown_ = false;
};

}  // namespace Purlex
