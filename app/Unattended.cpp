/*
 * Joins the main window to the unattended parts: the one-second timer and its scheduler, the hot
 * keys, the hook library, the tray icon and the shutdown tasks. Plug fills the form's seams with
 * lambdas that call into this object. HandleMessage sees the window's messages first and reports
 * whether it handled each one completely. Ticks, hot keys, hook reports and the two-button mouse
 * gesture act on the form, the browser windows and the tray, and the stealth flag decides whether
 * anything is shown.
 */
#include "Unattended.h"

#include "MainWindowIds.h"
#include "ProgramIdentity.h"
#include "WashTexts.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

constexpr UINT_PTR kMainTimerId = 0x5150;
// The timer fires at the scheduler's tick length, so each WM_TIMER counts down exactly one
// kTickMs.
constexpr UINT kMainTimerMs = static_cast<UINT>(TScheduler::kTickMs);

bool IsLeftDown(WPARAM message) {
    return message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN;
}
bool IsLeftUp(WPARAM message) {
    return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
}
bool IsRightDown(WPARAM message) {
    return message == WM_RBUTTONDOWN || message == WM_NCRBUTTONDOWN;
}
bool IsRightUp(WPARAM message) {
    return message == WM_RBUTTONUP || message == WM_NCRBUTTONUP;
}

// Windows Vista and later tell the user why shutdown waits; earlier ones have no such call.
using ReasonCreate = BOOL(WINAPI*)(HWND, LPCWSTR);
using ReasonDestroy = BOOL(WINAPI*)(HWND);

FARPROC User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? GetProcAddress(user32, name) : nullptr;
}

std::wstring Wide(const std::string& text) {
    // The first call returns the wide length including the terminating zero, which the resize
    // below drops: "abc" gives 4, kept as 3.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) return L"";
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

}  // namespace

TUnattended::TUnattended(TMainForm& form, TTrayIcon& tray, BrowserWindows& browsers, TScheduler::Clock clock)
    : form_(form),
      tray_(tray),
      browsers_(browsers),
      scheduler_(std::move(clock)),
      shutdown_(TShutdownActions{
          .WashOnShutdown = [this] { return form_.ShownOptions().WashOnWindowsShutdown; },
          .Washing = [this] { return form_.Washing(); },
          .PostShutdownWash = [this] { PostMessageA(form_.Handle(), WM_SHUTDOWN_WASH, 0, 0); },
          .RunWash =
              [this] {
                  // In stealth mode the wash runs without bringing up the wash page.
                  if (!stealth_) form_.ShowWashPageWithLevel();
                  form_.RunUnattendedWash(stealth_);
              },
          .EndWindows = [](TExitWindowsKind kind) { return EndWindows(kind); },
          .WindowsEnding = [this] { form_.SetWindowsEnding(true); },
          .ShutdownReason = [this](bool washing) { ShutdownReason(washing); },
      }),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {}

void TUnattended::Plug(TMainFormSeams& seams) {
    seams.StartMainTimer = [this] { StartTimer(); };
    seams.StopMainTimer = [this] { StopTimer(); };
    seams.SettingsLoaded = [this](const TOptions& options) { scheduler_.Prime(options); };
    seams.SchedulerPickerChanged = [this](int picker) {
        // Any picker other than the interval picker is taken to be the daily one.
        if (picker == MainIds::kIntervalPicker)
            scheduler_.IntervalChanged(form_.ShownOptions());
        else
            scheduler_.DailyChanged(form_.ShownOptions());
    };
    seams.ApplyHotKey = [this](int id, THotKey key) { return hotKeys_.Apply(form_.Handle(), id, key); };
    seams.UnregisterHotKeys = [this] { hotKeys_.UnregisterAll(form_.Handle()); };
    seams.StartHooks = [this] { hooks_.Start(form_.Handle()); };
    seams.StopHooks = [this] { hooks_.Stop(); };
    seams.ShowHiddenBrowsers = [this] {
        if (browsers_.BrowsersHidden()) browsers_.ShowBrowsers();
    };
    seams.ClearBrowsersWereRunning = [this] { scheduler_.ClearBrowsersWereRunning(); };
    seams.WashAndShutdownClick = [this] { shutdown_.WashAndShutdown(true); };
    seams.HandleMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        return HandleMessage(message, wParam, lParam, result);
    };
}

bool TUnattended::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_TIMER:
            // Other timers of the window are left to the form.
            if (wParam != kMainTimerId) return false;
            Tick();
            return true;
        case WM_HOTKEY:
            // Hot keys, hook reports and tray clicks are acted on here but still passed on to the
            // form, since these cases return false.
            HotKey(wParam);
            return false;
        case WM_HOOK_WINDOW:
            if (wParam == kHookWindowCreated) browsers_.RegisterBrowserWindow(reinterpret_cast<HWND>(lParam));
            if (wParam == kHookWindowDestroyed) browsers_.UnregisterBrowserWindow(reinterpret_cast<HWND>(lParam));
            return false;
        case WM_HOOK_MOUSE:
            MouseButton(wParam);
            return false;
        case WM_TRAY_CALLBACK:
            if (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) form_.Restore();
            return false;
        case WM_QUERYENDSESSION:
            // ENDSESSION_LOGOFF in lParam tells a log-off from a shutdown; the answer goes back to
            // Windows through result.
            result = shutdown_.QueryEnd((static_cast<DWORD>(lParam) & ENDSESSION_LOGOFF) != 0) ? TRUE : FALSE;
            return true;
        case WM_SHUTDOWN_WASH:
            shutdown_.WashAndShutdown(false);
            return true;
        case WM_ENDSESSION:
            // The program ends with Windows: its settings are saved as at a close.
            if (wParam && !form_.Washing()) {
                form_.SetWindowsEnding(true);
                SendMessageA(form_.Handle(), WM_CLOSE, 0, 0);
            }
            return true;
        default:
            // Explorer started again: its tray lost the icon.
            if (message == taskbarCreated_ && taskbarCreated_ != 0) tray_.Restore();
            return false;
    }
}

void TUnattended::StartTimer() {
    // SetTimer on the same id replaces a running timer, so repeated starts still leave one timer.
    SetTimer(form_.Handle(), kMainTimerId, kMainTimerMs, nullptr);
    // Called again at the end of every wash: the tray picture falls back and
    // a shutdown wash that waited for this one runs.
    tray_.ShowPicture(0);
    shutdown_.WashEnded();
}

void TUnattended::StopTimer() {
    KillTimer(form_.Handle(), kMainTimerId);
}

void TUnattended::Tick() {
    // A WM_TIMER arriving while a tick is still in progress is dropped, as is any tick during a
    // wash.
    if (ticking_ || form_.Washing()) return;
    ticking_ = true;
    // While this is true the scheduler is not ticked at all, so its countdowns stand still.
    if (!form_.FollowWindowsUser()) {
        const TSchedulerSteps steps{
            .BrowserIsRunning =
                [this] {
                    // The browser list is refreshed before each check, so the answer reflects the
                    // windows open at this moment.
                    browsers_.FindBrowsers();
                    return browsers_.BrowserIsRunning();
                },
            .ForgetHiddenBrowsers = [this] { browsers_.ForgetHidden(); },
            .AdvanceTray = [this] { tray_.Advance(); },
            .RunWash = [this](TScheduledWash cause) { ScheduledWash(cause); },
        };
        scheduler_.Tick(form_.ShownOptions(), steps);
    }
    ticking_ = false;
}

void TUnattended::ScheduledWash(TScheduledWash cause) {
    // Read before the wash, because a daily wash restores the window.
    const bool outOfSight = form_.IsMinimisedOrHidden();
    if (cause == TScheduledWash::Daily && !stealth_) {
        form_.Restore();
        form_.ShowWashPageWithLevel();
    }
    // The balloon appears only when the wash reports true, the window was out of sight, stealth is
    // off and the option asks for it.
    if (form_.RunUnattendedWash(stealth_) && outOfSight && !stealth_ && form_.ShownOptions().TrayMessageAfterWash)
        TellWhatWasWashed();
}

void TUnattended::TellWhatWasWashed() {
    const WashState& state = form_.State();
    // The text is the entry count, the word for entries, and the byte total in parentheses as
    // SizeToText writes it.
    const std::string what = std::to_string(state.WashEntriesTotal) + " " + WindowText(923, "entries") + " (" +
                             SizeToText(state.WashBytesTotal) + ")";
    tray_.ShowBalloon(WindowText(922, "Purlex has washed"), what);
}

void TUnattended::HotKey(WPARAM id) {
    // While a hot-key field is being edited the keys do nothing, so typing a combination into the
    // field does not trigger it.
    if (form_.HotKeyEditing()) return;
    const TOptions& options = form_.ShownOptions();
    if (id == kCloseBrowsersHotKey && options.CloseAllBrowserWindows) {
        browsers_.FindBrowsers();
        browsers_.CloseBrowsers();
    }
    if (id == kHideShowBrowsersHotKey && options.HideShowAllBrowserWindows) ToggleBrowsers();
    if (id == kStealthHotKey && options.StealthMode) ToggleStealth();
}

void TUnattended::ToggleBrowsers() {
    if (form_.HotKeyEditing()) return;
    // Hidden browsers are shown from the list kept when they were hidden; only hiding searches for
    // browsers afresh.
    if (browsers_.BrowsersHidden()) {
        browsers_.ShowBrowsers();
        return;
    }
    browsers_.FindBrowsers();
    browsers_.HideBrowsers();
}

void TUnattended::ToggleStealth() {
    if (form_.HotKeyEditing()) return;
    if (stealth_) {
        // Leaving stealth restores the caption and the tray icon before showing the window;
        // entering stealth clears the caption, removes the icon and hides the window.
        stealth_ = false;
        form_.SetCaption(kWindowCaption);
        tray_.Add(form_.Handle(), kWindowCaption);
        form_.Restore();
        return;
    }
    stealth_ = true;
    form_.SetCaption("");
    tray_.Remove();
    form_.HideToTray();
}

void TUnattended::MouseButton(WPARAM message) {
    if (IsLeftDown(message)) leftDown_ = true;
    if (IsLeftUp(message)) leftDown_ = false;
    if (IsRightDown(message)) rightDown_ = true;
    if (IsRightUp(message)) rightDown_ = false;
    // Fires once both buttons are down together, pressed in either order. Both flags are then
    // cleared, so holding the buttons fires the gesture only once.
    if (!leftDown_ || !rightDown_) return;
    leftDown_ = rightDown_ = false;
    if (form_.ShownOptions().HideShowAllBrowserWindows) ToggleBrowsers();
    // The window hides to the tray whether or not the browsers were toggled.
    form_.HideToTray();
}

void TUnattended::ShutdownReason(bool washing) {
    if (washing) {
        // Both functions are looked up at run time; where user32 lacks them, no reason is shown
        // and no reason is removed.
        if (auto create =
                reinterpret_cast<ReasonCreate>(reinterpret_cast<void*>(User32Function("ShutdownBlockReasonCreate"))))
            create(form_.Handle(), Wide(WindowText(728, "Purlex is washing\x85")).c_str());
        return;
    }
    if (auto destroy =
            reinterpret_cast<ReasonDestroy>(reinterpret_cast<void*>(User32Function("ShutdownBlockReasonDestroy"))))
        destroy(form_.Handle());
}

}  // namespace Purlex
