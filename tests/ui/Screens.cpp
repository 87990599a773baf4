// Writes a picture of every window and dialog of the toolkit, in English and
// German, for people to look at: ui_screens.exe FOLDER (scripts/screenshots
// turns them into PNG files).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>
#include <wininet.h>

#include "AboutBox.h"
#include "ButtonLooks.h"
#include "FolderDialog.h"
#include "InstalledPurlex.h"
#include "IntroForm.h"
#include "MainWindowIds.h"
#include "MessageBox.h"
#include "RegistryAccess.h"
#include "RunningPurlex.h"
#include "Scratch.h"
#include "SkinForm.h"
#include "TestResultsWindow.h"
#include "UserObjectEditor.h"
#include "WindowDriver.h"
#include "WindowTexts.h"

namespace {

using Purlex::TBaseBtn;
using Purlex::TControlPlace;

// The output folder, ending in a backslash once main has set it; every picture's path starts with
// it.
std::string g_folder;
// Cleared whenever a picture cannot be written or an awaited window never comes. The run still
// goes on, and main then returns 1.
bool g_ok = true;

// Writes the window's capture as NAME.bmp in g_folder. A failed write is reported and remembered
// in g_ok, but later pictures are still taken.
void Save(HWND window, const std::string& name) {
    const std::string path = g_folder + name + ".bmp";
    if (!TestSupport::CaptureWindow(window).SaveBmp(path)) {
        std::fprintf(stderr, "ui_screens: cannot write %s\n", path.c_str());
        g_ok = false;
    }
}

// Captures the question box that `ask` opens, then closes it.
template <typename Ask>
void SaveQuestion(Ask ask, const std::string& name) {
    // The driver is set up before ask() because ask() returns only once the box is closed. The
    // lambda waits for the box, saves it and posts WM_CLOSE, which lets ask() return. It holds its
    // own copy of the name.
    TestSupport::Driver driver([name] {
        if (HWND box = TestSupport::WaitForWindow("TMessageDlgBox")) {
            Sleep(300);
            Save(box, name);
            // Posted rather than sent, so this side does not wait on the box's message handling.
            PostMessageA(box, WM_CLOSE, 0, 0);
        } else {
            // No box came, so it is never closed from here and the picture is counted as missing.
            g_ok = false;
        }
    });
    ask();
}

// The main window's skin: the background, the page buttons (Wash as the
// page shown, Erasix disabled), the title buttons, the logo area, and the
// red Go button and a disabled one where the wash page will be.
void SaveSkin(const std::string& name) {
    // A stand-alone 640 by 445 form with a white brush, a null pen so no outline is drawn, and the
    // background image at its top left.
    Purlex::TSkinForm form;
    form.CreateForm("PurlexSkinPreview", "Purlex", 640, 445);
    form.Background().SetImageDrawStyle(Purlex::idsTopLeft);
    form.Background().SetBrush({RGB(255, 255, 255), true});
    Purlex::TPenProps clear;
    clear.Style = PS_NULL;
    form.Background().SetPen(clear);
    form.Background().SetImage(Purlex::SkinImage(form.Handle(), "I\\background.bmp", "Background"));
    // Order matters below: index 0 is the Wash place, index 7 the Go.. place and index 8 the
    // Disabled place.
    const TControlPlace large[] = {{500, 13, 155, 120, 35, 500, "Wash"},    {600, 13, 190, 120, 35, 600, "Objects"},
                                   {700, 13, 225, 120, 35, 700, "Tasks"},   {800, 13, 260, 120, 35, 800, "Hot Keys"},
                                   {900, 13, 295, 120, 35, 900, "Options"}, {1000, 13, 330, 120, 35, 1000, "Erasix"},
                                   {1200, 13, 399, 120, 35, 1200, "Quit"},  {530, 480, 380, 120, 35, 530, "Go.."},
                                   {531, 340, 380, 120, 35, 0, "Disabled"}};
    // Four 13 by 13 buttons along the top edge, 17 pixels apart (574, 591, 608, 625).
    const TControlPlace title[] = {{50, 574, 1, 13, 13, 0, "?"},
                                   {100, 591, 1, 13, 13, 0, "i"},
                                   {200, 608, 1, 13, 13, 0, "_"},
                                   {300, 625, 1, 13, 13, 0, "x"}};
    // The buttons are owned here so they live until the capture at the end of this function.
    std::vector<std::unique_ptr<TBaseBtn>> buttons;
    const Purlex::TLargeButtonSkin skin = Purlex::LoadLargeButtonSkin(form.Handle());
    for (const TControlPlace& place : large) {
        buttons.push_back(std::make_unique<TBaseBtn>());
        Purlex::CreateButton(*buttons.back(), form.Handle(), place, Purlex::LargeButtonLook());
        Purlex::ApplyLargeButtonSkin(skin, {buttons.back().get()});
    }
    // Wash is drawn pressed, as the page being shown.
    buttons[0]->SetButtonIsDown(true);
    const Purlex::TLargeButtonSkin red = Purlex::LoadRedButtonSkin(form.Handle());
    // The Go.. place takes the red glyphs, and its caption becomes window text 531 ("Stop!" is
    // given as the default).
    buttons[7]->SetGlyphUp(red.Up);
    buttons[7]->SetGlyphDown(red.Down);
    buttons[7]->SetCaption(Purlex::WindowText(531, "Stop!"));
    buttons[8]->SetEnabled(false);
    for (const TControlPlace& place : title) {
        buttons.push_back(std::make_unique<TBaseBtn>());
        Purlex::CreateButton(*buttons.back(), form.Handle(), place, Purlex::TitleButtonLook());
    }
    buttons.push_back(std::make_unique<TBaseBtn>());
    // An area of 130 by 40 at 495,36 with no caption, where the comment above puts the logo.
    Purlex::CreateButton(*buttons.back(), form.Handle(), {400, 495, 36, 130, 40, 0, ""}, Purlex::HotAreaLook());
    form.ShowInFront();
    // Messages are pumped for 300 ms so the form paints before it is captured.
    TestSupport::Pump(300);
    Save(form.Handle(), name);
}

// The Objects page's other tabs, each in turn, then the user object editor
// and its folder dialog.
void SaveObjectsTabs(UiTest::RunningPurlex& purlex, HWND window, const std::string& prefix) {
    using namespace Purlex::MainIds;
    purlex.Click(kObjects);
    Sleep(300);
    const struct {
        int List;
        const char* Name;
    } tabs[] = {{kCookieList, "objects-cookies"},
                {kActiveXList, "objects-activex"},
                {kMailBoxesList, "objects-mailboxes"},
                {kStartupList, "objects-startup"}};
    // TCM_GETITEMCOUNT needs no pointer, so it can be sent across processes. Tab 0 is skipped
    // because the main-objects picture already shows it.
    const int count = static_cast<int>(SendMessageA(purlex.Control(kObjectsTabs), TCM_GETITEMCOUNT, 0, 0));
    for (int i = 1; i < count; ++i) {
        purlex.ClickTab(kObjectsTabs, i);
        Sleep(500);
        // Each tab is recognised by whichever of these lists is visible. A tab showing none of
        // them gives no picture, and the capture is of the whole main window.
        for (const auto& tab : tabs)
            if (purlex.Visible(tab.List)) Save(window, prefix + tab.Name);
    }
    // Back to the first tab before the editor is opened, leaving the page as it was.
    purlex.ClickTab(kObjectsTabs, 0);
    Sleep(300);
    purlex.Click(kAddObject);
    // The editor is a top-level window of its own, so it is found by its class and not as a
    // control.
    HWND editor = purlex.WaitForWindowOfClass("TUserObjectEditor");
    if (!editor) {
        std::fprintf(stderr, "ui_screens: the user object editor did not show\n");
        g_ok = false;
        return;
    }
    Sleep(300);
    Save(editor, prefix + "user-object-editor");
    // Change opens the folder dialog, which must be cancelled before the editor itself is
    // cancelled.
    TestSupport::Click(UiTest::RunningPurlex::ControlOf(editor, Purlex::EditorIds::kChange));
    if (HWND folders = purlex.WaitForWindowOfClass("TFolderDialog")) {
        Sleep(500);
        Save(folders, prefix + "folder-dialog");
        TestSupport::Click(UiTest::RunningPurlex::ControlOf(folders, Purlex::FolderDialogIds::kCancel));
        Sleep(300);
    } else {
        g_ok = false;
    }
    TestSupport::Click(UiTest::RunningPurlex::ControlOf(editor, Purlex::EditorIds::kCancel));
    Sleep(300);
}

// Creates the key when it is missing and writes a REG_SZ including its terminating null (size +
// 1). If the key cannot be opened, nothing is written and nothing is reported.
void SetString(HKEY root, const char* key, const char* name, const std::string& data) {
    HKEY opened = nullptr;
    if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS) return;
    RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(opened);
}

// A few lines for the tabs: cookies, a stray ActiveX file, two mail boxes and
// two startup programs; taken away again when it goes.
class TabSamples {
public:
    // Each cookie is given an expiry so that WinINet keeps it as a persistent cookie.
    TabSamples() {
        for (const char* site : {"http://news.example/", "http://shop.example/"})
            InternetSetCookieA(site, "visit", "1; expires=Sat, 01-Jan-2050 00:00:00 GMT");
        TestSupport::MakeFolders(store_ / "Mail");
        for (const char* box : {"Mail\\Inbox.dbx", "Mail\\Sent Items.dbx"})
            TestSupport::WriteSized(store_ / box, 10);
        // Store Root points the mail store at the scratch folder holding the two 10-byte .dbx
        // files.
        SetString(HKEY_CURRENT_USER, kStore, "Store Root", store_.path());
        TestSupport::WriteSized(cache_ / "toolbar.ocx", 10);
        // Value "0" of the ActiveX cache key points at the scratch folder holding toolbar.ocx.
        SetString(HKEY_LOCAL_MACHINE, kCache, "0", cache_.path());
        SetString(HKEY_CURRENT_USER, kRun, "Updater", "C:\\Program Files\\Tools\\Upd.EXE /min");
        SetString(HKEY_CURRENT_USER, kRun, "Notes", "C:\\Program Files\\Notes\\notes.exe");
    }
    // Only the four registry values are removed here; the cookies stay.
    ~TabSamples() {
        Purlex::RegistryDeleteValue(HKEY_CURRENT_USER, kRun, "Updater", false);
        Purlex::RegistryDeleteValue(HKEY_CURRENT_USER, kRun, "Notes", false);
        Purlex::RegistryDeleteValue(HKEY_LOCAL_MACHINE, kCache, "0", false);
        Purlex::RegistryDeleteValue(HKEY_CURRENT_USER, kStore, "Store Root", false);
    }

private:
    // The keys the samples are written under.
    static constexpr char kStore[] = "Software\\Microsoft\\Outlook Express";
    static constexpr char kCache[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";
    static constexpr char kRun[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    TestSupport::ScratchDir store_{"screens store"};
    TestSupport::ScratchDir cache_{"screens activex"};
};

// The real program's main window, each page in turn, with a few objects ticked.
void SaveMainWindow(int lngID, const std::string& prefix) {
    using namespace Purlex::MainIds;
    // The options are written before the program starts: LngID chooses its language, seven objects
    // are ticked, and WashBlurMode is set to 5.
    TestSupport::InstalledPurlex program;
    program.SetOption("LngID", std::to_string(lngID));
    for (const char* ticked : {"wlitIE_History", "wlitIE_Cache", "wlitWin_Temporary_Files", "wlitWin_Run_History",
                               "wlitWin_Clipboard", "wlitWin_RecycleBins", "wlitMS_Paint_History"})
        program.SetOption(ticked, "1");
    program.SetOption("WashBlurMode", "5");
    // Declared before purlex, so the samples exist when the program starts reading them and are
    // removed only after purlex is destroyed.
    const TabSamples samples;
    UiTest::RunningPurlex purlex(program);
    HWND window = purlex.ShownWindow();
    if (!window) {
        std::fprintf(stderr, "ui_screens: the main window did not show\n");
        g_ok = false;
        return;
    }
    const struct {
        int Button;
        const char* Name;
    } pages[] = {{kWash, "main-wash"},       {kObjects, "main-objects"}, {kTasks, "main-tasks"},
                 {kHotKeys, "main-hotkeys"}, {kOptions, "main-options"}, {kErasix, "main-erasix"}};
    for (const auto& page : pages) {
        // A page whose button is disabled gets no picture.
        if (!purlex.Enabled(page.Button)) continue;
        purlex.Click(page.Button);
        Sleep(500);
        Save(window, prefix + page.Name);
    }
    // Leaves the Objects page shown on its first tab.
    SaveObjectsTabs(purlex, window, prefix);
    purlex.Click(kQuit);
    // Quit asks first; the question is saved and closed with WM_CLOSE.
    if (HWND box = purlex.WaitForWindowOfClass("TMessageDlgBox")) {
        Sleep(300);
        Save(box, prefix + "quit-question");
        PostMessageA(box, WM_CLOSE, 0, 0);
    }
}

// The test run's results window with the lines of a short run, then with
// its menu open.
void SaveResults(const std::string& name) {
    // A results window made in this process, filled with the lines of a made-up run.
    Purlex::TPurlexTestWindow results;
    results.Show();
    for (const char* line :
         {">>>>", "Purlex Test Run started December 16 2026 18:55:02 (Wash Level \"1 Delete\")",
          "Purlex Test Run completed December 16 2026 18:55:03, runtime 412 ms, 3 items found to wash, total size "
          "20512 bytes (20 Kb)",
          "CLR = cleared but not deleted", "DEL = deleted", "BLR = cleared and deleted", "",
          "Note that no actual clearing or deletion will take place in this test!", "", "**** Windows Temp Folder ****",
          "", "DEL C:\\windows\\temp\\setup.log 20480", "DEL C:\\windows\\temp\\old\\ (folder)",
          "CLR HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU\\a \"notepad\" 32",
          "<<<<"})
        results.AddLine(line);
    results.SetStatus("Purlex Test Run done, 3 items found to wash, total size 20512 bytes (20 Kb)");
    // Lines and status are flushed, then messages pumped, so all of them are painted in the
    // capture.
    results.Flush();
    TestSupport::Pump(300);
    Save(results.Handle(), name);
    HWND box = GetDlgItem(results.Handle(), Purlex::kTestResultsTextId);
    // Collapses the selection to the start, so the menu opens with no text selected.
    SendMessageA(box, EM_SETSEL, 0, 0);
    // A point inside the text box, turned into screen coordinates because WM_CONTEXTMENU carries
    // screen coordinates in its lParam.
    POINT at{60, 40};
    ClientToScreen(box, &at);
    // Set up first because the menu's modal loop keeps the SendMessage below from returning. The
    // lambda waits for "#32768", the system class of popup menus, saves the window with the menu
    // open, then presses Escape to end the loop.
    TestSupport::Driver driver([&results, name] {
        if (!TestSupport::WaitForWindow("#32768")) {
            g_ok = false;
            return;
        }
        Sleep(300);
        Save(results.Handle(), name + "-menu");
        TestSupport::PressKey(VK_ESCAPE);
    });
    SendMessageA(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(at.x, at.y));
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the folder; otherwise the program exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screens FOLDER\n");
        return 2;
    }
    g_folder = argv[1];
    // An empty folder is left empty, so the pictures land in the current directory.
    if (!g_folder.empty() && g_folder.back() != '\\') g_folder += '\\';
    // The about box's two actions are replaced by handlers that do nothing.
    Purlex::SetAboutActions({[](const std::string&) {}, [] {}});
    const struct {
        int LngID;
        const char* Prefix;
    } languages[] = {{44, "en"}, {49, "de"}};
    for (const auto& language : languages) {
        // Sets the language for the windows made in this process. SaveMainWindow instead hands
        // LngID to the separate program through its options.
        Purlex::SetWindowLanguage(language.LngID);
        const std::string p = std::string(language.Prefix) + "-";
        SaveQuestion(
            [] {
                // Texts 1210 and 1212 are joined with a space into one question.
                return Purlex::ConfirmYesNo(Purlex::WindowText(1210, "Do you really want to close Purlex?") + " " +
                                            Purlex::WindowText(1212, "Click Yes to quit and No to continue."));
            },
            p + "message-box");
        SaveQuestion([] { return Purlex::AskDeleteQuestion("Delete C:\\Users\\Public\\Documents\\report.doc ?"); },
                     p + "deletion-question");
        Purlex::ShowAboutBox();
        TestSupport::Pump(300);
        Save(Purlex::AboutBoxWindow(), p + "about-box");
        // Only hidden, so the about box can be shown again for the next language; it is freed once
        // after the loop.
        ShowWindow(Purlex::AboutBoxWindow(), SW_HIDE);
        Purlex::ShowIntro();
        TestSupport::Pump(300);
        Save(Purlex::IntroWindow(), p + "intro");
        // The intro is freed each round and made anew for the next language.
        Purlex::FreeIntro();
        SaveSkin(p + "skin");
        SaveMainWindow(language.LngID, p);
        SaveResults(p + "results");
    }
    Purlex::FreeAboutBox();
    // Returns 0 only if no picture or awaited window was missing.
    return g_ok ? 0 : 1;
}
