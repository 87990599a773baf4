// Purlex.dll for real: its hooks in another program (window_maker.exe)
// report window creation and destruction and mouse buttons to a window of
// this test by posted messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "PurlexHook.h"
#include "Scratch.h"
#include "TestLocks.h"
#include "WindowMakerProcess.h"

namespace {

using namespace Purlex;
using AppTest::WindowMakerProcess;

// One posted hook message as it arrived. For window reports, wParam holds the event kind and
// lParam the window's handle. For mouse reports, wParam holds the mouse message.
struct Report {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class HookLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is loaded from a bin folder two levels above the test executable's folder.
        // SetUp stops at once if it isn't found, so no test runs without it.
        library_ = LoadLibraryA((TestSupport::ExeFolder() + "..\\..\\bin\\Purlex.dll").c_str());
        ASSERT_NE(library_, nullptr);
        // The cast goes through void* to turn GetProcAddress's generic result into the typed
        // function pointer.
        start_ = reinterpret_cast<StartHookFunction>(reinterpret_cast<void*>(GetProcAddress(library_, "StartHook")));
        stop_ = reinterpret_cast<StopHookFunction>(reinterpret_cast<void*>(GetProcAddress(library_, "StopHook")));
        ASSERT_TRUE(start_ && stop_);
        // A hidden, zero-size window on this thread. The hooks post their reports to it, so
        // Collect's PeekMessage loop on this same thread receives them.
        target_ = CreateWindowExA(0, "STATIC", "hook target", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(target_, nullptr);
    }
    void TearDown() override {
        // Both kinds are stopped whether or not the test started them or already stopped them.
        if (stop_) {
            stop_(kHookWindows);
            stop_(kHookMouse);
        }
        if (target_) DestroyWindow(target_);
        if (library_) FreeLibrary(library_);
    }

    // The reports that arrive within `milliseconds` (or until `enough` holds).
    std::vector<Report> Collect(DWORD milliseconds, const std::function<bool(const std::vector<Report>&)>& enough) {
        std::vector<Report> reports;
        const DWORD start = GetTickCount();
        // The unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
        while (GetTickCount() - start < milliseconds) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Reports for target_ are kept and not dispatched. Every other message is
                // dispatched, so this thread's windows keep working while the test waits.
                if (msg.hwnd == target_ && (msg.message == WM_HOOK_WINDOW || msg.message == WM_HOOK_MOUSE))
                    reports.push_back({msg.message, msg.wParam, msg.lParam});
                else
                    DispatchMessageA(&msg);
            }
            // The predicate is checked after each drained batch, so waiting ends about 20 ms after
            // the wanted report. A null predicate waits the full time.
            if (enough && enough(reports)) break;
            Sleep(20);
        }
        return reports;
    }
    // With no window given, any lParam matches; the mouse test relies on this.
    static bool Has(const std::vector<Report>& reports, UINT message, WPARAM wParam, HWND window = nullptr) {
        for (const Report& r : reports)
            if (r.message == message && r.wParam == wParam && (!window || r.lParam == reinterpret_cast<LPARAM>(window)))
                return true;
        return false;
    }

    // As a member, the lock is taken before SetUp and released only after TearDown. Other desktop
    // tests can't make windows meanwhile that the hook would report.
    AppTest::TestLock lock_{AppTest::kDesktopLock};
    HMODULE library_ = nullptr;
    StartHookFunction start_ = nullptr;
    StopHookFunction stop_ = nullptr;
    HWND target_ = nullptr;
};

TEST_F(HookLibrary, ReportsAnotherProgramsWindowsComingAndGoing) {
    ASSERT_TRUE(start_(kHookWindows, target_));
    WindowMakerProcess maker({"other"});
    ASSERT_TRUE(maker.Started());
    HWND window = maker.Window("other");
    ASSERT_NE(window, nullptr);
    // Waits up to 10 s, stopping early once the creation of this very window is seen.
    auto reports = Collect(10000, [&](const auto& r) { return Has(r, WM_HOOK_WINDOW, kHookWindowCreated, window); });
    EXPECT_TRUE(Has(reports, WM_HOOK_WINDOW, kHookWindowCreated, window));

    // The default handling of WM_CLOSE destroys the window. It is the helper's only top-level
    // window, so the helper quits, which Ended checks.
    PostMessageA(window, WM_CLOSE, 0, 0);
    reports = Collect(10000, [&](const auto& r) { return Has(r, WM_HOOK_WINDOW, kHookWindowDestroyed, window); });
    EXPECT_TRUE(Has(reports, WM_HOOK_WINDOW, kHookWindowDestroyed, window));
    EXPECT_TRUE(maker.Ended());

    // Stopped: a new window is not reported.
    stop_(kHookWindows);
    WindowMakerProcess after({"other"});
    ASSERT_TRUE(after.Started());
    HWND unseen = after.Window("other");
    // With no predicate, the full 1.5 s passes, so a late report would still be caught.
    reports = Collect(1500, nullptr);
    EXPECT_FALSE(Has(reports, WM_HOOK_WINDOW, kHookWindowCreated, unseen));
}

// Both buttons pressed and released over another program's window, as a
// person does (input through the X server): each change is reported.
TEST_F(HookLibrary, ReportsMouseButtonsPressedOverAnotherProgram) {
    ASSERT_TRUE(start_(kHookMouse, target_));
    WindowMakerProcess maker({"other"});
    ASSERT_TRUE(maker.Started());
    HWND window = maker.Window("other");
    RECT place;
    GetWindowRect(window, &place);
    // The cursor goes to the window's centre, so the clicks land over the other program.
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    // The result is dropped, so nothing reported before the clicks counts.
    Collect(300, nullptr);
    // Presses and releases interleave, and the expectation below needs them reported in this same
    // order.
    for (const DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP}) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flag;
        SendInput(1, &input, sizeof input);
        Sleep(50);
    }
    // Right-button-up is the last input sent, so its report ends the wait.
    const auto reports = Collect(10000, [](const auto& r) { return Has(r, WM_HOOK_MOUSE, WM_RBUTTONUP); });
    std::vector<WPARAM> seen;
    for (const Report& r : reports)
        if (r.message == WM_HOOK_MOUSE) seen.push_back(r.wParam);
    EXPECT_EQ(seen, (std::vector<WPARAM>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP}));
}

TEST_F(HookLibrary, RefusesUnknownKindsAndAMissingWindow) {
    // WH_KEYBOARD is not one of the hook kinds, so it is refused. A null target window is refused
    // for a valid kind.
    EXPECT_FALSE(start_(WH_KEYBOARD, target_));
    EXPECT_FALSE(start_(kHookMouse, nullptr));
    stop_(WH_KEYBOARD);  // nothing to stop: nothing happens
}

}  // namespace
