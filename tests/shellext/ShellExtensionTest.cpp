// BrisqAction.dll as Explorer uses it: registered with regsvr32 from a
// program folder, its class created through COM, handed a selection through
// a shell data object, its command shown and invoked. The shredders it starts
// are answered as a person answers them. (Wine's own Explorer never loads
// context-menu handlers, so the test plays Explorer's part.)
#include <windows.h>

#include <psapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildStart.h"
#include "ComSupport.h"
#include "ConfirmDialogIds.h"
#include "MachineLock.h"
#include "Options.h"
#include "RegistryAccess.h"
#include "Registration.h"
#include "Scratch.h"
#include "ShellExtensionServer.h"
#include "WindowDriver.h"

namespace {

using Purlex::ComRef;
using TestSupport::Exists;
using TestSupport::ScratchDir;

// A safety net against a hung shredder, not a measure of speed.
constexpr DWORD kAnswerLimitMs = 60000;

// Built binaries are looked for in bin, two folders above the test executable.
std::string BuiltFile(const char* name) {
    return TestSupport::ExeFolder() + "..\\..\\bin\\" + name;
}

// The converted count includes the terminator, hence the - 1: "a.txt" converts to 6 and keeps 5
// characters.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1));
    return wide;
}

// Waits up to 60000 ms. A run still going then reports STILL_ACTIVE, which is never 0, so the
// regsvr32 assertions fail instead of hanging. Both handles close on return.
DWORD RunAndWait(const std::string& commandLine) {
    const PROCESS_INFORMATION info = TestSupport::StartChild(commandLine);
    Erasix::UniqueHandle process(info.hProcess), thread(info.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

// Empty when the process cannot be opened for query and read, so windows of such processes never
// match a program path.
std::string ProcessImage(DWORD processId) {
    const Erasix::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    char path[MAX_PATH] = "";
    if (!process || !GetModuleFileNameExA(process.get(), nullptr, path, MAX_PATH)) return {};
    return path;
}

// Program is the full path of the executable whose dialogs are wanted; Found collects every match.
struct DialogSearch {
    std::string Program;
    std::vector<HWND> Found;
};

// A window matches only if it is visible, has the standard dialog class "#32770", has the confirm
// caption and belongs to a process started from Program, with paths compared regardless of case.
// Returning TRUE throughout collects all matches, not just the first.
BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    char caption[64] = "", className[16] = "";
    GetWindowTextA(window, caption, sizeof caption);
    GetClassNameA(window, className, sizeof className);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (IsWindowVisible(window) && std::string(className) == "#32770" && std::string(caption) == CONFIRM_CAPTION &&
        lstrcmpiA(ProcessImage(processId).c_str(), search->Program.c_str()) == 0)
        search->Found.push_back(window);
    return TRUE;
}

// Each test gets its own program folder holding copies of the library, the shredder and the
// language file, plus a data folder to shred from. The desktop lock keeps tests that drive windows
// apart, and com_ keeps COM up for the whole test.
class ShellExtension : public ::testing::Test {
protected:
    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};
    ScratchDir program_{"Purlex Extension Program"};
    ScratchDir data_{"shred me"};
    Purlex::ComScope com_;

    std::string Library() const { return program_ / "BrisqAction.dll"; }
    std::string Shredder() const { return program_ / "BrisqAction.exe"; }

    // Which parent keys exist is recorded before registering, so ExpectParentsKept checks only
    // keys the library did not create. Registration must end with exit code 0.
    void SetUp() override {
        for (const char* name : {"BrisqAction.dll", "BrisqAction.exe", "Purlex.lng"})
            ASSERT_TRUE(CopyFileA(BuiltFile(name).c_str(), (program_ / name).c_str(), FALSE)) << name;
        for (const std::string& key : ParentKeys())
            existedBefore_.push_back(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, key));
        ASSERT_EQ(RunAndWait("regsvr32 /s \"" + Library() + "\""), 0u);
    }
    // Open questions are cancelled first so that waiting shredders end. CoFreeUnusedLibraries lets
    // COM unload the handler library before regsvr32 unregisters it. The unregister result is
    // ignored because a test may have unregistered already.
    void TearDown() override {
        CancelOpenQuestions();
        CoFreeUnusedLibraries();
        RunAndWait("regsvr32 /s /u \"" + Library() + "\"");
    }

    // existedBefore_ is indexed in this same order.
    static std::vector<std::string> ParentKeys() {
        return {"*\\shellex", "*\\shellex\\ContextMenuHandlers", "Directory\\shellex",
                "Directory\\shellex\\ContextMenuHandlers"};
    }

    // The handler, created as Explorer creates it, for these entries of `folder`.
    ComRef<IContextMenu> MenuFor(const std::string& folder, const std::vector<std::string>& names) {
        // Follows Explorer's route: the class is created by CLSID, the folder is parsed from the
        // desktop and bound, the entries are parsed relative to it, and GetUIObjectOf makes the
        // data object that Initialize receives together with the folder's ID list. Any failure
        // returns an empty ComRef, and callers assert on it.
        ComRef<IShellExtInit> init;
        EXPECT_EQ(CoCreateInstance(ShellExt::kShredMenuClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                   reinterpret_cast<void**>(init.put())),
                  S_OK);
        if (!init) return {};
        ComRef<IShellFolder> desktop, parent;
        SHGetDesktopFolder(desktop.put());
        LPITEMIDLIST folderItem = nullptr;
        std::wstring wideFolder = Wide(folder);
        if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wideFolder.data(), nullptr, &folderItem, nullptr)) ||
            FAILED(
                desktop->BindToObject(folderItem, nullptr, IID_IShellFolder, reinterpret_cast<void**>(parent.put()))))
            return {};
        // Names that fail to parse are left out, and the count check below reports them.
        std::vector<LPITEMIDLIST> children;
        for (const std::string& name : names) {
            std::wstring wide = Wide(name);
            LPITEMIDLIST child = nullptr;
            if (SUCCEEDED(parent->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &child, nullptr)))
                children.push_back(child);
        }
        EXPECT_EQ(children.size(), names.size());
        ComRef<IDataObject> data;
        parent->GetUIObjectOf(nullptr, static_cast<UINT>(children.size()), const_cast<LPCITEMIDLIST*>(children.data()),
                              IID_IDataObject, nullptr, reinterpret_cast<void**>(data.put()));
        EXPECT_TRUE(data);
        HRESULT initialised = E_FAIL;
        if (data) initialised = init->Initialize(reinterpret_cast<PCIDLIST_ABSOLUTE>(folderItem), data.get(), nullptr);
        // The child and folder ID lists belong to this method and are freed after Initialize,
        // whatever it returned.
        for (LPITEMIDLIST child : children)
            CoTaskMemFree(child);
        CoTaskMemFree(folderItem);
        EXPECT_EQ(initialised, S_OK);
        ComRef<IContextMenu> menu;
        init->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(menu.put()));
        return menu;
    }

    // The menu's items' texts after QueryContextMenu with `flags`.
    static std::vector<std::string> MenuTexts(IContextMenu& handler, UINT flags, HRESULT* result = nullptr) {
        HMENU menu = CreatePopupMenu();
        const HRESULT added = handler.QueryContextMenu(menu, 0, 100, 200, flags);
        if (result) *result = added;
        std::vector<std::string> texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[256] = "";
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            texts.push_back(text);
        }
        DestroyMenu(menu);
        return texts;
    }

    // A verb of MAKEINTRESOURCEA(0) means offset 0 from idCmdFirst, that is, the first command the
    // handler added. No window or directory is given.
    static HRESULT Invoke(IContextMenu& handler) {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.lpVerb = MAKEINTRESOURCEA(0);
        info.nShow = SW_SHOWNORMAL;
        return handler.InvokeCommand(&info);
    }

    // Checks at most 1024 process ids (bytes / sizeof(DWORD) of them). Only a process whose image
    // is this test's copied shredder counts, so shredders from other folders are ignored.
    bool ShredderRunning() const {
        DWORD ids[1024];
        DWORD bytes = 0;
        if (!EnumProcesses(ids, sizeof ids, &bytes)) return false;
        for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i)
            if (lstrcmpiA(ProcessImage(ids[i]).c_str(), Shredder().c_str()) == 0) return true;
        return false;
    }

    std::vector<HWND> OpenQuestions() const {
        DialogSearch search{Shredder(), {}};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }

    // Answers Yes to every question of the shredders started from the program
    // folder until every one of them has ended; the questions asked.
    std::vector<std::string> AnswerYesUntilEnded() const {
        // The loop ends when no question is open and no shredder from the program folder runs, or
        // after kAnswerLimitMs. Each question's text is read before Yes is posted, then up to 10 s
        // pass for the dialog to go, so one dialog is not answered twice.
        std::vector<std::string> questions;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kAnswerLimitMs) {
            const std::vector<HWND> open = OpenQuestions();
            if (open.empty() && !ShredderRunning()) break;
            for (HWND dialog : open) {
                char question[1024] = "";
                GetDlgItemTextA(dialog, IDC_QUESTION, question, sizeof question);
                questions.emplace_back(question);
                PostMessageA(GetDlgItem(dialog, IDYES), BM_CLICK, 0, 0);
                UiWait([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
            }
            Sleep(50);
        }
        return questions;
    }

    // At most 20 rounds, 200 ms apart, about 4 s in all. A round with nothing open returns at
    // once.
    void CancelOpenQuestions() const {
        for (int round = 0; round < 20; ++round) {
            const std::vector<HWND> open = OpenQuestions();
            if (open.empty()) return;
            for (HWND dialog : open)
                PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            Sleep(200);
        }
    }

    // Polls every 20 ms for up to 10000 ms and returns without saying whether the condition came
    // true.
    static void UiWait(const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < 10000)
            Sleep(20);
    }

private:
    // One entry per ParentKeys entry, in its order, filled in SetUp.
    std::vector<bool> existedBefore_;

protected:
    // Only the library's own keys went: where other handlers live stays.
    void ExpectParentsKept() const {
        // Keys absent before registration are not checked, so the library may remove keys it
        // created.
        const std::vector<std::string> keys = ParentKeys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (existedBefore_[i]) {
                EXPECT_TRUE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, keys[i])) << keys[i];
            }
    }
};

// The shredder's confirm text. A folder path keeps its trailing backslash, as the folder test
// expects.
std::string QuestionFor(const std::string& path) {
    return "Delete " + path + " ?";
}

TEST_F(ShellExtension, RegistersForFilesAndFoldersAndUnregistersWithoutATrace) {
    const std::string classKey = std::string("CLSID\\") + ShellExt::kShredMenuClsidText;
    // An empty value name reads the key's default value.
    EXPECT_EQ(Purlex::ReadRegistryValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ftString", ""), Library());
    EXPECT_EQ(Purlex::ReadRegistryValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ftString", "ThreadingModel"),
              "Apartment");
    for (const char* key : ShellExt::kHandlerKeys)
        EXPECT_EQ(Purlex::ReadRegistryValue(HKEY_CLASSES_ROOT, key, "ftString", ""), ShellExt::kShredMenuClsidText)
            << key;
    // What the main program looks for before it registers the library.
    EXPECT_TRUE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, "*\\shellex\\ContextMenuHandlers\\Erasix"));

    // Unregistering must remove the class key and each handler key, yet keep parents that were
    // already there.
    ASSERT_EQ(RunAndWait("regsvr32 /s /u \"" + Library() + "\""), 0u);
    EXPECT_FALSE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, classKey));
    for (const char* key : ShellExt::kHandlerKeys)
        EXPECT_FALSE(Purlex::RegistryKeyExists(HKEY_CLASSES_ROOT, key)) << key;
    ExpectParentsKept();
}

TEST_F(ShellExtension, OneFileGetsTheCommandOnceAndItsShredderRemovesIt) {
    // A name with a blank, 3000 bytes long.
    const std::string file = data_ / "two words.txt";
    TestSupport::WriteSized(file, 3000);
    ComRef<IContextMenu> menu = MenuFor(data_.path(), {"two words.txt"});
    ASSERT_TRUE(menu);
    HRESULT added = E_FAIL;
    EXPECT_EQ(MenuTexts(*menu.get(), CMF_NORMAL, &added), std::vector<std::string>{"Shred with Purlex"});
    // The code part of a successful QueryContextMenu result is the number of command ids used,
    // here one.
    EXPECT_EQ(HRESULT_CODE(added), 1);
    // A double click asks for the default command, which this never is.
    EXPECT_TRUE(MenuTexts(*menu.get(), CMF_DEFAULTONLY).empty());

    ASSERT_EQ(Invoke(*menu.get()), S_OK);
    // The handler returned before anything was answered: it only started the shredder.
    EXPECT_TRUE(Exists(file));
    // The file is gone only after its one question is answered Yes.
    const std::vector<std::string> questions = AnswerYesUntilEnded();
    EXPECT_EQ(questions, std::vector<std::string>{QuestionFor(file)});
    EXPECT_FALSE(Exists(file));
}

// Blanks, quote-like characters and a folder named with a leading "-": each
// path reaches its shredder as one argument, and the folder goes whole.
TEST_F(ShellExtension, TwoFilesAndAFolderEachReachAShredderWhole) {
    // The folder path ends with a backslash. MakeFolders creates it together with "-inner".
    const std::string folder = data_ / "-dash folder\\";
    TestSupport::MakeFolders(folder + "-inner");
    const std::string quote = folder + "it's here.txt", tick = folder + "back`tick file.txt",
                      deep = folder + "-inner\\deep file.txt";
    for (const std::string& file : {quote, tick, deep})
        TestSupport::WriteSized(file, 100);
    TestSupport::WriteSized(folder + "kept.txt", 100);
    // The selection is two files and the "-inner" folder. kept.txt is not selected and must stay.
    ComRef<IContextMenu> menu = MenuFor(folder, {"it's here.txt", "back`tick file.txt", "-inner"});
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTexts(*menu.get(), CMF_NORMAL).size(), 1u);

    ASSERT_EQ(Invoke(*menu.get()), S_OK);
    std::vector<std::string> questions = AnswerYesUntilEnded();
    // Sorted because the shredders for the entries may ask in any order.
    std::sort(questions.begin(), questions.end());
    // The folder's question ends with a backslash. The file inside "-inner" is asked about as
    // well, because the folder is shredded whole.
    std::vector<std::string> expected{QuestionFor(quote), QuestionFor(tick), QuestionFor(deep),
                                      QuestionFor(folder + "-inner\\")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(questions, expected);
    EXPECT_EQ(TestSupport::ListNames(folder), std::vector<std::string>{"kept.txt"});
}

TEST_F(ShellExtension, TheCommandSpeaksTheLanguageChosenInPurlex) {
    // Writes the language id into this user's options section of the settings file in the program
    // folder before the handler is created, so the menu text follows it.
    WritePrivateProfileStringA(Purlex::OptionsSection(Purlex::ReadCurrentUserName()).c_str(), "LngID", "49",
                               Purlex::SettingsFilePath(program_.path()).c_str());
    TestSupport::WriteSized(data_ / "a.txt", 10);
    ComRef<IContextMenu> menu = MenuFor(data_.path(), {"a.txt"});
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTexts(*menu.get(), CMF_NORMAL), std::vector<std::string>{"Mit Purlex schreddern"});
}

}  // namespace
