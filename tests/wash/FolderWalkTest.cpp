// WashFolder on real folders of the sandbox.
#include "FolderWalk.h"

#include "WashFixture.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::MakeFolders;
using TestSupport::ReadBytes;
using TestSupport::WriteSized;
using WashTest::Names;

class WashFolderTest : public WashTest::WashFixture {
protected:
    // Three levels, each with a file to wash and the files that exclusions keep.
    void MakeExclusionTree() {
        for (const char* folder : {"", "sub\\", "sub\\deep\\"}) {
            MakeFolders(dir_ / folder);
            WriteSized(dir_ / (std::string(folder) + "data.txt"), 100);
            WriteSized(dir_ / (std::string(folder) + "desktop.ini"), 10);
            WriteSized(dir_ / (std::string(folder) + "index.dat"), 20);
            WriteSized(dir_ / (std::string(folder) + "index"), 30);
        }
        MakeFolders(dir_ / "empty");
    }

    // *.tmp files at two levels and a folder whose own name ends .tmp.
    void MakeTmpTree() {
        MakeFolders(dir_ / "sub\\x.tmp\\nested");
        WriteSized(dir_ / "a.tmp", 10);
        WriteSized(dir_ / "keep.txt", 1);
        WriteSized(dir_ / "sub\\b.tmp", 20);
        WriteSized(dir_ / "sub\\keep2.txt", 2);
        WriteSized(dir_ / "sub\\x.tmp\\inner.txt", 30);
        WriteSized(dir_ / "sub\\x.tmp\\y.tmp", 5);
        WriteSized(dir_ / "sub\\x.tmp\\nested\\z.dat", 7);
    }

    const std::string kExclusions = "desktop.ini\r\nindex.dat";
};

TEST_F(WashFolderTest, ExclusionsKeepTheirFilesInEverySubfolder) {
    MakeExclusionTree();
    tally_.Row = 4;
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Exclusions = "Desktop.INI\r\nindex.dat", .Recurse = true}, tally_));

    // "index" occurs in the exclusion text, so it stays too; "empty" was emptied and removed.
    EXPECT_EQ(ListNames(dir_.path()), (Names{"desktop.ini", "index", "index.dat", "sub"}));
    EXPECT_EQ(ListNames(dir_ / "sub\\"), (Names{"deep", "desktop.ini", "index", "index.dat"}));
    EXPECT_EQ(ListNames(dir_ / "sub\\deep\\"), (Names{"desktop.ini", "index", "index.dat"}));
    EXPECT_EQ(tally_.Count, 4);  // three data.txt and the empty folder
    EXPECT_EQ(tally_.Bytes, 300u);
    EXPECT_EQ(host_.RowEntries[4], "4/0.29 Kb");
    EXPECT_EQ(host_.BusyCursorShown, 0);  // with a row the cursor stays as it is
}

TEST_F(WashFolderTest, MaskWithRecursionWipesMatchingSubfoldersWhole) {
    MakeTmpTree();
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Mask = "*.tmp", .Recurse = true}, tally_));

    EXPECT_EQ(ListNames(dir_.path()), (Names{"keep.txt", "sub"}));
    EXPECT_EQ(ListNames(dir_ / "sub\\"), (Names{"keep2.txt"}));
    // Files a.tmp, b.tmp, y.tmp, inner.txt, z.dat; folders nested and x.tmp.
    EXPECT_EQ(tally_.Count, 7);
    EXPECT_EQ(tally_.Bytes, 72u);
}

TEST_F(WashFolderTest, TopFolderGoesOnlyWhenAsked) {
    MakeFolders(dir_ / "top\\sub");
    WriteSized(dir_ / "top\\sub\\f", 3);
    EXPECT_TRUE(WashFolder(ctx_, dir_ / "top\\", {.Recurse = true}, tally_));
    EXPECT_EQ(ListNames(dir_ / "top\\"), Names{});
    EXPECT_TRUE(WashFolder(ctx_, dir_ / "top", {.DeleteFolder = true}, tally_));
    EXPECT_FALSE(Exists(dir_ / "top"));
    EXPECT_EQ(tally_.Count, 3);
    // A folder that is missing cannot be removed.
    EXPECT_FALSE(WashFolder(ctx_, dir_ / "top\\", {.DeleteFolder = true}, tally_));
    EXPECT_EQ(tally_.Count, 3);
}

TEST_F(WashFolderTest, LevelOneClearingCountsButLeavesFiles) {
    MakeTmpTree();
    tally_.Prompt = true;
    host_.DefaultAnswer = paYes;
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Recurse = true, .DeleteFiles = false}, tally_));

    EXPECT_EQ(ReadBytes(dir_ / "sub\\x.tmp\\nested\\z.dat"), std::string(7, 'x'));
    EXPECT_EQ(ReadBytes(dir_ / "a.tmp"), std::string(10, 'x'));
    EXPECT_EQ(tally_.Count, 7);  // the seven files; no folder is removed
    EXPECT_EQ(tally_.Bytes, 75u);
    EXPECT_EQ(host_.Prompts.size(), 7u);
    EXPECT_EQ(host_.Prompts.front().rfind("Clear " + dir_.path(), 0), 0u) << host_.Prompts.front();
    EXPECT_EQ(host_.Labels.back().rfind("Blurring ", 0), 0u);
}

TEST_F(WashFolderTest, AllAnswersOnceForTheRestOfTheObject) {
    MakeTmpTree();
    tally_.Prompt = true;
    host_.Answers = {paAll};
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Recurse = true}, tally_));
    EXPECT_EQ(host_.Prompts.size(), 1u);
    EXPECT_FALSE(tally_.Prompt);
    EXPECT_EQ(ListNames(dir_.path()), Names{});
    // A second walk of the same object asks nothing either.
    WriteSized(dir_ / "later.tmp", 1);
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {}, tally_));
    EXPECT_EQ(host_.Prompts.size(), 1u);
    EXPECT_FALSE(Exists(dir_ / "later.tmp"));
}

TEST_F(WashFolderTest, NoSkipsAnItemAndCancelEndsTheWholeWalk) {
    for (const char* name : {"1.txt", "2.txt"})
        WriteSized(dir_ / name, 1);
    MakeFolders(dir_ / "sub");
    WriteSized(dir_ / "sub\\4.txt", 1);
    tally_.Prompt = true;
    host_.Answers = {paNo, paCancel};
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Recurse = true, .DeleteFolder = true}, tally_));

    // Subfolders come first; "sub" keeps its file, so it is not asked about;
    // Cancel at the first top-level file ends the walk: the second file and
    // the top folder are never asked about.
    EXPECT_EQ(host_.Prompts, (Names{"Delete " + dir_.path() + "sub\\4.txt ?", "Delete " + dir_.path() + "1.txt ?"}));
    EXPECT_FALSE(state_.WashContinue);
    EXPECT_EQ(tally_.Count, 0);
    EXPECT_TRUE(Exists(dir_ / "sub\\4.txt"));
    EXPECT_EQ(ListNames(dir_.path()), (Names{"1.txt", "2.txt", "sub"}));
}

TEST_F(WashFolderTest, StoppedWalkTouchesNothing) {
    WriteSized(dir_ / "f.txt", 1);
    state_.WashContinue = false;
    EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Recurse = true, .DeleteFolder = true}, tally_));
    EXPECT_TRUE(Exists(dir_ / "f.txt"));
    EXPECT_EQ(tally_.Count, 0);
}

// Snapshot of a tree: every path with its bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& name : ListNames(folder)) {
        const std::string path = folder + name;
        if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            all.emplace_back(path + "\\", "");
            for (auto& entry : Snapshot(path + "\\"))
                all.push_back(std::move(entry));
        } else {
            all.emplace_back(path, ReadBytes(path));
        }
    }
    return all;
}

TEST_F(WashFolderTest, TestRunChangesNothingAndCountsAsARealWash) {
    MakeExclusionTree();
    MakeTmpTree();
    const auto before = Snapshot(dir_.path());
    const FolderWalk walks[] = {{.Mask = "*.tmp", .Exclusions = kExclusions, .Recurse = true},
                                {.Exclusions = kExclusions, .Recurse = true}};

    state_.TestRun = true;
    host_.TestWindowOpen = true;
    tally_.Row = 0;
    for (const auto& walk : walks)
        WashFolder(ctx_, dir_.path(), walk, tally_);
    EXPECT_EQ(Snapshot(dir_.path()), before);
    const WashTally tested = tally_;
    const auto testLines = host_.TestLines;

    state_.TestRun = false;
    tally_ = WashTally{};
    tally_.Row = 0;
    for (const auto& walk : walks)
        WashFolder(ctx_, dir_.path(), walk, tally_);
    EXPECT_EQ(tested.Count, tally_.Count);
    EXPECT_EQ(tested.Bytes, tally_.Bytes);

    // Each file once, with its size; folders as " (folder)".
    auto times = [&](const std::string& line) { return std::count(testLines.begin(), testLines.end(), line); };
    EXPECT_EQ(times("BLR " + dir_.path() + "a.tmp 0.01 Kb"), 1);
    EXPECT_EQ(times("BLR " + dir_.path() + "sub\\deep\\data.txt 0.10 Kb"), 1);
    EXPECT_EQ(times("BLR " + dir_.path() + "sub\\x.tmp\\nested\\z.dat 0.01 Kb"), 1);
    EXPECT_GE(times("BLR " + dir_.path() + "sub\\x.tmp\\ 0 Kb (folder)"), 1);
    EXPECT_EQ(times("BLR " + dir_.path() + "empty\\ 0 Kb (folder)"), 1);
    EXPECT_TRUE(LinesWith("index").empty());
    EXPECT_TRUE(LinesWith("desktop").empty());
    // A folder is listed only when it really goes: none that the wash left.
    for (const auto& [path, bytes] : Snapshot(dir_.path())) {
        if (path.back() == '\\') {
            EXPECT_EQ(times("BLR " + path + " 0 Kb (folder)"), 0) << path;
        }
    }
}

// A test run keeps a walk, not its files, as what it counted: a file the
// user kept in one walk still counts when a later walk of the object takes
// it, a file a walk counted is not counted again, and a folder whose files
// all went counts as removed, as in a real wash.
TEST_F(WashFolderTest, TestRunCountsLikeAWashAcrossWalksOfOneObject) {
    MakeFolders(dir_ / "logs");
    for (const char* name : {"logs\\a.log", "logs\\b.log", "logs\\a.txt", "logs\\c.dat"})
        WriteSized(dir_ / name, 10);
    struct Step {
        FolderWalk walk;
        bool prompt;
    };
    // "a.log" is kept at first, then taken by "a.*"; "*.log" finds only "b.log".
    const Step steps[] = {{{.Mask = "a.log"}, true},
                          {{.Mask = "a.*"}, false},
                          {{.Mask = "*.log"}, false},
                          {{.Mask = "*.*", .Recurse = true, .DeleteFolder = true}, false}};
    const auto runSteps = [&] {
        std::vector<int> counts;
        for (const Step& step : steps) {
            tally_.Prompt = step.prompt;
            host_.Answers = {paNo};
            WashFolder(ctx_, dir_ / "logs\\", step.walk, tally_);
            counts.push_back(tally_.Count);
        }
        return counts;
    };

    state_.TestRun = true;
    host_.TestWindowOpen = true;
    const std::vector<int> tested = runSteps();
    EXPECT_EQ(ListNames(dir_ / "logs\\").size(), 4u);

    state_.TestRun = false;
    tally_ = WashTally{};
    EXPECT_EQ(runSteps(), tested);
    EXPECT_EQ(tested, (std::vector<int>{0, 2, 3, 5}));  // the last step: c.dat and the folder
    EXPECT_FALSE(Exists(dir_ / "logs"));
}

TEST_F(WashFolderTest, EmptyOrRelativeFolderDoesNothing) {
    WriteSized(dir_ / "victim.txt", 5);
    MakeFolders(dir_ / "Temp");
    WriteSized(dir_ / "Temp\\victim.txt", 5);
    char saved[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.path().c_str()));
    const std::string folders[] = {"", "Temp\\", "\\"};
    for (const auto& folder : folders) {
        EXPECT_FALSE(WashFolder(ctx_, folder, {.Recurse = true, .DeleteFolder = true}, tally_)) << folder;
    }
    // A mask never reaches outside the folder.
    EXPECT_FALSE(WashFolder(ctx_, dir_ / "Temp\\", {"..\\*.*"}, tally_));
    SetCurrentDirectoryA(saved);
    EXPECT_TRUE(Exists(dir_ / "victim.txt"));
    EXPECT_TRUE(Exists(dir_ / "Temp\\victim.txt"));
    EXPECT_EQ(tally_.Count, 0);
}

}  // namespace
