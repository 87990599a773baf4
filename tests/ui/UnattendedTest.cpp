// Purlex working on its own, driven as a person would: washes from the
// timer, after the last browser closed and at the daily time; the tray icon;
// the hot keys pressed on the keyboard; both mouse buttons; stealth mode; and
// a program folder without the hook library.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "Options.h"
#include "ProgramIdentity.h"
#include "RunningPurlex.h"
#include "WindowTest.h"
#include "Scratch.h"
#include "WindowDriver.h"
#include "WindowMakerProcess.h"

namespace {

using namespace Purlex::MainIds;
using TestSupport::InstalledPurlex;
using UiTest::Eventually;
using UiTest::RunningPurlex;

constexpr char kObject[] = "Unattended Files";

class Unattended : public UiTest::PurlexWindowTest {
protected:
    void SetUp() override {
        program_.AddUserObject(kObject, data_.path(), "Temporary files^*.tmp|");
        program_.SetOption("AutoWashAfterBrowsersCloses", "0");
    }

    void PutFiles() {
        for (int i = 0; i < 5; ++i)
            TestSupport::WriteSized(data_ / ("file" + std::to_string(i) + ".tmp"), 3000);
    }
    bool Washed() const { return TestSupport::ListNames(data_.path()).empty(); }
    // The washes of the object the log tells of.
    int WashesLogged() const {
        const std::string log = TestSupport::Exists(program_.log()) ? TestSupport::ReadBytes(program_.log()) : "";
        const std::string line = std::string(" Washing: User Object ") + kObject;
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    }
    static std::string Caption(HWND window) {
        char text[128] = "?";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // Both buttons down over the window, then up: the boss key.
    static void BothButtons(HWND window) {
        TestSupport::MoveMouseTo(window, 400, 20);
        Sleep(200);
        for (const DWORD flag :
             {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flag;
            SendInput(1, &input, sizeof input);
            Sleep(60);
        }
    }
    // Whether the tray holds the program's icon (asked as its owner would).
    static bool InTray(HWND window) {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof data;
        data.hWnd = window;
        data.uID = 100;
        return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
    }
    // Clicks the tray's icons from the right until the window shows. Icons
    // of programs the tests ended sit there too until a click finds their
    // window gone and Explorer drops them, so the row is swept more than once.
    static bool ClickTrayIcon(HWND window) {
        HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
        if (!tray) return false;
        RECT client;
        GetClientRect(tray, &client);
        const int width = GetSystemMetrics(SM_CXSMICON) + 4;
        for (int sweep = 0; sweep < 3; ++sweep)
            for (int slot = 0; slot < 12; ++slot) {
                TestSupport::ClickAt(tray, client.right - width * slot - width / 2, client.bottom / 2);
                if (Eventually([window] { return IsWindowVisible(window) != FALSE; }, 800)) return true;
            }
        return false;
    }
    // A balloon over the tray (Explorer's balloon tooltip) in sight.
    static bool BalloonShown() {
        bool shown = false;
        EnumWindows(
            [](HWND window, LPARAM found) -> BOOL {
                char name[64] = "";
                GetClassNameA(window, name, sizeof name);
                if (std::string(name) != TOOLTIPS_CLASSA || !IsWindowVisible(window) ||
                    !(GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON))
                    return TRUE;
                *reinterpret_cast<bool*>(found) = true;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&shown));
        return shown;
    }
    static bool StaysHidden(HWND window, DWORD milliseconds) {
        return !Eventually([window] { return IsWindowVisible(window) != FALSE; }, milliseconds);
    }

    TestSupport::ScratchDir data_{"unattended wash"};
};

// Started into the tray with a 2-second interval and "Stay In Tray During
// Wash": the files go again and again, and the window stays in the tray.
TEST_F(Unattended, TheIntervalWashRunsAgainAndAgainFromTheTray) {
    PutFiles();
    program_.SetOption("AutoWashTimeInterval", "1");
    program_.SetOption("AutoWashTimeIntervalTime", Purlex::TimeToText({0, 0, 2}));
    program_.SetOption("StayInTrayDuringWash", "1");
    RunningPurlex purlex(program_, "/s");
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    ASSERT_TRUE(Eventually([this] { return Washed(); }, 20000));
    // The tray tells what went.
    EXPECT_TRUE(Eventually([] { return BalloonShown(); }, 10000));
    PutFiles();
    EXPECT_TRUE(Eventually([this] { return Washed(); }, 20000));
    EXPECT_GE(WashesLogged(), 2);
    EXPECT_FALSE(IsWindowVisible(window));
}

// A browser open at one tick and closed before the next: one wash, on the
// next tick, and no more.
TEST_F(Unattended, TheLastBrowserClosingStartsExactlyOneWash) {
    PutFiles();
    program_.SetOption("AutoWashAfterBrowsersCloses", "1");
    program_.SetOption("StayInTrayDuringWash", "1");
    AppTest::WindowMakerProcess browser({"mozilla"});
    ASSERT_TRUE(browser.Started());
    RunningPurlex purlex(program_, "/s");
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    Sleep(2500);  // a tick has seen the browser
    EXPECT_FALSE(Washed());
    PostMessageA(browser.Window("mozilla"), WM_CLOSE, 0, 0);
    ASSERT_TRUE(browser.Ended());
    ASSERT_TRUE(Eventually([this] { return Washed(); }, 20000));
    Sleep(3000);
    EXPECT_EQ(WashesLogged(), 1);
}

// Stealth mode by its hot key: no caption, no window; the daily wash at its
// time keeps it so; the hot key again brings the window back.
TEST_F(Unattended, ADailyWashInStealthModeKeepsTheWindowHidden) {
    // An earlier test's balloon has gone.
    ASSERT_TRUE(Eventually([] { return !BalloonShown(); }, 40000));
    PutFiles();
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wHour == 23 && now.wMinute == 59 && now.wSecond > 30) Sleep(31000);  // the daily time is today's
    GetLocalTime(&now);
    const int at = (now.wHour * 60 + now.wMinute) * 60 + now.wSecond + 12;
    program_.SetOption("AutoWashDailyTime", "1");
    program_.SetOption("AutoWashDailyTimeTime", Purlex::TimeToText({at / 3600, at / 60 % 60, at % 60}));
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    TestSupport::ClickAt(window, 400, 20);
    ASSERT_TRUE(InTray(window));
    TestSupport::PressKey(VK_F12, {VK_CONTROL});
    ASSERT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    EXPECT_EQ(Caption(window), "");
    EXPECT_FALSE(InTray(window));
    ASSERT_FALSE(Washed());

    bool shown = false;
    ASSERT_TRUE(Eventually(
        [&] {
            shown = shown || IsWindowVisible(window);
            return Washed();
        },
        30000));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(StaysHidden(window, 1500));
    // Nothing in the tray tells of it either (Explorer shows a balloon 2 s after it is asked for).
    EXPECT_FALSE(Eventually([] { return BalloonShown(); }, 3000));
    EXPECT_EQ(WashesLogged(), 1);

    TestSupport::PressKey(VK_F12, {VK_CONTROL});
    EXPECT_TRUE(Eventually([window] { return IsWindowVisible(window) != FALSE; }));
    EXPECT_EQ(Caption(window), Purlex::kWindowCaption);
    EXPECT_TRUE(InTray(window));
}

// Hidden with its "x" button, the window comes back from a click on its tray
// icon; after Explorer restarted (its tray emptied, "TaskbarCreated" sent)
// the icon is there again.
TEST_F(Unattended, TheTrayIconBringsTheWindowBackAlsoAfterExplorerRestarted) {
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(InTray(window));
    purlex.Click(kHide);
    ASSERT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    EXPECT_TRUE(ClickTrayIcon(window));

    // What a new Explorer finds: an empty tray; then its broadcast.
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 100;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    ASSERT_FALSE(InTray(window));
    PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(Eventually([window] { return InTray(window); }));
    purlex.Click(kHide);
    ASSERT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    EXPECT_TRUE(ClickTrayIcon(window));
}

// A new key typed into the stealth field counts once released; the old key
// does nothing from then on.
TEST_F(Unattended, EditingAHotKeyFieldRegistersTheNewKeyOnRelease) {
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    purlex.Click(kHotKeys);
    ASSERT_TRUE(Eventually([&] { return purlex.Visible(kStealthModeKey); }));
    HWND field = purlex.Control(kStealthModeKey);
    EXPECT_EQ(SendMessageA(field, HKM_GETHOTKEY, 0, 0), MAKEWORD(VK_F12, HOTKEYF_CONTROL));
    TestSupport::Click(field);
    TestSupport::PressKey(VK_F9, {VK_CONTROL});
    ASSERT_TRUE(
        Eventually([field] { return SendMessageA(field, HKM_GETHOTKEY, 0, 0) == MAKEWORD(VK_F9, HOTKEYF_CONTROL); }));

    // The keys pressed elsewhere (the desktop beside the window), as global keys are.
    TestSupport::ClickAt(GetDesktopWindow(), 960, 80);
    TestSupport::PressKey(VK_F12, {VK_CONTROL});
    EXPECT_FALSE(Eventually([window] { return !IsWindowVisible(window); }, 1500));
    TestSupport::PressKey(VK_F9, {VK_CONTROL});
    EXPECT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    TestSupport::PressKey(VK_F9, {VK_CONTROL});
    EXPECT_TRUE(Eventually([window] { return IsWindowVisible(window) != FALSE; }));
}

// A hot key another program holds at start: the field is left empty.
TEST_F(Unattended, AHotKeyTakenByAnotherProgramLeavesItsFieldEmpty) {
    const Purlex::THotKey taken{VK_F7, Purlex::kHotKeyCtrl | Purlex::kHotKeyAlt};
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F7));
    program_.SetOption("StealthModeHotKey", Purlex::ShortcutToText(taken));
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    EXPECT_EQ(SendMessageA(purlex.Control(kStealthModeKey), HKM_GETHOTKEY, 0, 0), 0);
    EXPECT_EQ(SendMessageA(purlex.Control(kHideShowBrowsersKey), HKM_GETHOTKEY, 0, 0),
              MAKEWORD(VK_F11, HOTKEYF_CONTROL));
    UnregisterHotKey(nullptr, 1);
}

// Both mouse buttons hide the program with the hide/show option off; with it
// on they hide the browsers too.
TEST_F(Unattended, BothMouseButtonsHideTheProgramAndWithTheOptionTheBrowsers) {
    AppTest::WindowMakerProcess browser({"mozilla"});
    ASSERT_TRUE(browser.Started());
    HWND browserWindow = browser.Window("mozilla");
    for (const bool hideBrowsers : {false, true}) {
        program_.SetOption("HideShowAllBrowserWindows", hideBrowsers ? "1" : "0");
        RunningPurlex purlex(program_);
        HWND window = purlex.ShownWindow();
        ASSERT_NE(window, nullptr);
        Sleep(500);
        BothButtons(window);
        EXPECT_TRUE(Eventually([window] { return !IsWindowVisible(window); })) << hideBrowsers;
        if (hideBrowsers)
            EXPECT_TRUE(Eventually([browserWindow] { return !IsWindowVisible(browserWindow); }));
        else
            EXPECT_TRUE(IsWindowVisible(browserWindow));
    }
}

// Without Purlex.dll the program starts and works; only the boss key is gone.
TEST_F(Unattended, WithoutTheHookLibraryOnlyTheBossKeyIsMissing) {
    ASSERT_TRUE(program_.RemoveHookLibrary());
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    Sleep(500);
    BothButtons(window);
    EXPECT_FALSE(Eventually([window] { return !IsWindowVisible(window); }, 1500));
    TestSupport::PressKey(VK_F12, {VK_CONTROL});
    EXPECT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    EXPECT_FALSE(purlex.Ended());
}

// Windows' query before it ends, with "Wash On Windows Shutdown" off: let
// through at once, nothing washed. (With the option on, the program ends
// Windows itself, which under Wine ends every program of the prefix: that
// case runs in a prefix of its own.)
TEST_F(Unattended, WithoutTheShutdownOptionTheEndQueryIsLetThrough) {
    PutFiles();
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, DWORD_PTR(TRUE));
    Sleep(1500);
    EXPECT_FALSE(Washed());
}

}  // namespace
