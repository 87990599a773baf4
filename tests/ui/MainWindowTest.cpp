// The main window as a person uses it: the real purlex.exe started in the
// sandbox's virtual desktop, its controls found by id, clicked, read back.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "InstalledPurlex.h"
#include "ProgramShortcuts.h"
#include "Scratch.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "RunningPurlex.h"
#include "WindowTest.h"
#include "WindowDriver.h"

namespace {

using namespace Purlex::MainIds;
using TestSupport::InstalledPurlex;
using UiTest::Eventually;
using UiTest::RunningPurlex;

class MainWindow : public UiTest::PurlexWindowTest {
protected:
    // Clicks Quit and answers the question with Yes (true) or No.
    static void Quit(RunningPurlex& purlex, bool yes) {
        // A failing ASSERT here returns only from this helper; the calling test goes on.
        purlex.Click(kQuit);
        // The quit question comes up as a TMessageDlgBox; IDOK answers Yes and IDCANCEL answers
        // No.
        HWND box = purlex.WaitForWindowOfClass("TMessageDlgBox");
        ASSERT_NE(box, nullptr);
        TestSupport::Click(GetDlgItem(box, yes ? IDOK : IDCANCEL));
        ASSERT_TRUE(Eventually([box] { return !IsWindowVisible(box); }));
    }
};

TEST_F(MainWindow, TwoStartsGiveOneWindowAndTheFirstComesForward) {
    RunningPurlex first(program_);
    HWND window = first.ShownWindow();
    ASSERT_NE(window, nullptr);
    // Minimised first, so the second start's effect shows as the first window coming back from the
    // icon.
    first.Click(kMinimise);
    ASSERT_TRUE(Eventually([window] { return IsIconic(window) != FALSE; }));

    RunningPurlex second(program_);
    // The second start opens no window of its own; it ends with exit code 0 within 20 seconds.
    EXPECT_TRUE(second.Ended(20000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_TRUE(Eventually([window] { return !IsIconic(window) && IsWindowVisible(window); }));
    EXPECT_FALSE(first.Ended());
}

TEST_F(MainWindow, StartedWithSlashSItGoesToTheTrayAfterTheIntro) {
    RunningPurlex purlex(program_, "/S");
    HWND window = purlex.Window();
    ASSERT_NE(window, nullptr);
    // Shown for a moment after the intro, then hidden; the program runs on.
    ASSERT_TRUE(Eventually([window] { return IsWindowVisible(window) != FALSE; }, 20000));
    // A timeout of 0: by the time the main window is shown, the intro must already be gone.
    EXPECT_EQ(purlex.WaitForWindowOfClass("TIntroForm", 0), nullptr);
    EXPECT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    // Hidden to the tray, not minimised.
    EXPECT_FALSE(IsIconic(window));
    EXPECT_FALSE(purlex.Ended());

    // A later start brings the hidden window back, just as with two ordinary starts.
    RunningPurlex second(program_);
    EXPECT_TRUE(second.Ended(20000));
    EXPECT_TRUE(Eventually([window] { return IsWindowVisible(window) != FALSE; }));
}

TEST_F(MainWindow, AltF4AndTheHideButtonDoNotEndTheProgram) {
    RunningPurlex purlex(program_);
    HWND window = purlex.ShownWindow();
    ASSERT_NE(window, nullptr);
    TestSupport::ClickAt(window, 400, 20);  // the background: the window has the keyboard
    TestSupport::PressKey(VK_F4, {VK_MENU});
    // A fixed wait: nothing would signal that Alt+F4 was ignored, so the check comes after a
    // second.
    Sleep(1000);
    EXPECT_FALSE(purlex.Ended());
    EXPECT_TRUE(IsWindowVisible(window));

    purlex.Click(kHide);
    EXPECT_TRUE(Eventually([window] { return !IsWindowVisible(window); }));
    // Ended(1000) waits up to a second for an exit that must not come.
    EXPECT_FALSE(purlex.Ended(1000));
}

// Quit answered No changes nothing; options changed, quit with Yes (the about
// box shows meanwhile), started again: the same options.
TEST_F(MainWindow, OptionsOutliveTheProgramAndQuitAsksFirst) {
    {
        // The scope ends this RunningPurlex before the second start, so the options seen later
        // come back from what the first run stored.
        RunningPurlex purlex(program_);
        ASSERT_NE(purlex.ShownWindow(), nullptr);
        purlex.Click(kOptions);
        // Each page's controls are waited for before they are read, since the page switch happens
        // in the other process.
        ASSERT_TRUE(Eventually([&] { return purlex.Visible(kStayInTrayDuringWash); }));
        ASSERT_FALSE(purlex.Checked(kStayInTrayDuringWash));
        purlex.Click(kStayInTrayDuringWash);
        // kIEButton is toggled without being read first; the restarted program expects it
        // unchecked.
        purlex.Click(kIEButton);
        purlex.Click(kTasks);
        ASSERT_TRUE(Eventually([&] { return purlex.Visible(kLogActivities); }));
        purlex.Click(kLogActivities);  // on in the fixture: now off
        // Turning logging off disables the Show Log control.
        EXPECT_TRUE(Eventually([&] { return !purlex.Enabled(kShowLog); }));

        Quit(purlex, false);
        // After No, the program is still running and its window still shows.
        EXPECT_FALSE(purlex.Ended(1000));
        EXPECT_TRUE(IsWindowVisible(purlex.Window()));

        Quit(purlex, true);
        // The about box appears while the program is closing, before the process ends.
        EXPECT_NE(purlex.WaitForWindowOfClass("TAboutBox", 3000), nullptr);
        ASSERT_TRUE(purlex.Ended(15000));
        EXPECT_EQ(purlex.ExitCode(), 0u);
    }
    RunningPurlex again(program_);
    ASSERT_NE(again.ShownWindow(), nullptr);
    EXPECT_TRUE(again.Checked(kStayInTrayDuringWash));
    EXPECT_FALSE(again.Checked(kIEButton));
    EXPECT_FALSE(again.Checked(kLogActivities));
    // Never clicked here, so it keeps the state it had before across both runs.
    EXPECT_TRUE(again.Checked(kCloseAllBrowsers));
}

TEST_F(MainWindow, TheDesktopShortcutBoxMakesAndRemovesExactlyOneLink) {
    // Any existing desktop link is removed first, so the box starts unchecked.
    Purlex::DeleteProgramShortcut(Purlex::TProgramShortcut::Desktop);
    // Counts the link in both the all-users and the per-user desktop folder, so a link made in
    // either one is seen.
    const auto links = [] {
        int count = 0;
        for (const bool allUsers : {true, false})
            count +=
                TestSupport::Exists(Purlex::ShortcutFolder(Purlex::TProgramShortcut::Desktop, allUsers) + "Purlex.LNK");
        return count;
    };
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    purlex.Click(kOptions);
    ASSERT_TRUE(Eventually([&] { return purlex.Visible(kDesktopShortcut); }));
    ASSERT_FALSE(purlex.Checked(kDesktopShortcut));
    purlex.Click(kDesktopShortcut);
    EXPECT_TRUE(Eventually([&] { return links() == 1; }));
    purlex.Click(kDesktopShortcut);
    EXPECT_TRUE(Eventually([&] { return links() == 0; }));
}

TEST_F(MainWindow, TwelveObjectsKeepTheObjectColumnAt270) {
    TestSupport::ScratchDir folder("twelve");
    // Every object uses the same empty scratch folder and a mask that matches nothing there, hence
    // "0/0 Kb".
    for (int i = 1; i <= 12; ++i)
        program_.AddUserObject("Object " + std::to_string(i), folder.path(), "None^*.none|");
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    ASSERT_EQ(purlex.RowCount(kWashList), 12);
    // The width of column 0, asked of the list view by message across processes.
    EXPECT_EQ(SendMessageA(purlex.Control(kWashList), LVM_GETCOLUMNWIDTH, 0, 0), 270);
    EXPECT_EQ(purlex.CellText(kWashList, 0, 1), "0/0 Kb");
    EXPECT_EQ(purlex.Text(kLastWashLabel), "N/A");
}

// A wash started and stopped with the Go button; the page buttons do nothing meanwhile.
TEST_F(MainWindow, AWashRunsFromTheGoButtonAndStopsWhenItIsPressedAgain) {
    TestSupport::ScratchDir data("window wash");
    // 400 files of 64 KiB each make a wash long enough to be stopped part way.
    constexpr std::size_t kFiles = 400;
    for (std::size_t i = 0; i < kFiles; ++i)
        TestSupport::WriteSized(data / ("file" + std::to_string(i) + ".tmp"), 64 * 1024);
    program_.AddUserObject("Window Wash Files", data.path(), "Temporary files^*.tmp|");
    program_.SetOption("WashBlurMode", "7");  // 35 passes, every one flushed: slow enough to stop
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    ASSERT_EQ(purlex.RowCount(kWashList), 1);
    purlex.Click(kGoWash);
    ASSERT_TRUE(Eventually([&] { return purlex.Text(kGoWash) == "Stop!"; }));
    purlex.Click(kObjects);
    // A fixed wait for a page switch that must not happen.
    Sleep(300);
    EXPECT_FALSE(purlex.Visible(kWashingList));
    EXPECT_TRUE(purlex.Visible(kWashList));
    const auto left = [&data] { return TestSupport::ListNames(data.path()).size(); };
    // kFiles - 5 = 395, so at least six files must be gone before the stop, proving the wash is
    // running.
    ASSERT_TRUE(Eventually([&] { return left() < kFiles - 5; }, 60000));
    purlex.Click(kGoWash);
    ASSERT_TRUE(Eventually([&] { return purlex.Text(kProgressLabel) == "Done Washing..."; }, 60000));
    EXPECT_EQ(purlex.Text(kGoWash), "Go..");
    EXPECT_NE(purlex.Text(kLastWashLabel), "N/A");
    // Files remain, so the stop cut the wash short.
    EXPECT_GT(left(), 0u);
}

// "Run Test" lists what a wash would remove and removes nothing; leaving the
// Objects page closes the results.
TEST_F(MainWindow, ATestRunListsWhatAWashWouldRemoveAndLeavingThePageClosesIt) {
    TestSupport::ScratchDir data("window test run");
    TestSupport::WriteSized(data / "a.tmp", 100);
    TestSupport::WriteSized(data / "b.tmp", 200);
    program_.AddUserObject("Test Run Files", data.path(), "Temporary files^*.tmp|");
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    purlex.Click(kObjects);
    ASSERT_TRUE(Eventually([&] { return purlex.Visible(kRunTest); }));
    purlex.Click(kRunTest);
    HWND results = purlex.WaitForWindowOfClass("TPurlexTestWindow");
    ASSERT_NE(results, nullptr);
    // Control id 100 of the results window is the text box holding the report.
    HWND box = GetDlgItem(results, 100);
    // Asked of the box itself: GetWindowText reads only captions across processes.
    const auto text = [box] {
        // WM_GETTEXTLENGTH plus one leaves room for the terminator; the string is then cut to the
        // length WM_GETTEXT reports.
        std::string all(static_cast<std::size_t>(SendMessageA(box, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
        all.resize(
            static_cast<std::size_t>(SendMessageA(box, WM_GETTEXT, all.size(), reinterpret_cast<LPARAM>(all.data()))));
        return all;
    };
    // "<<<<" appears once the report is complete; if it never does, the whole text is printed with
    // the failure.
    ASSERT_TRUE(Eventually([&] { return text().find("<<<<") != std::string::npos; }, 30000)) << text();
    const std::string lines = text();
    // rfind from position 0 is a starts-with test: the report must open with ">>>>" and the start
    // line.
    EXPECT_EQ(lines.rfind(">>>>\r\nPurlex Test Run started ", 0), 0u) << lines;
    EXPECT_NE(lines.find("**** Test Run Files ****"), std::string::npos);
    EXPECT_NE(lines.find("a.tmp 0.10 Kb"), std::string::npos);
    // 300 bytes is the two files' 100 + 200.
    EXPECT_NE(lines.find("2 items found to wash, total size 300 bytes"), std::string::npos);
    // Both files are still there after the test run.
    EXPECT_EQ(TestSupport::ListNames(data.path()).size(), 2u);
    EXPECT_TRUE(purlex.Visible(kWashingList));  // back on the Objects page

    // Ctrl+S in the results saves them where the file dialog says.
    TestSupport::Click(box);
    TestSupport::PressKey('S', {VK_CONTROL});
    HWND dialog = purlex.WaitForWindowOfClass("#32770");
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    const std::string saved = data / "saved results.txt";
    HWND name = GetDlgItem(dialog, 0x47C);  // the file name box
    // The file name box may be a combo box with an Edit child; the text goes into the Edit when
    // there is one.
    if (HWND edit = FindWindowExA(name, nullptr, "Edit", nullptr)) name = edit;
    ASSERT_NE(name, nullptr);
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
    // Posted rather than sent, so the test does not wait on the dialog's process while it saves.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Eventually([&] { return TestSupport::Exists(saved); }));
    EXPECT_NE(TestSupport::ReadBytes(saved).find("2 items found to wash"), std::string::npos);

    purlex.Click(kTasks);
    // Leaving the Objects page destroys the results window.
    EXPECT_TRUE(Eventually([results] { return !IsWindow(results); }));
}

TEST_F(MainWindow, ChoosingAnotherLanguageTranslatesTheWindowAtOnce) {
    RunningPurlex purlex(program_);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    ASSERT_EQ(purlex.Text(kWash), "Wash");
    purlex.Click(kOptions);
    ASSERT_TRUE(Eventually([&] { return purlex.Visible(kLanguageList); }));
    purlex.Click(kLanguageList);  // opens the list
    Sleep(300);
    TestSupport::PressKey('D');  // "Deutsch"
    // Enter confirms the entry that the D key picked in the open list.
    TestSupport::PressKey(VK_RETURN);
    // The main window's texts change without a restart.
    EXPECT_TRUE(Eventually([&] { return purlex.Text(kWash) == "Bereinigen"; }));
    EXPECT_EQ(purlex.Text(kDesktopShortcut), "Verkn\xfcpfung auf dem Desktop");
    EXPECT_EQ(purlex.Text(kGoWash), "Los..");
}

}  // namespace
