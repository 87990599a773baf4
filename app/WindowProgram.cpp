/*
 * Starts the window program. A running instance is activated, or closed for an uninstall;
 * otherwise the tray icon, browser list, main form, shredder page and unattended part are built
 * and wired into the form through seams. The intro stays up while the form is created, for two
 * seconds in all, and then the message loop runs until it ends. All of these parts live on
 * RunWindowProgram's stack, so the seams' lambdas, which capture them by reference, stay valid for
 * the whole loop.
 */
#include "WindowProgram.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <ctime>

#include "BrowserWindows.h"
#include "IntroForm.h"
#include "MainForm.h"
#include "ProgramIdentity.h"
#include "ShellExtension.h"
#include "ShredderPage.h"
#include "TextCase.h"
#include "TrayIcon.h"
#include "Unattended.h"
#include "Uninstaller.h"
#include "UserObjectEditor.h"

namespace Purlex {

namespace {

constexpr DWORD kIntroMilliseconds = 2000;

// What the program plugs into its window today.
TMainFormSeams ProgramSeams(TMainForm& form, TTrayIcon& tray, BrowserWindows& browsers, TShredderPage& shredder,
                            TUnattended& unattended) {
    TMainFormSeams seams;
    seams.AddTrayIcon = [&tray](HWND owner, const std::string& tip) { tray.Add(owner, tip); };
    seams.RemoveTrayIcon = [&tray] { tray.Remove(); };
    seams.AnimateTray = [&tray, &form] {
        // The pictures from the last but one down to the first, 10 ms apart.
        for (int picture = tray.PictureCount() - 2; picture >= 0; --picture) {
            tray.ShowPicture(picture);
            WaitPumping(10, [&form] { form.ProcessMessages(); });
        }
    };
    seams.CloseBrowsers = [&browsers] {
        browsers.FindBrowsers();
        browsers.CloseBrowsers();
    };
    seams.BrowserIsRunning = [&browsers] {
        // The browser list is searched again before each answer, so a browser started since the
        // last search is seen.
        browsers.FindBrowsers();
        return browsers.BrowserIsRunning();
    };
    seams.CreateShredderPage = [&shredder](HWND owner, const RECT& place) { return shredder.Create(owner, place); };
    seams.ShowShredderPage = [&shredder](bool shown) {
        if (shown) shredder.Open();
        shredder.Show(shown);
    };
    seams.EditUserObject = [&form](int line) { return AddOrEditUserObject(form.WashItems(), line); };
    seams.DeleteUserObject = [&form](int line) { return DeleteUserObject(form.WashItems(), line); };
    seams.RegisterShellExtension = [&form] { Purlex::RegisterShellExtension([&form] { form.ProcessMessages(); }); };
    seams.UnregisterShellExtension = [] { Purlex::UnregisterShellExtension(); };
    // Plug receives the same seams object after the program's own entries are set, and its entries
    // travel in the returned copy.
    unattended.Plug(seams);
    return seams;
}

}  // namespace

TWindowStart WindowStartOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return TWindowStart::Show;
    const std::string first = AsciiLower(arguments[0]);
    if (first == "uninstall") return TWindowStart::Uninstall;
    if (first == "/s") return TWindowStart::Hidden;
    return TWindowStart::Show;
}

int RunWindowProgram(TWindowStart start) {
    if (HWND running = FindWindowA(kMainWindowClass, nullptr)) {
        if (start != TWindowStart::Uninstall) {
            PostMessageA(running, WM_ACTIVATE_INSTANCE, 0, 0);
            return 0;
        }
        // Posting does not wait: the old instance is only asked to close before the uninstaller
        // starts.
        PostMessageA(running, WM_CLOSE, 0, 0);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (start == TWindowStart::Uninstall) {
        RunUninstaller();
        return 0;
    }

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_HOTKEY_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    // The intro shows while the window sets itself up, and stays its two
    // seconds in all: the setup's time is not added to the wait.
    ShowIntro();
    const DWORD introShown = GetTickCount();
    TTrayIcon tray;
    BrowserWindows browsers;
    TMainForm form;
    TShredderPage shredder({form.Wash(), [&form] { return form.WashLevel(); }, [&form] { return form.WashLevelText(); },
                            [&form] { form.StopMainTimer(); }, [&form] { form.StartMainTimer(); },
                            [&form] { form.ProcessMessages(); }, [&form] { form.UpdateStatus(); }});
    TUnattended unattended(form, tray, browsers);
    if (!form.Create(ProgramSeams(form, tray, browsers, shredder, unattended), start == TWindowStart::Hidden)) {
        FreeIntro();
        return 1;
    }
    // Unsigned subtraction stays right across a tick-count wrap. With 700 ms of setup the wait is
    // 1300 ms; with 2000 ms or more there is no wait.
    const DWORD spent = GetTickCount() - introShown;
    if (spent < kIntroMilliseconds) WaitPumping(kIntroMilliseconds - spent, [&form] { form.ProcessMessages(); });
    FreeIntro();
    form.ShowAtStart();

    MSG msg{};
    while (TMainForm::PumpOne(msg)) {
    }
    // The exit code is the wParam of the last message that PumpOne left in msg.
    return static_cast<int>(msg.wParam);
}

}  // namespace Purlex
