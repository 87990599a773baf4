// Clipboard, recycle bins and swap file on the sandbox's own clipboard, bin
// and registry. Wine keeps one recycle bin for all drives (the sandbox HOME's
// .local/share/Trash): every fixed drive's query reports that same bin, so a
// second drive with a bin of its own cannot be had here. What can be tested:
// after the first drive's bin is emptied, the next drive's bin is empty and
// that drive is skipped.
#include "SpecialWashers.h"

#include <shellapi.h>

#include <cstring>

#include "DriveRoots.h"
#include "Drives.h"
#include "RegistryAccess.h"
#include "WashTexts.h"
#include "WasherFixture.h"

namespace {

using namespace Purlex;
using WashTest::Names;

// Returns the clipboard's CF_TEXT, or "" when the clipboard cannot be opened or holds no text.
// Callers therefore see the same "" for an empty clipboard and for a failed read.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) text = chars;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool PutOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // The block holds the text plus its terminating zero, so a reader of CF_TEXT finds where the
    // text ends.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    const bool put = SetClipboardData(CF_TEXT, data) != nullptr;
    CloseClipboard();
    return put;
}

class Clipboard : public WashTest::WasherFixture {};

// A test run only names the clipboard and leaves "secret" there. The real wash then empties it,
// yet counts no entries and no bytes.
TEST_F(Clipboard, IsEmptiedAndShowsNoEntries) {
    ASSERT_TRUE(PutOnClipboard("secret"));

    ASSERT_TRUE(TestRunOf(wlitWin_Clipboard));
    EXPECT_EQ(host_.TestLines, Names{"BLR Clipboard"});
    EXPECT_EQ(ClipboardText(), "secret");

    // With TestRun cleared, the same fixture state drives a real wash instead of a listing.
    state_.TestRun = false;
    ASSERT_TRUE(Wash(wlitWin_Clipboard));
    EXPECT_EQ(host_.Labels.back(), "Blurring Clipboard");
    EXPECT_EQ(ClipboardText(), "");
    EXPECT_EQ(Entries(), "0/0 Kb");
}

class RecycleBins : public WashTest::WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        roots_ = FixedDriveRoots();
        ASSERT_FALSE(roots_.empty());
        ASSERT_EQ(roots_.front(), "C:\\");
        EmptyBin();
    }
    void TearDown() override {
        EmptyBin();
        WasherFixture::TearDown();
    }

    static void EmptyBin() {
        SHEmptyRecycleBinA(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    }
    static std::int64_t ItemsInBin() {
        SHQUERYRBINFO contents{};
        contents.cbSize = sizeof contents;
        // The query's result is ignored. Since `contents` starts zeroed, a failed query reads as
        // an empty bin.
        SHQueryRecycleBinA("C:\\", &contents);
        return contents.i64NumItems;
    }
    // Deletes a file of `size` bytes to the recycle bin, as Explorer would.
    void Trash(const std::string& name, unsigned size) {
        const std::string path = dir_ / name;
        TestSupport::WriteSized(path, size);
        // pFrom is a list of paths ended by an extra zero. The explicit '\0' and the string's own
        // terminator end this one-path list.
        const std::string from = path + '\0';
        SHFILEOPSTRUCTA operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from.c_str();
        // FOF_ALLOWUNDO is what sends the file to the bin instead of deleting it outright.
        operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        ASSERT_EQ(SHFileOperationA(&operation), 0);
        ASSERT_FALSE(TestSupport::Exists(path));
    }

    std::vector<std::string> roots_;
};

TEST_F(RecycleBins, EmptyBinsAreSkipped) {
    ASSERT_EQ(ItemsInBin(), 0);
    for (const auto type : {wlitWin_RecycleBins, wlitWin_RecycleBins_Wash}) {
        ASSERT_TRUE(TestRunOf(type));
        EXPECT_EQ(host_.TestLines, Names{});
        EXPECT_EQ(Entries(), "0/0 Kb");
    }
}

// 1000 + 1048 = 2048 bytes, which is 2 Kb for 2 entries. The test run lists every fixed drive and
// leaves both items. The wash labels only C:\, because once that bin is emptied the later drives
// query empty and are skipped.
TEST_F(RecycleBins, EmptiedThroughTheShellWithTheShellsCounts) {
    Trash("one.txt", 1000);
    Trash("two.txt", 1048);
    ASSERT_EQ(ItemsInBin(), 2);

    // Every fixed drive answers with Wine's one bin.
    ASSERT_TRUE(TestRunOf(wlitWin_RecycleBins));
    Names expected;
    for (const auto& root : roots_)
        expected.push_back("CLR Recycle Bin on " + root);
    EXPECT_EQ(host_.TestLines, expected);
    EXPECT_EQ(ItemsInBin(), 2);

    state_.TestRun = false;
    // Clearing the labels leaves only the wash's own labels in the comparison.
    host_.Labels.clear();
    ASSERT_TRUE(Wash(wlitWin_RecycleBins));
    EXPECT_EQ(host_.Labels, Names{"Clearing Recycle Bin on C:\\"});
    EXPECT_EQ(ItemsInBin(), 0);
    EXPECT_EQ(Entries(), "2/2 Kb");
}

TEST_F(RecycleBins, WashWipesTheBinFoldersButKeepsDesktopIniAndUserFolders) {
    // C: is NTFS under Wine: its bin folder is Recycler\, and Recycled\ is no bin.
    ASSERT_EQ(GetDriveInfo("C:\\").fileSystem, "NTFS");
    const WashTest::PlantedFolder bin("C:\\", "Recycler\\");
    const WashTest::PlantedFolder other("C:\\", "Recycled\\");
    // A user folder inside the bin, named like a security identifier, which the wash must keep.
    const std::string user = bin.path() + "S-1-5-21-1000\\";
    TestSupport::MakeFolders(user + "Dc2\\");
    TestSupport::WriteSized(user + "Dc1.txt", 1024);
    TestSupport::WriteSized(user + "Dc2\\inner.txt", 1024);
    TestSupport::WriteBytes(user + "desktop.ini", "[.ShellClassInfo]");
    TestSupport::WriteSized(bin.path() + "INFO2", 1024);
    TestSupport::WriteBytes(bin.path() + "desktop.ini", "[.ShellClassInfo]");
    TestSupport::WriteBytes(other.path() + "stays.txt", "not a bin");
    // deleted.txt lands in the shell's bin, not in Recycler\. The test run leaves that one item,
    // and the wash's 4/3 Kb does not include it.
    Trash("deleted.txt", 100);

    ASSERT_TRUE(TestRunOf(wlitWin_RecycleBins_Wash));
    EXPECT_EQ(LinesWith("Recycle Bin on"), Names{});  // a test run names no drive
    EXPECT_EQ(LinesWith("desktop.ini"), Names{});
    // The three 1024-byte files make 3 Kb, and the emptied folder adds entries but no bytes.
    // Neither desktop.ini is listed.
    EXPECT_EQ(LinesWith("BLR C:\\Recycler\\").size(), 4u);
    EXPECT_EQ(Entries(), "4/3 Kb");
    EXPECT_EQ(ItemsInBin(), 1);
    EXPECT_TRUE(TestSupport::Exists(user + "Dc1.txt"));

    state_.TestRun = false;
    host_.Labels.clear();
    ASSERT_TRUE(Wash(wlitWin_RecycleBins_Wash));
    EXPECT_EQ(host_.Labels.front(), "Deleting Recycle Bin on C:\\");
    EXPECT_EQ(TestSupport::ListNames(bin.path()), (Names{"S-1-5-21-1000", "desktop.ini"}));
    EXPECT_EQ(TestSupport::ListNames(user), Names{"desktop.ini"});
    EXPECT_EQ(TestSupport::ListNames(other.path()), Names{"stays.txt"});
    EXPECT_EQ(ItemsInBin(), 0);
    // Dc1.txt, inner.txt, the emptied Dc2 folder and INFO2.
    EXPECT_EQ(Entries(), "4/3 Kb");
}

class SwapFile : public WashTest::WasherFixture {
protected:
    // Members initialise in declaration order, so memory_ must stay above key_ and setting_, which
    // both read it.
    const std::string memory_ = "System\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
    WashTest::PlantedKey key_{HKEY_LOCAL_MACHINE, memory_};
    WashTest::KeptValue setting_{HKEY_LOCAL_MACHINE, memory_, "ClearPageFileAtShutdown"};

    // Returns the value as text, or "" when it is absent, as the checks after a test run expect.
    std::string Setting() const {
        return ReadRegistryValue(HKEY_LOCAL_MACHINE, memory_, "ftInteger", "ClearPageFileAtShutdown");
    }
};

TEST_F(SwapFile, TestRunListsTheFileAndItsSizeAndWritesNothing) {
    ASSERT_EQ(WindowsDriveRoot(), "C:\\");
    // Removing the value first lets the "" checks show that a test run writes nothing.
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, memory_, "ClearPageFileAtShutdown", false);
    {
        const std::string pagefile = "C:\\pagefile.sys";
        ASSERT_FALSE(TestSupport::Exists(pagefile));
        // 3×1024×1024 bytes make the "3 Mb" in the line. The file is deleted inside the block, so
        // the second run sees no page file and reports neither path nor size.
        TestSupport::WriteSized(pagefile, 3 * 1024 * 1024);
        ASSERT_TRUE(TestRunOf(wlitWin_Swap_File));
        DeleteFileA(pagefile.c_str());
    }
    EXPECT_EQ(host_.TestLines,
              Names{"CLR Windows Swap File \"c:\\pagefile.sys\" prepared to be cleared on Windows shutdown 3 Mb"});
    EXPECT_EQ(Entries(), "1/3 Mb");
    EXPECT_EQ(Setting(), "");

    host_.TestLines.clear();
    ASSERT_TRUE(TestRunOf(wlitWin_Swap_File));
    EXPECT_EQ(host_.TestLines, Names{"CLR Windows Swap File prepared to be cleared on Windows shutdown"});
    EXPECT_EQ(Entries(), "1/0 Kb");
    EXPECT_EQ(Setting(), "");
}

TEST_F(SwapFile, WashAsksWindowsToClearItAtShutdown) {
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, memory_, "ClearPageFileAtShutdown", false);

    // The real wash sets ClearPageFileAtShutdown to 1. With no page file present, it counts one
    // entry of 0 Kb.
    ASSERT_TRUE(Wash(wlitWin_Swap_File));

    EXPECT_EQ(Setting(), "1");
    EXPECT_EQ(host_.Labels.back(),
              "Clearing " + ShortenForLabel("Windows Swap File prepared to be cleared on Windows shutdown"));
    EXPECT_EQ(Entries(), "1/0 Kb");
}

}  // namespace
