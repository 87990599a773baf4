// The shredder page "Erasix" as a person uses it in the real purlex.exe: a
// folder opened in the tree, entries picked in the list, Shred pressed and
// every question answered; column heads clicked.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "MainWindowIds.h"
#include "MessageBox.h"
#include "RunningPurlex.h"
#include "WindowTest.h"
#include "Scratch.h"
#include "ShredderPageIds.h"
#include "WindowDriver.h"

namespace {

using namespace Purlex::MainIds;
using TestSupport::Exists;
using TestSupport::InstalledPurlex;
using TestSupport::ScratchDir;
using UiTest::Eventually;
using UiTest::RunningPurlex;

// Memory in the program's process, for the controls that answer through a pointer.
class Remote {
public:
    Remote(DWORD processId, std::size_t size)
        : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId)),
          address_(process_ ? VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE) : nullptr) {}
    ~Remote() {
        if (address_) VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE);
    }
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;

    char* Address() const { return static_cast<char*>(address_); }
    void Write(const void* data, std::size_t size, std::size_t offset = 0) const {
        WriteProcessMemory(process_.get(), Address() + offset, data, size, nullptr);
    }
    void Read(void* data, std::size_t size, std::size_t offset = 0) const {
        ReadProcessMemory(process_.get(), Address() + offset, data, size, nullptr);
    }

private:
    Erasix::UniqueHandle process_;
    void* address_;
};

// The page's tree and list, driven from outside.
class ErasixPage {
public:
    explicit ErasixPage(RunningPurlex& purlex) : purlex_(purlex) {}

    HWND Tree() { return purlex_.Control(kErasixDrivesList); }
    HWND List() { return purlex_.Control(kErasixFilesList); }

    std::vector<HTREEITEM> Children(HTREEITEM parent) {
        std::vector<HTREEITEM> children;
        auto item = reinterpret_cast<HTREEITEM>(
            SendMessageA(Tree(), TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(parent)));
        for (; item; item = reinterpret_cast<HTREEITEM>(
                         SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
            children.push_back(item);
        return children;
    }

    std::string NodeText(HTREEITEM item) {
        constexpr std::size_t kText = 260;
        Remote remote(purlex_.ProcessId(), sizeof(TVITEMA) + kText);
        TVITEMA query{};
        query.mask = TVIF_TEXT | TVIF_HANDLE;
        query.hItem = item;
        query.pszText = remote.Address() + sizeof(TVITEMA);
        query.cchTextMax = kText;
        remote.Write(&query, sizeof query);
        SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.Address()));
        char text[kText] = "";
        remote.Read(text, kText - 1, sizeof(TVITEMA));
        return text;
    }

    std::vector<std::string> ChildNames(HTREEITEM parent) {
        std::vector<std::string> names;
        for (HTREEITEM child : Children(parent))
            names.push_back(NodeText(child));
        return names;
    }

    HTREEITEM FindChild(HTREEITEM parent, const std::string& name) {
        for (HTREEITEM child : Children(parent))
            if (lstrcmpiA(NodeText(child).c_str(), name.c_str()) == 0) return child;
        return nullptr;
    }

    void Expand(HTREEITEM item) { SendMessageA(Tree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)); }

    void ClickNode(HTREEITEM item) {
        SendMessageA(Tree(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        Remote remote(purlex_.ProcessId(), sizeof(RECT));
        RECT place{};
        std::memcpy(&place, &item, sizeof item);  // the item goes in, its rectangle comes back
        remote.Write(&place, sizeof place);
        SendMessageA(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.Address()));
        remote.Read(&place, sizeof place);
        TestSupport::ClickAt(Tree(), (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    }

    // Opens `folder` (with its trailing backslash) in the tree: its drive,
    // then each folder expanded in turn, the last one clicked.
    HTREEITEM OpenFolder(const std::string& folder) {
        SHFILEINFOA info{};
        SHGetFileInfoA(folder.substr(0, 3).c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
        HTREEITEM node = FindChild(nullptr, info.szDisplayName);
        for (std::size_t start = 3; node && start < folder.size();) {
            const std::size_t end = folder.find('\\', start);
            Expand(node);
            node = FindChild(node, folder.substr(start, end - start));
            start = end + 1;
        }
        if (!node) return nullptr;
        ClickNode(node);
        const bool selected = Eventually(
            [&] { return reinterpret_cast<HTREEITEM>(SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)) == node; });
        return selected ? node : nullptr;
    }

    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < purlex_.RowCount(kErasixFilesList); ++row)
            cells.push_back(purlex_.CellText(kErasixFilesList, row, column));
        return cells;
    }

    int Row(const std::string& name) {
        const std::vector<std::string> names = Column(0);
        for (std::size_t row = 0; row < names.size(); ++row)
            if (names[row] == name) return static_cast<int>(row);
        return -1;
    }

    // Clicks the first of these rows and adds the others to the selection.
    // (Under Wine the Ctrl key held through SendInput does not reach the
    // list's click, so the others are selected by message, as Ctrl+click
    // would: the program sees the same change notifications.)
    void Pick(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int row = Row(names[i]);
            ASSERT_GE(row, 0) << names[i];
            if (i > 0) {
                Remote remote(purlex_.ProcessId(), sizeof(LVITEMA));
                LVITEMA state{};
                state.stateMask = LVIS_SELECTED;
                state.state = LVIS_SELECTED;
                remote.Write(&state, sizeof state);
                SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote.Address()));
                continue;
            }
            Remote remote(purlex_.ProcessId(), sizeof(RECT));
            RECT place{LVIR_LABEL, 0, 0, 0};
            remote.Write(&place, sizeof place);
            SendMessageA(List(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.Address()));
            remote.Read(&place, sizeof place);
            TestSupport::ClickAt(List(), place.left + 10, (place.top + place.bottom) / 2);
        }
        ASSERT_TRUE(Eventually(
            [&] { return SendMessageA(List(), LVM_GETSELECTEDCOUNT, 0, 0) == static_cast<LRESULT>(names.size()); }));
    }

    void ClickColumnHead(int column) {
        HWND header = reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETHEADER, 0, 0));
        Sleep(GetDoubleClickTime() + 100);  // two clicks, not a double click
        int left = 0;
        for (int i = 0; i < column; ++i)
            left += static_cast<int>(SendMessageA(List(), LVM_GETCOLUMNWIDTH, i, 0));
        const int width = static_cast<int>(SendMessageA(List(), LVM_GETCOLUMNWIDTH, column, 0));
        TestSupport::ClickAt(header, left + width / 2, 8);
    }

    // Presses Shred and answers every question with `answers` in turn (the
    // last one again when they run out) until the shred is done; the
    // number of questions.
    int Shred(const std::vector<int>& answers) {
        purlex_.Click(kShredBtn);
        int asked = 0;
        const DWORD start = GetTickCount();
        while (purlex_.Text(kErasixProgressLbl) != "Done Schredding..." && GetTickCount() - start < 60000) {
            HWND box = purlex_.WaitForWindowOfClass("TMessageDlgBox", 300);
            if (!box) continue;
            const int answer = answers[std::min<std::size_t>(static_cast<std::size_t>(asked), answers.size() - 1)];
            ++asked;
            TestSupport::Click(GetDlgItem(box, answer));
            Eventually([box] { return !IsWindow(box) || !IsWindowVisible(box); });
        }
        return asked;
    }

private:
    RunningPurlex& purlex_;
};

class ShredderPage : public UiTest::PurlexWindowTest {
protected:
    ScratchDir data_{"erasix page"};

    // The program on the shredder page with `folder` open.
    void Open(RunningPurlex& purlex, ErasixPage& page, const std::string& folder) {
        ASSERT_NE(purlex.ShownWindow(), nullptr);
        ASSERT_TRUE(purlex.Enabled(kErasix));
        purlex.Click(kErasix);
        ASSERT_TRUE(Eventually([&] { return purlex.Visible(kErasixDrivesList); }));
        EXPECT_EQ(purlex.Text(kShredderHeading), "Erasix (File/Folder Schredder)");
        ASSERT_NE(page.OpenFolder(folder), nullptr) << folder;
    }
};

// A folder picked in the list goes with everything below it, each file asked
// for; the tree's branch is read again, so the folder leaves it too.
TEST_F(ShredderPage, AFolderIsShreddedWholeEachFileAskedAndTheTreeReadAgain) {
    TestSupport::MakeFolders(data_ / "victim\\sub");
    TestSupport::WriteSized(data_ / "victim\\a.txt", 5000);
    TestSupport::WriteSized(data_ / "victim\\sub\\b.txt", 70);
    TestSupport::WriteSized(data_ / "keep.txt", 10);
    program_.SetOption("WashBlurMode", "2");
    RunningPurlex purlex(program_);
    ErasixPage page(purlex);
    ASSERT_NO_FATAL_FAILURE(Open(purlex, page, data_.path()));
    EXPECT_EQ(purlex.Text(kErasixBlurModeLbl), "3L US DoD, NSA Overwrite & Delete");
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"keep.txt", "victim"}));
    HTREEITEM node = reinterpret_cast<HTREEITEM>(SendMessageA(page.Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
    page.Expand(node);
    ASSERT_EQ(page.ChildNames(node), std::vector<std::string>{"victim"});
    EXPECT_FALSE(purlex.Enabled(kShredBtn));  // nothing picked yet

    ASSERT_NO_FATAL_FAILURE(page.Pick({"victim"}));
    EXPECT_TRUE(purlex.Enabled(kShredBtn));
    // a.txt, b.txt, and the two folders.
    EXPECT_EQ(page.Shred({IDYES}), 4);
    EXPECT_FALSE(Exists(data_ / "victim"));
    EXPECT_TRUE(Exists(data_ / "keep.txt"));
    EXPECT_EQ(page.Column(0), std::vector<std::string>{"keep.txt"});
    EXPECT_TRUE(page.ChildNames(node).empty());
    EXPECT_FALSE(purlex.Enabled(kShredBtn));
}

// All at the first question wipes every picked entry without another
// question; a name whose extension Explorer hides is listed and wiped whole.
TEST_F(ShredderPage, AllAtTheFirstQuestionWipesEveryPickedEntry) {
    for (const char* name : {"one.txt", "two.txt", "report.doc.lnk", "stays.txt"})
        TestSupport::WriteSized(data_ / name, 100);
    RunningPurlex purlex(program_);
    ErasixPage page(purlex);
    ASSERT_NO_FATAL_FAILURE(Open(purlex, page, data_.path()));
    EXPECT_EQ(page.Column(0), (std::vector<std::string>{"one.txt", "report.doc.lnk", "stays.txt", "two.txt"}));
    ASSERT_NO_FATAL_FAILURE(page.Pick({"one.txt", "report.doc.lnk", "two.txt"}));
    EXPECT_EQ(page.Shred({Purlex::kAllButtonId}), 1);
    EXPECT_EQ(TestSupport::ListNames(data_.path()), std::vector<std::string>{"stays.txt"});
    EXPECT_EQ(page.Column(0), std::vector<std::string>{"stays.txt"});
}

// Sizes and times sort by their values (as text 9 would follow 10, and a
// month-first date would mix the years); a second click turns the order round.
TEST_F(ShredderPage, SizeAndModifiedSortByValueAndASecondClickReverses) {
    const struct {
        const char* Name;
        unsigned long long Size;
        WORD Year, Month, Day;
    } files[] = {{"b.txt", 10, 2024, 6, 30},
                 {"A.txt", 1000, 2026, 1, 5},
                 {"c.txt", 9, 2025, 12, 1},
                 {"d.txt", 200, 2023, 2, 14}};
    for (const auto& file : files) {
        const std::string path = data_ / file.Name;
        TestSupport::WriteSized(path, file.Size);
        SYSTEMTIME time{file.Year, file.Month, 0, file.Day, 12, 0, 0, 0};
        FILETIME written;
        SystemTimeToFileTime(&time, &written);
        const Erasix::UniqueHandle handle(
            CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        SetFileTime(handle.get(), nullptr, nullptr, &written);
    }
    TestSupport::MakeFolders(data_ / "folder");
    RunningPurlex purlex(program_);
    ErasixPage page(purlex);
    ASSERT_NO_FATAL_FAILURE(Open(purlex, page, data_.path()));
    using Names = std::vector<std::string>;
    EXPECT_EQ(page.Column(0), (Names{"A.txt", "b.txt", "c.txt", "d.txt", "folder"}));  // name, without case
    EXPECT_EQ(purlex.CellText(kErasixFilesList, 0, 1), "1,000");

    page.ClickColumnHead(1);
    EXPECT_TRUE(Eventually([&] {
        return page.Column(0) == Names{"folder", "c.txt", "b.txt", "d.txt", "A.txt"};
    })) << testing::PrintToString(page.Column(0));
    page.ClickColumnHead(1);
    EXPECT_TRUE(Eventually([&] {
        return page.Column(0) == Names{"A.txt", "d.txt", "b.txt", "c.txt", "folder"};
    })) << testing::PrintToString(page.Column(0));
    page.ClickColumnHead(2);
    EXPECT_TRUE(Eventually([&] { return page.Column(0)[0] == "d.txt"; }));
    EXPECT_EQ(page.Column(0), (Names{"d.txt", "b.txt", "c.txt", "A.txt", "folder"}))
        << testing::PrintToString(page.Column(2));
}

}  // namespace

namespace {

// A folder link is shown in the tree but never read through, and shredding
// it from the list never reaches its target. Wine cannot make folder links:
// tests/support/planted.sh plants one (ctest's mainwindow_planted).
TEST(ShredderPageLinks, ALinkIsShownNeverReadThroughAndItsTargetSurvivesItsShred) {
    if (!std::getenv("PURLEX_LINK_FARM")) GTEST_SKIP() << "runs on the folder link planted by planted.sh";
    const TestSupport::TestLock desktop(TestSupport::kDesktopLock);
    const std::string farm = TestSupport::ExeFolder() + "erasix link farm\\";
    ASSERT_EQ(TestSupport::ReadBytes(farm + "shown\\link\\precious.txt"), "precious");
    InstalledPurlex program;
    RunningPurlex purlex(program);
    ErasixPage page(purlex);
    ASSERT_NE(purlex.ShownWindow(), nullptr);
    purlex.Click(kErasix);
    ASSERT_TRUE(Eventually([&] { return purlex.Visible(kErasixDrivesList); }));

    HTREEITEM link = page.OpenFolder(farm + "shown\\link\\");
    ASSERT_NE(link, nullptr);
    page.Expand(link);
    EXPECT_TRUE(page.Children(link).empty());
    EXPECT_EQ(purlex.RowCount(kErasixFilesList), 0);

    ASSERT_NE(page.OpenFolder(farm + "shown\\"), nullptr);
    ASSERT_EQ(page.Column(0), std::vector<std::string>{"link"});
    ASSERT_NO_FATAL_FAILURE(page.Pick({"link"}));
    // The link alone is asked about: nothing inside it.
    EXPECT_EQ(page.Shred({IDYES}), 1);
    EXPECT_EQ(TestSupport::ListNames(farm + "target\\"), (std::vector<std::string>{"inner", "precious.txt"}));
    EXPECT_EQ(TestSupport::ReadBytes(farm + "target\\precious.txt"), "precious");
    EXPECT_EQ(TestSupport::ReadBytes(farm + "target\\inner\\more.txt"), "more");
}

}  // namespace
