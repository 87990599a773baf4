// WashFileList: named files and folders of one folder, as the shredder page uses it.
#include "FolderWalk.h"

#include "WashFixture.h"

namespace {

using namespace Purlex;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::MakeFolders;
using TestSupport::WriteSized;
using WashTest::Names;

class WashFileListTest : public WashTest::WashFixture {
protected:
    void SetUp() override {
        WashFixture::SetUp();
        WriteSized(dir_ / "file.txt", 50);
        WriteSized(dir_ / "other.txt", 7);
        MakeFolders(dir_ / "folder\\inner");
        WriteSized(dir_ / "folder\\a.bin", 1024);
        WriteSized(dir_ / "folder\\inner\\b.bin", 1024);
    }
};

TEST_F(WashFileListTest, FilesAndWholeFoldersWithoutARow) {
    EXPECT_TRUE(WashFileList(ctx_, dir_.path(), {"file.txt", "folder"}, true, tally_));
    EXPECT_EQ(ListNames(dir_.path()), Names{"other.txt"});
    // file.txt, a.bin, b.bin and the folders inner and folder.
    EXPECT_EQ(tally_.Count, 5);
    // 2098 = 50 + 1024 + 1024. The 7 bytes of other.txt are not counted because it was not named.
    EXPECT_EQ(tally_.Bytes, 2098u);
    EXPECT_TRUE(host_.RowEntries.empty());
    EXPECT_GE(host_.BusyCursorShown, 3);  // once per file when there is no row
    EXPECT_FALSE(host_.BusyCursor);
}

TEST_F(WashFileListTest, ResultIsThatOfTheLastFolder) {
    // file.txt is washed and counted, but with no folder in the list the call returns false.
    EXPECT_FALSE(WashFileList(ctx_, dir_.path(), {"file.txt"}, true, tally_));  // no folder washed
    EXPECT_EQ(tally_.Count, 1);
    // The result is true even though other.txt comes after the folder in the list.
    EXPECT_TRUE(WashFileList(ctx_, dir_.path(), {"folder", "other.txt"}, true, tally_));
}

TEST_F(WashFileListTest, ClearingKeepsEverythingAtLevelOne) {
    // Row 2 sends progress to that row's entry instead of showing the busy cursor per file.
    tally_.Prompt = true;
    tally_.Row = 2;
    EXPECT_FALSE(WashFileList(ctx_, dir_.path(), {"file.txt"}, false, tally_));
    EXPECT_TRUE(WashFileList(ctx_, dir_.path(), {"folder"}, false, tally_));
    EXPECT_EQ(host_.Prompts.front(), "Clear " + dir_.path() + "file.txt ?");
    EXPECT_EQ(ListNames(dir_.path()), (Names{"file.txt", "folder", "other.txt"}));
    EXPECT_EQ(ListNames(dir_ / "folder\\inner\\"), Names{"b.bin"});
    // file.txt, a.bin and b.bin. Clearing removes no folder, so no folder is counted.
    EXPECT_EQ(tally_.Count, 3);
    // The entry shows the count, then 2098 bytes as whole Kb.
    EXPECT_EQ(host_.RowEntries[2], "3/2 Kb");
}

TEST_F(WashFileListTest, TestRunReportsSizesAndKeepsFiles) {
    // A test run only writes report lines, yet the tally matches a real wash.
    state_.TestRun = true;
    host_.TestWindowOpen = true;
    EXPECT_TRUE(WashFileList(ctx_, dir_.path(), {"file.txt", "folder"}, true, tally_));
    EXPECT_EQ(ListNames(dir_.path()), (Names{"file.txt", "folder", "other.txt"}));
    EXPECT_EQ(tally_.Count, 5);
    EXPECT_EQ(tally_.Bytes, 2098u);
    // 50 / 1024 is about 0.049, shown to two decimals as 0.05.
    EXPECT_EQ(host_.TestLines.front(), "BLR " + dir_.path() + "file.txt 0.05 Kb");
    // The named folder itself is reported last, with its trailing backslash.
    EXPECT_EQ(host_.TestLines.back(), "BLR " + dir_.path() + "folder\\ 0 Kb (folder)");
}

TEST_F(WashFileListTest, EmptyRelativeAndDotNamesNameNothing) {
    char saved[MAX_PATH];
    // The current directory is moved into folder so that a relative or empty name would resolve to
    // a.bin or inner.
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA((dir_ / "folder").c_str()));
    tally_.Prompt = true;
    const std::pair<std::string, Names> cases[] = {
        {"", {""}},                 // would be the current folder
        {"", {"a.bin"}},            // relative to the current folder
        {"", {"\\"}},               // the root of the current drive
        {dir_ / "folder\\", {""}},  // the folder itself
        {dir_ / "folder\\", {".", ".."}},
    };
    for (const auto& [folder, names] : cases)
        EXPECT_FALSE(WashFileList(ctx_, folder, names, true, tally_)) << folder;
    // The directory is restored so the scratch folder is not left as the current one.
    SetCurrentDirectoryA(saved);
    // Prompt is on, so no prompt means no name reached the point of being asked about.
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_EQ(tally_.Count, 0);
    EXPECT_EQ(ListNames(dir_ / "folder\\"), (Names{"a.bin", "inner"}));
    EXPECT_EQ(ListNames(dir_.path()), (Names{"file.txt", "folder", "other.txt"}));
}

}  // namespace
