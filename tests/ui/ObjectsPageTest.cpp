// The Objects page as a person uses it: ticks on the washing objects with
// their questions and companions, and the cookie, ActiveX, mail box and
// startup tabs filled from real keys, files and the URL cache of the sandbox.
#include <windows.h>

#include <commctrl.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "Options.h"
#include "RunningPurlex.h"
#include "WindowTest.h"
#include "SavedKey.h"
#include "Settings.h"
#include "Scratch.h"
#include "ShellFolders.h"
#include "ShellLink.h"
#include "TextCase.h"
#include "WashItemTypes.h"
#include "WindowDriver.h"

namespace {

using namespace Purlex::MainIds;
using TestSupport::InstalledPurlex;
using TestSupport::SavedKey;
using UiTest::Eventually;
using UiTest::RunningPurlex;

constexpr char kMenuOrderFavorites[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Favorites";

void CreateKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>(data.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

bool ValueExists(HKEY root, const std::string& path, const std::string& name) {
    return RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The first byte of a StartupApproved value; -1 when there is none.
int ApprovedState(HKEY root, const std::string& path, const std::string& name) {
    BYTE data[16] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_BINARY, nullptr, data, &size) != ERROR_SUCCESS)
        return -1;
    return data[0];
}

std::string UserName() {
    char name[256];
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? name : "";
}

bool InCache(const std::string& url) {
    DWORD size = 0;
    GetUrlCacheEntryInfoA(url.c_str(), nullptr, &size);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

class ObjectsPage : public UiTest::PurlexWindowTest {
protected:
    // The Objects page of a started program.
    static void Open(RunningPurlex& purlex) { OpenPage(purlex, kObjects, kWashingList); }

    // Answers the question that `act` opens with Yes or No.
    static void Answer(RunningPurlex& purlex, bool yes) {
        HWND box = purlex.WaitForWindowOfClass("TMessageDlgBox");
        ASSERT_NE(box, nullptr);
        TestSupport::Click(GetDlgItem(box, yes ? IDOK : IDCANCEL));
        ASSERT_TRUE(Eventually([box] { return !IsWindowVisible(box); }));
    }

    static bool QuestionOpen(RunningPurlex& purlex, DWORD milliseconds) {
        return purlex.WaitForWindowOfClass("TMessageDlgBox", milliseconds) != nullptr;
    }

    // The tab whose list is `listId`, found by clicking the tabs in turn.
    static bool ShowTab(RunningPurlex& purlex, int listId) {
        const int tabs = static_cast<int>(SendMessageA(purlex.Control(kObjectsTabs), TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < tabs; ++i) {
            purlex.ClickTab(kObjectsTabs, i);
            if (Eventually([&] { return purlex.Visible(listId); }, 1000)) return true;
        }
        return false;
    }

    // The line of a list whose text starts with `start`, -1 when none.
    static int Line(RunningPurlex& purlex, int listId, const std::string& start) {
        for (int row = 0; row < purlex.RowCount(listId); ++row)
            if (purlex.CellText(listId, row, 0).rfind(start, 0) == 0) return row;
        return -1;
    }
    static int Lines(RunningPurlex& purlex, int listId, const std::string& start) {
        int count = 0;
        for (int row = 0; row < purlex.RowCount(listId); ++row)
            count += purlex.CellText(listId, row, 0).rfind(start, 0) == 0;
        return count;
    }

    void Quit(RunningPurlex& purlex) {
        purlex.Click(kQuit);
        Answer(purlex, true);
        ASSERT_TRUE(purlex.Ended(15000));
    }

    std::string Saved(const std::string& section, const std::string& key) const {
        char text[1024] = "";
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "", text, sizeof text,
                                 Purlex::SettingsFilePath(program_.folder()).c_str());
        return text;
    }
};

// A bookmark object asks first; No leaves it unticked and off the wash list.
// A browser built on the Internet Explorer engine ticks the Internet Explorer
// objects with it; unticking it unticks nothing else.
TEST_F(ObjectsPage, BookmarksAskFirstAndIEEngineBrowsersTickTheirCompanions) {
    SavedKey favorites(HKEY_CURRENT_USER, kMenuOrderFavorites);
    CreateKey(HKEY_CURRENT_USER, kMenuOrderFavorites);
    const std::string avant = Purlex::GetShellFolder(Purlex::ftAppData) + "Avant Browser";
    TestSupport::MakeFolders(avant);
    struct Cleanup {
        std::string folder;
        ~Cleanup() { TestSupport::RemoveTree(folder); }
    } cleanup{avant};

    RunningPurlex purlex(program_);
    Open(purlex);
    ASSERT_EQ(purlex.RowCount(kWashList), 0);
    purlex.ClickTick(kWashingList, Purlex::wlitIE_Favorites);
    Answer(purlex, false);
    EXPECT_TRUE(Eventually([&] { return !purlex.Ticked(kWashingList, Purlex::wlitIE_Favorites); }));
    EXPECT_EQ(purlex.RowCount(kWashList), 0);

    purlex.ClickTick(kWashingList, Purlex::wlitIE_Favorites);
    Answer(purlex, true);
    EXPECT_TRUE(Eventually([&] { return purlex.Ticked(kWashingList, Purlex::wlitIE_Favorites); }));
    EXPECT_EQ(purlex.RowCount(kWashList), 1);

    purlex.ClickTick(kWashingList, Purlex::wlitAvant_Browser_History);
    EXPECT_FALSE(QuestionOpen(purlex, 500));
    // The download and save directories are always there.
    EXPECT_TRUE(Eventually([&] {
        return purlex.Ticked(kWashingList, Purlex::wlitIE_Download_Directory) &&
               purlex.Ticked(kWashingList, Purlex::wlitIE_Save_Directory);
    }));
    const int rows = purlex.RowCount(kWashList);
    EXPECT_GE(rows, 4);
    purlex.ClickTick(kWashingList, Purlex::wlitAvant_Browser_History);
    EXPECT_TRUE(Eventually([&] { return purlex.RowCount(kWashList) == rows - 1; }));
    EXPECT_TRUE(purlex.Ticked(kWashingList, Purlex::wlitIE_Download_Directory));

    // Edit and delete are for user objects only.
    purlex.ClickLine(kWashingList, Purlex::wlitIE_Favorites);
    Sleep(300);
    EXPECT_FALSE(purlex.Enabled(kEditObject));
    EXPECT_FALSE(purlex.Enabled(kDeleteObject));
}

// A cookie ticked on its tab survives a real wash of the cookies started
// from the window; the other goes. The keep list outlives the program.
TEST_F(ObjectsPage, AKeptCookieSurvivesAWashStartedFromTheWindow) {
    const std::string kept = "Cookie:" + UserName() + "@kept.test/";
    const std::string other = "Cookie:" + UserName() + "@other.test/";
    for (const char* url : {"http://kept.test/", "http://other.test/"})
        ASSERT_TRUE(InternetSetCookieA(url, "visit", "1; expires=Sat, 01-Jan-2050 00:00:00 GMT"));
    ASSERT_TRUE(InCache(kept));
    {
        RunningPurlex purlex(program_);
        Open(purlex);
        ASSERT_TRUE(ShowTab(purlex, kCookieList));
        const int line = Line(purlex, kCookieList, kept);
        ASSERT_GE(line, 0);
        EXPECT_GE(Line(purlex, kCookieList, other), 0);
        EXPECT_TRUE(purlex.Enabled(kSelectAllCookies));
        EXPECT_FALSE(purlex.Ticked(kCookieList, line));
        purlex.ClickTick(kCookieList, line);
        EXPECT_TRUE(Eventually([&] { return purlex.Ticked(kCookieList, line); }));

        // Ticking the object brings its tab.
        ASSERT_TRUE(ShowTab(purlex, kWashingList));
        purlex.ClickTick(kWashingList, Purlex::wlitIE_Cookies);
        ASSERT_TRUE(Eventually([&] { return purlex.Visible(kCookieList); }));
        EXPECT_FALSE(purlex.Visible(kWashingList));
        EXPECT_TRUE(purlex.Ticked(kCookieList, Line(purlex, kCookieList, kept)));

        purlex.Click(kWash);
        ASSERT_EQ(purlex.RowCount(kWashList), 1);
        purlex.Click(kGoWash);
        ASSERT_TRUE(Eventually([&] { return purlex.Text(kProgressLabel) == "Done Washing..."; }, 60000));
        EXPECT_TRUE(InCache(kept));
        EXPECT_FALSE(InCache(other));
        Quit(purlex);
    }
    const std::string section = Purlex::CookiesSection(Purlex::ReadCurrentUserName());
    EXPECT_EQ(Saved(section, "Count"), "1");
    EXPECT_EQ(Saved(section, "1"), kept);
    DeleteUrlCacheEntryA(kept.c_str());
}

// Mail boxes are chosen only after the warning; the program's own store files
// are never offered; the list follows the store when the window comes back. ActiveX cache entries are kept by their
// tick.
TEST_F(ObjectsPage, MailBoxesAreChosenAfterTheWarningAndActiveXFilesKeptByTheirTick) {
    TestSupport::ScratchDir store("oe store");
    TestSupport::MakeFolders(store / "Mail");
    TestSupport::WriteSized(store / "Mail\\Inbox.DBX", 10);
    TestSupport::WriteSized(store / "Mail\\Folders.dbx", 10);
    constexpr char kOutlookExpress[] = "Software\\Microsoft\\Outlook Express";
    SavedKey outlook(HKEY_CURRENT_USER, kOutlookExpress);
    SetString(HKEY_CURRENT_USER, kOutlookExpress, "Store Root", store.path());
    TestSupport::ScratchDir cache("activex cache");
    TestSupport::WriteSized(cache / "stray.ocx", 10);
    constexpr char kActiveXCache[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";
    SavedKey activeX(HKEY_LOCAL_MACHINE, kActiveXCache);
    SetString(HKEY_LOCAL_MACHINE, kActiveXCache, "0", cache.path());
    {
        RunningPurlex purlex(program_);
        Open(purlex);
        ASSERT_TRUE(ShowTab(purlex, kMailBoxesList));
        ASSERT_EQ(purlex.RowCount(kMailBoxesList), 1);
        EXPECT_EQ(purlex.CellText(kMailBoxesList, 0, 0), "inbox");
        purlex.ClickTick(kMailBoxesList, 0);
        Answer(purlex, false);
        EXPECT_TRUE(Eventually([&] { return !purlex.Ticked(kMailBoxesList, 0); }));
        purlex.ClickTick(kMailBoxesList, 0);
        Answer(purlex, true);
        EXPECT_TRUE(Eventually([&] { return purlex.Ticked(kMailBoxesList, 0); }));

        // A mail box made while the window was away is there when it comes back.
        TestSupport::WriteSized(store / "Mail\\Outbox.dbx", 10);
        purlex.Click(kMinimise);
        ASSERT_TRUE(Eventually([&] { return IsIconic(purlex.Window()) != FALSE; }));
        {
            RunningPurlex second(program_);
            EXPECT_TRUE(second.Ended(20000));
        }
        EXPECT_TRUE(Eventually([&] { return purlex.RowCount(kMailBoxesList) == 2; }));
        EXPECT_TRUE(purlex.Ticked(kMailBoxesList, Line(purlex, kMailBoxesList, "inbox")));

        ASSERT_TRUE(ShowTab(purlex, kActiveXList));
        const int line = Line(purlex, kActiveXList, "stray.ocx");
        ASSERT_GE(line, 0);
        EXPECT_EQ(purlex.CellText(kActiveXList, line, 0), "stray.ocx");
        purlex.Click(kSelectAllActiveX);
        EXPECT_TRUE(Eventually([&] { return purlex.Ticked(kActiveXList, line); }));
        Quit(purlex);
    }
    const std::string user = Purlex::ReadCurrentUserName();
    EXPECT_EQ(Saved(Purlex::MailBoxesSection(user), "Count"), "1");
    EXPECT_EQ(Saved(Purlex::MailBoxesSection(user), "1"), "inbox=" + store / "Mail\\Inbox.DBX");
    EXPECT_EQ(Saved(Purlex::ActiveXSection(user), "1"), "stray.ocx=" + cache / "stray.ocx");
}

// The startup programs: Run and RunOnce both listed, RunOnceEx subkeys not;
// disable and enable through the StartupApproved values; Delete asks per
// ticked line and removes the value or the start-up file only.
TEST_F(ObjectsPage, StartupProgramsAreListedSwitchedOffAndStopped) {
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string runOnce = run + "Once", runOnceEx = run + "OnceEx";
    const std::string approved = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved";
    SavedKey savedRun(HKEY_CURRENT_USER, run), savedOnce(HKEY_CURRENT_USER, runOnce),
        savedOnceEx(HKEY_CURRENT_USER, runOnceEx), savedApproved(HKEY_CURRENT_USER, approved);
    TestSupport::ScratchDir programs("startup programs");
    const std::string updater = programs / "Upd.EXE";
    const std::string helper = programs / "helper.exe";
    TestSupport::WriteSized(updater, 10);
    TestSupport::WriteSized(helper, 10);
    SetString(HKEY_CURRENT_USER, run, "Updater", updater + " /min");
    SetString(HKEY_CURRENT_USER, runOnce, "Updater", updater + " /min");
    SetString(HKEY_CURRENT_USER, runOnceEx, "Direct", helper);
    SetString(HKEY_CURRENT_USER, runOnceEx + "\\0001", "InSubkey", helper);
    const std::string startup = Purlex::GetShellFolder(Purlex::ftStartup);
    ASSERT_FALSE(startup.empty());
    TestSupport::MakeFolders(startup);
    Purlex::TShellLink link;
    link.Target = helper;
    ASSERT_TRUE(Purlex::CreateShortcutFile(startup, "Helper", link));
    // A file whose name looks like a registry place is a file all the same.
    const std::string odd = startup + "HKEY_CURRENT_USER@notes.cmd";
    TestSupport::WriteSized(odd, 10);

    RunningPurlex purlex(program_);
    Open(purlex);
    ASSERT_TRUE(ShowTab(purlex, kStartupList));
    const std::string caption = "Updater (" + Purlex::AsciiLower(updater) + " /min)";
    EXPECT_EQ(Lines(purlex, kStartupList, caption), 2);
    EXPECT_GE(Line(purlex, kStartupList, "Direct ("), 0);
    EXPECT_LT(Line(purlex, kStartupList, "InSubkey"), 0);
    EXPECT_GE(Line(purlex, kStartupList, "Helper.LNK (" + Purlex::AsciiLower(helper) + ")"), 0);
    // Nothing ticked: Delete asks nothing.
    purlex.Click(kDeleteStartup);
    EXPECT_FALSE(QuestionOpen(purlex, 700));

    // The Run line comes first (the RunOnce line after it): disabled, then enabled again.
    const int first = Line(purlex, kStartupList, caption);
    purlex.ClickTick(kStartupList, first);
    ASSERT_TRUE(Eventually([&] { return purlex.Ticked(kStartupList, first); }));
    purlex.Click(kDisableStartup);
    EXPECT_TRUE(Eventually([&] { return ApprovedState(HKEY_CURRENT_USER, approved + "\\Run", "Updater") == 3; }));
    EXPECT_TRUE(Eventually([&] { return purlex.CellText(kStartupList, first, 0) == caption + " (disabled)"; }));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, run, "Updater"));
    purlex.Click(kEnableStartup);
    EXPECT_TRUE(Eventually([&] { return ApprovedState(HKEY_CURRENT_USER, approved + "\\Run", "Updater") == 2; }));
    EXPECT_TRUE(Eventually([&] { return purlex.CellText(kStartupList, first, 0) == caption; }));

    // Delete: the Run value, the shortcut and the odd file, each asked for (from the last line up).
    for (const std::string& start : {std::string("Helper.LNK ("), std::string("HKEY_CURRENT_USER@notes.cmd (")}) {
        const int line = Line(purlex, kStartupList, start);
        ASSERT_GE(line, 0) << start;
        purlex.ClickTick(kStartupList, line);
        ASSERT_TRUE(Eventually([&] { return purlex.Ticked(kStartupList, line); }));
    }
    purlex.Click(kDeleteStartup);
    for (int question = 0; question < 3; ++question)
        Answer(purlex, true);
    EXPECT_TRUE(Eventually([&] { return !TestSupport::Exists(startup + "Helper.LNK"); }));
    EXPECT_FALSE(TestSupport::Exists(odd));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, run, "Updater"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, runOnce, "Updater"));
    EXPECT_TRUE(TestSupport::Exists(updater));
    EXPECT_TRUE(TestSupport::Exists(helper));
    EXPECT_EQ(Lines(purlex, kStartupList, caption), 1);
    EXPECT_LT(Line(purlex, kStartupList, "Helper.LNK"), 0);
    DeleteFileA((startup + "Helper.LNK").c_str());
    DeleteFileA(odd.c_str());
}

}  // namespace
