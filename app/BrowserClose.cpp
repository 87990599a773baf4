#include "BrowserClose.h"

#include <initializer_list>

#include "BrowserRecognition.h"

namespace Purlex {

namespace {

constexpr DWORD kStepWaitMs = 50;
constexpr DWORD kCloseLimitMs = 3000;
// The buttons a dialog is pressed with, most harmless first.
constexpr WPARAM kDialogButtons[] = {8, IDCANCEL, IDABORT, IDNO, IDOK, IDYES};
// Popups of popups are followed this deep at most, so an ownership loop
// cannot recurse for ever.
constexpr int kMaxPopupDepth = 16;

// Posts and waits only while `window` exists; a window that disappears
// simply ends the step.
class CloseSteps {
public:
    CloseSteps(HWND window, const MessagePump& pump) : window_(window), pump_(pump) {}

    bool Alive() const { return IsWindow(window_) != FALSE; }
    void Post(HWND target, UINT message, WPARAM wParam = 0) const {
        // A null target would post to this thread itself.
        if (Alive() && IsWindow(target)) PostMessageA(target, message, wParam, 0);
    }
    void Wait() const {
        if (Alive()) WaitPumping(kStepWaitMs, pump_);
    }

private:
    HWND window_;
    const MessagePump& pump_;
};

// The window's last active popup, when that is a window other than itself.
HWND OtherActivePopup(HWND window) {
    const HWND popup = GetLastActivePopup(window);
    return popup != window && IsWindow(popup) ? popup : nullptr;
}

bool CloseWithPopups(HWND window, HWND owner, bool withPopups, const MessagePump& pump, int depth) {
    if (!IsWindow(window)) return true;
    if (withPopups && depth < kMaxPopupDepth) {
        if (const HWND popup = OtherActivePopup(window))
            if (!CloseWithPopups(popup, owner, true, pump, depth + 1)) return false;
    }
    const CloseSteps steps(window, pump);
    if (steps.Alive()) {
        const bool dialog = (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_POPUP) != 0;
        if (!dialog) {
            steps.Post(window, WM_SYSCOMMAND, SC_CLOSE);
            steps.Wait();
            steps.Post(window, WM_CLOSE);
        } else {
            const HWND parent = GetParent(window);
            steps.Post(parent ? parent : owner, WM_CANCELMODE);
            steps.Wait();
            steps.Post(window, WM_SYSCOMMAND, SC_CLOSE);
            steps.Wait();
            steps.Post(window, WM_CLOSE);
            steps.Wait();
            bool first = true;
            for (const WPARAM button : kDialogButtons) {
                if (!first) steps.Wait();
                first = false;
                steps.Post(window, WM_COMMAND, button);
            }
        }
        steps.Wait();
    }
    return !IsWindow(window);
}

// Explorer frames and "slimbrowser mainframe": close requests to the frame and
// its popup until it has gone; a popup that stays (a question) gets OK once.
void CloseFrame(HWND frame, DWORD start, const MessagePump& pump) {
    const CloseSteps steps(frame, pump);
    while (steps.Alive() && GetTickCount() - start < kCloseLimitMs) {
        if (const HWND popup = OtherActivePopup(frame)) {
            steps.Post(frame, WM_CANCELMODE);
            steps.Post(popup, WM_SYSCOMMAND, SC_CLOSE);
        }
        steps.Post(frame, WM_SYSCOMMAND, SC_CLOSE);
        steps.Wait();
        if (!steps.Alive()) return;
        if (const HWND popup = OtherActivePopup(frame)) {
            steps.Post(popup, WM_COMMAND, IDOK);
            steps.Wait();
            return;
        }
    }
}

// Only listed windows are closed; one the program hid itself still counts.
bool PassesAny(HWND window, std::initializer_list<int> tests, const MessagePump& pump) {
    for (const int test : tests)
        if (PassesWindowTest(window, test, pump, true)) return true;
    return false;
}

}  // namespace

bool CloseWindowAndPopups(HWND window, HWND owner, bool withPopups, const MessagePump& pump) {
    return CloseWithPopups(window, owner, withPopups, pump, 0);
}

void CloseBrowser(HWND window, const MessagePump& pump) {
    if (!IsWindow(window)) return;
    // Measured from the start of the call; unsigned differences survive a wrap.
    const DWORD start = GetTickCount();
    if (FindWindowExA(window, nullptr, "Shell DocObject View", nullptr)) {
        while (IsWindow(window) && GetTickCount() - start < kCloseLimitMs)
            CloseWindowAndPopups(window, nullptr, true, pump);
    } else if (PassesAny(window, {1, 2, 3}, pump)) {
        CloseWindowAndPopups(window, nullptr, false, pump);
    } else if (IsExplorerFrame(window)) {
        CloseFrame(window, start, pump);
    } else if (PassesAny(window, {5, 6, 8, 9, 11}, pump)) {
        CloseWindowAndPopups(window, nullptr, false, pump);
    } else if (PassesWindowTest(window, 10, pump)) {
        CloseFrame(window, start, pump);
    }
}

}  // namespace Purlex
