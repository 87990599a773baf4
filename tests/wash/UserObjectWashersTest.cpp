// The user-object and plug-in washers on real files of a scratch folder and
// a real registry key of the current user, called as the driver calls them.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Erasix.h"
#include "TestRun.h"
#include "UserObjectWashers.h"
#include "WashDriver.h"
#include "WashRunFixture.h"
#include "WashTexts.h"
#include "WasherFixture.h"

using namespace Purlex;
using namespace WashTest;

void WashTest::RegisterFixtureWashers(WasherTable& table) {
    RegisterUserObjectWashers(table);
}
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::MakeFolders;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using TestSupport::WriteSized;

namespace {

TWashListItem UserEntry(const std::string& folder, const std::string& fileList, bool subfolders = false,
                        bool prompt = false) {
    TWashListItem item;
    item.Kind = wlkUser;
    item.DisplayName = "Mine";
    item.Selected = true;
    item.UserItem = TWashListUserItem{folder, subfolders, fileList, prompt};
    return item;
}

TWashListItem PluginEntry(std::vector<std::string> lines) {
    TWashListItem item;
    item.Kind = wlkPlugin;
    item.DisplayName = "Viewer Traces";
    item.Selected = true;
    item.PluginItem = TWashListPluginItem{"wlitPluginViewer", std::move(lines)};
    return item;
}

// The folder path as stored for a user object: without its trailing backslash.
std::string Stored(const std::string& folder) {
    return folder.substr(0, folder.size() - 1);
}

class UserObjectWashers : public WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        folder_ = dir_ / "object\\";
    }

    // A file of `size` bytes below the object's folder.
    std::string Plant(const std::string& relative, unsigned size = 10) {
        const std::string path = folder_ + relative;
        MakeFolders(path.substr(0, path.rfind('\\')));
        WriteSized(path, size);
        return path;
    }

    // Runs the entry's washer on row 0 and gives the row's final entries text.
    std::string Wash(const TWashListItem& item) {
        EXPECT_TRUE(CallWasher(item));
        return host_.RowEntries[0];
    }

    std::string folder_;
};

TEST_F(UserObjectWashers, EachMaskOfTheFileListIsWashedInTheFolder) {
    Plant("a.log", 100);
    Plant("b.LOG", 50);
    Plant("example.ini", 30);
    Plant("keep.txt");
    Plant("sub\\deep.log");
    options_.LogActivities = true;
    log_.Start();

    const auto item = UserEntry(Stored(folder_), "Logs^*.log|Settings^example.ini|");
    EXPECT_EQ(Wash(item), EntriesText(3, 180));

    // Without IncludeSubfolders the subfolder is not entered.
    EXPECT_EQ(ListNames(folder_), (Names{"keep.txt", "sub"}));
    EXPECT_EQ(ListNames(folder_ + "sub\\"), Names{"deep.log"});
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_TRUE(
        Matches(LogAfterStart(), kClock + Literal(" Washing: User Object Mine {" + EntriesText(3, 180) + "}\r\n")));
}

TEST_F(UserObjectWashers, IncludeSubfoldersWalksTheTreeBelowAFolder) {
    Plant("a.log");
    Plant("sub\\deep.log");
    Plant("sub\\keep.txt");
    Plant("only logs\\x.log");

    // The stored folder may keep its backslash; it is the same folder.
    EXPECT_EQ(Wash(UserEntry(folder_, "Logs^*.log|", true)), EntriesText(4, 30));
    // "only logs" was emptied by the walk and removed; the folder itself stays.
    EXPECT_EQ(ListNames(folder_), Names{"sub"});
    EXPECT_EQ(ListNames(folder_ + "sub\\"), Names{"keep.txt"});
}

// Which masks a file list yields: an item is a description, "^", a mask and
// "|"; an item without its "|" ends the list, items after it are not washed.
TEST_F(UserObjectWashers, FileListItemsUpToTheFirstMalformedOne) {
    struct Case {
        const char* fileList;
        Names left;
    };
    const Case cases[] = {
        {"Logs^*.log|Temps^*.tmp|Data^*.dat|", {"keep.txt"}},
        {"Logs^*.log|Temps^*.tmp", {"c.tmp", "d.dat", "keep.txt"}},
        {"Logs^*.log|Broken^*.tmp Data^*.dat", {"c.tmp", "d.dat", "keep.txt"}},
        {"Empty^|Data^*.dat|", {"a.log", "c.tmp", "keep.txt"}},
        {"Bar first|Then^*.log", {"a.log", "c.tmp", "d.dat", "keep.txt"}},
        {"No marks at all", {"a.log", "c.tmp", "d.dat", "keep.txt"}},
        {"", {"a.log", "c.tmp", "d.dat", "keep.txt"}},
        // A mask names files of the folder, never a path leading out of it.
        {"Up^..\\*.txt|", {"a.log", "c.tmp", "d.dat", "keep.txt"}},
    };
    WriteBytes(dir_ / "outside.txt", "outside");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileList);
        for (const char* name : {"a.log", "c.tmp", "d.dat", "keep.txt"})
            Plant(name);
        Wash(UserEntry(Stored(folder_), c.fileList, true));
        EXPECT_EQ(ListNames(folder_), c.left);
        for (const auto& name : ListNames(folder_))
            DeleteFileA((folder_ + name).c_str());
    }
    EXPECT_EQ(ReadBytes(dir_ / "outside.txt"), "outside");
}

TEST_F(UserObjectWashers, AllAnsweredOnceAsksNoMoreForTheWholeObject) {
    const std::string a = Plant("a.log");
    Plant("b.log");
    Plant("c.tmp");
    Plant("d.tmp");
    host_.Answers = {paNo, paAll};

    EXPECT_EQ(Wash(UserEntry(Stored(folder_), "Logs^*.log|Temps^*.tmp|", false, true)), EntriesText(3, 30));
    // Two questions, the second answered All: none for the rest of this mask or the next.
    ASSERT_EQ(host_.Prompts.size(), 2u);
    EXPECT_EQ(host_.Prompts[0].rfind("Delete " + folder_, 0), 0u) << host_.Prompts[0];
    EXPECT_EQ(host_.Prompts[0].substr(host_.Prompts[0].size() - 2), " ?");
    EXPECT_EQ(ListNames(folder_).size(), 1u);

    // The flag belongs to the object: its next wash asks again.
    Plant("e.log");
    host_.Prompts.clear();
    host_.DefaultAnswer = paYes;
    Wash(UserEntry(Stored(folder_), "Logs^*.log|", false, true));
    EXPECT_EQ(host_.Prompts.size(), 2u);
}

TEST_F(UserObjectWashers, CancelEndsOnlyTheCurrentMask) {
    Plant("a.log");
    Plant("b.log");
    Plant("c.log");
    Plant("d.tmp");
    host_.Answers = {paCancel};  // the first .log file; the .tmp file is then asked Yes

    EXPECT_EQ(Wash(UserEntry(Stored(folder_), "Logs^*.log|Temps^*.tmp|", false, true)), EntriesText(1, 10));
    EXPECT_EQ(ListNames(folder_), (Names{"a.log", "b.log", "c.log"}));
    ASSERT_EQ(host_.Prompts.size(), 2u);
    EXPECT_NE(host_.Prompts[1].find("d.tmp"), std::string::npos);
    EXPECT_TRUE(state_.WashContinue);
}

TEST_F(UserObjectWashers, StopDuringAMaskEndsTheObject) {
    Plant("a.log");
    Plant("b.log");
    Plant("c.tmp");
    // The stop button is seen when the first file is reported.
    host_.OnProcessMessages = [this] {
        if (!state_.StopRequested) RequestStop(state_);
    };

    EXPECT_EQ(Wash(UserEntry(Stored(folder_), "Logs^*.log|Temps^*.tmp|")), EntriesText(1, 10));
    EXPECT_EQ(ListNames(folder_).size(), 2u);
    EXPECT_TRUE(Exists(folder_ + "c.tmp"));
    EXPECT_FALSE(state_.WashContinue);
}

TEST_F(UserObjectWashers, AFolderThatIsNotThereOrNamesNoneWashesNothing) {
    // Files the current folder holds: an empty folder must not stand for it.
    MakeFolders(dir_ / "current");
    WriteBytes(dir_ / "current\\here.log", "here");
    char previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(sizeof previous, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA((dir_ / "current").c_str()));
    options_.LogActivities = true;
    log_.Start();

    for (const std::string& folder :
         {dir_ / "missing", std::string(), std::string("current"), std::string("DRIVE:\\NO_SUCH_FOLDER")}) {
        SCOPED_TRACE(folder);
        host_.RowEntries.clear();
        EXPECT_EQ(Wash(UserEntry(folder, "Logs^*.log|", true)), "0/0 Kb");
    }
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(ReadBytes(dir_ / "current\\here.log"), "here");
    EXPECT_FALSE(Exists(dir_ / "missing"));
    EXPECT_NE(LogAfterStart().find(" Washing: User Object Mine {0/0 Kb}\r\n"), std::string::npos);
}

// An object without a folder (its settings had no "Folder" key) is skipped,
// and says why, rather than washing the program folder or the current one.
TEST_F(UserObjectWashers, AnObjectWithoutAFolderIsSkippedAndSaysWhy) {
    options_.LogActivities = true;
    log_.Start();
    state_.TestRun = true;
    host_.TestWindowOpen = true;
    EXPECT_EQ(Wash(UserEntry("", "Everything^*.*|", true)), "0/0 Kb");
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_EQ(LinesWith("Skipped: no folder is set for this object").size(), 1u);
}

TEST_F(UserObjectWashers, PluginWithOnlyItsPresenceLineWashesNothing) {
    Plant("a.tmp");
    options_.LogActivities = true;
    log_.Start();
    // S0 is the presence test: even a line that would wash is not a step.
    EXPECT_EQ(Wash(PluginEntry({"F||" + folder_ + "|*.tmp|D|"})), "0/0 Kb");
    EXPECT_TRUE(Exists(folder_ + "a.tmp"));
    EXPECT_TRUE(Matches(LogAfterStart(), kClock + Literal(" Washing: Plugin Data Viewer Traces {0/0 Kb}\r\n")));
}

TEST_F(UserObjectWashers, PluginFileStepsRunInOrderAndUnknownKindsAreSkipped) {
    Plant("a.tmp", 20);
    Plant("sub\\b.tmp", 30);
    Plant("sub\\keep.dat");
    Plant("c.old", 40);

    const std::string folderField = folder_;
    EXPECT_EQ(Wash(PluginEntry({"F||" + folder_ + "|x|D|", "F|SI|" + folderField + "|*.tmp|D|",
                                "X|SI|" + folderField + "|*.dat|D|", "F||" + folderField + "|*.old|D|"})),
              EntriesText(3, 90));
    EXPECT_EQ(ListNames(folder_), Names{"sub"});
    EXPECT_EQ(ListNames(folder_ + "sub\\"), Names{"keep.dat"});
}

TEST_F(UserObjectWashers, PluginStopDuringAStepSkipsTheRest) {
    Plant("a.tmp");
    Plant("b.tmp");
    Plant("c.old");
    host_.OnProcessMessages = [this] {
        if (!state_.StopRequested) RequestStop(state_);
    };
    EXPECT_EQ(Wash(PluginEntry({"", "F||" + folder_ + "|*.tmp|D|", "F||" + folder_ + "|*.old|D|"})),
              EntriesText(1, 10));
    EXPECT_TRUE(Exists(folder_ + "c.old"));
    EXPECT_EQ(ListNames(folder_).size(), 2u);
}

// A folder pattern stands for every existing folder it matches, below the
// object's own folder (the one S0 names) and nowhere else.
TEST_F(UserObjectWashers, PluginFolderPatternsReachEveryMatchingFolderBelowTheObjectsOwn) {
    Plant("Default\\Cache\\a.bin", 10);
    Plant("Profile 1\\Cache\\b.bin", 20);
    Plant("Profile 1\\Cache\\sub\\c.bin", 5);
    Plant("Default\\Network\\Cookies", 30);
    Plant("Profile 1\\Network\\Cookies", 40);
    Plant("Default\\Extra", 10);
    Plant("Profile 1\\Extra", 10);
    Plant("Crashpad\\settings.dat");
    Plant("Cache");  // a file: a pattern matches folders only
    const std::string outside = dir_ / "outside.txt";
    WriteSized(outside, 10);
    options_.LogActivities = true;
    log_.Start();

    const std::string own = "F||" + folder_ + "||";
    EXPECT_EQ(Wash(PluginEntry({own, "F|SI|" + folder_ + "*\\Cache\\|*.*|D|",
                                "F||" + folder_ + "*\\Network\\|Cookies|D|", "F||" + folder_ + "Profile ?\\|Extra|D|",
                                // Refused: reaching above the object's folder, or back out of it.
                                "F||" + dir_.path() + "*\\|outside.txt|D|", "F||" + folder_ + "*\\..\\..\\|*.*|D|"})),
              EntriesText(7, 115));  // three cache files and the emptied "sub", two cookies, one "Extra"
    EXPECT_EQ(ListNames(folder_ + "Default\\"), (Names{"Cache", "Extra", "Network"}));
    EXPECT_EQ(ListNames(folder_ + "Profile 1\\"), (Names{"Cache", "Network"}));
    EXPECT_EQ(ListNames(folder_ + "Profile 1\\Cache\\"), Names{});
    EXPECT_TRUE(Exists(folder_ + "Crashpad\\settings.dat"));
    EXPECT_TRUE(Exists(folder_ + "Cache"));
    EXPECT_TRUE(Exists(outside));
    const std::string log = LogAfterStart();
    EXPECT_NE(log.find("Skipped " + dir_.path() + "*\\: a folder pattern outside the object's own folder\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("Skipped " + folder_ + "*\\..\\..\\: a folder pattern outside the object's own folder\r\n"),
              std::string::npos);

    // Without a folder to stay below (S0 a registry line), patterns wash nothing.
    Plant("Default\\Cache\\again.bin");
    EXPECT_EQ(Wash(PluginEntry({"R||HKCU Software||", "F|SI|" + folder_ + "*\\Cache\\|*.*|D|"})), "0/0 Kb");
    EXPECT_TRUE(Exists(folder_ + "Default\\Cache\\again.bin"));
}

// "C" on files: the engine overwrites each file and keeps it under its name;
// at the plain delete level there is nothing to overwrite, so it stays as it was.
TEST_F(UserObjectWashers, ClearingFileStepKeepsTheFiles) {
    struct Case {
        int level;
        const char* contentAfter;
    };
    for (const Case c : {Case{0, "secret"}, Case{1, ""}, Case{2, ""}}) {
        SCOPED_TRACE(c.level);
        state_.Wipe = WashLevelSettings(c.level);
        WriteBytes(Plant("a.dat"), "secret");
        WriteBytes(Plant("sub\\b.dat"), "secret");

        EXPECT_EQ(Wash(PluginEntry({"", "F|SI|" + folder_ + "|*.dat|C|"})), EntriesText(2, 12));
        EXPECT_EQ(ReadBytes(folder_ + "a.dat"), c.contentAfter);
        EXPECT_EQ(ReadBytes(folder_ + "sub\\b.dat"), c.contentAfter);
        // The next object still deletes.
        EXPECT_TRUE(state_.Wipe.Deletes);
    }
}

TEST_F(UserObjectWashers, RegistryStepClearsOrDeletesTheValues) {
    const std::string path = "Software\\Purlex Tests\\Plugin Registry Step";
    struct Case {
        const char* action;
        const char* mask;
        Names valuesLeft;
        Names subValuesLeft;
        std::string entries;
    };
    const Case cases[] = {
        // Cleared in place (strings empty, numbers zero): nothing goes.
        {"C", "*Last", {"Last", "LastCount", "Other"}, {"LastDeep"}, EntriesText(3, 18 + 0 + 5)},
        // Deleted; the subkey reached by recursion goes once emptied.
        {"D", "*Last", {"Other"}, {}, EntriesText(3, 19 + 4 + 6)},
        // Key deletion is off: the named key stays even when emptied.
        {"D", "*", {}, {}, EntriesText(4, 19 + 4 + 6 + 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.mask);
        FreshKey key(HKEY_CURRENT_USER, path);
        key.SetString("Last", "C:\\Docs\\secret.txt");
        key.SetDword("LastCount", 7);
        key.SetString("Other", "stays");
        key.SetString("LastDeep", "below", "Sub");

        EXPECT_EQ(Wash(PluginEntry({"", "R|SI|HKCU " + path + "\\|" + c.mask + "|" + c.action + "|"})), c.entries);
        EXPECT_EQ(key.Values(), c.valuesLeft);
        EXPECT_EQ(key.Values("Sub"), c.subValuesLeft);
        if (std::string(c.action) == "C") {
            EXPECT_EQ(ValueBytes(HKEY_CURRENT_USER, path, "Last"), std::string(1, '\0'));
            EXPECT_EQ(ValueBytes(HKEY_CURRENT_USER, path, "LastCount"), std::string(4, '\0'));
        }
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path));
    }
}

// A test run through the driver: both washers report and count what they
// would remove, and nothing changes.
TEST_F(UserObjectWashers, TestRunChangesNothingAndCountsLikeAWash) {
    Plant("a.log", 100);
    Plant("sub\\b.log", 200);
    Plant("c.tmp", 300);
    const std::string path = "Software\\Purlex Tests\\Plugin Test Run";
    FreshKey key(HKEY_CURRENT_USER, path);
    key.SetString("Last", "x");
    host_.TestWindowOpen = true;

    TWashItems items{UserEntry(Stored(folder_), "Logs^*.log|", true, true),
                     PluginEntry({"", "F||" + folder_ + "|*.tmp|D|", "R||HKCU " + path + "\\|Last|D|"})};
    host_.DefaultAnswer = paAll;
    RunTest(run_, items, table_);

    EXPECT_EQ(host_.RowEntries[0], EntriesText(3, 300));  // two files and the emptied "sub"
    EXPECT_EQ(host_.RowEntries[1], EntriesText(2, 302));
    EXPECT_EQ(state_.TestEntriesTotal, 5);
    EXPECT_EQ(state_.TestBytesTotal, 602u);
    EXPECT_EQ(host_.Prompts.size(), 1u);  // asked as in a wash
    EXPECT_EQ(ListNames(folder_), (Names{"a.log", "c.tmp", "sub"}));
    EXPECT_EQ(key.Values(), Names{"Last"});
    EXPECT_EQ(LinesWith("BLR " + folder_ + "a.log").size(), 1u);
    EXPECT_EQ(LinesWith("DEL HKCU\\" + path + "\\Last").size(), 1u);
}

// Runs on a drive letter planted from the Linux side (Wine makes none from
// the Windows side): the wash_planted_drive test sets PURLEX_SCRATCH_DRIVE.
class PlantedDrive : public UserObjectWashers {
protected:
    void SetUp() override {
        UserObjectWashers::SetUp();
        const char* drive = std::getenv("PURLEX_SCRATCH_DRIVE");
        if (!drive || !*drive)
            GTEST_SKIP() << "needs a drive letter of its own; under Wine the "
                            "wash_planted_drive test plants one and runs these cases";
        root_ = std::string(drive) + "\\";
    }
    std::string root_;
};

TEST_F(PlantedDrive, ADriveRootIsNeverWalkedIntoItsSubfolders) {
    ASSERT_EQ(ReadBytes(root_ + "sub\\inner.log"), "inner");
    ASSERT_TRUE(Exists(root_ + "root file.log"));
    // Every spelling of the root, with IncludeSubfolders set.
    for (const std::string& folder : {root_.substr(0, 2), root_, root_ + "sub\\..", root_ + "."}) {
        SCOPED_TRACE(folder);
        WriteBytes(root_ + "root file.log", "planted");
        host_.RowEntries.clear();
        EXPECT_EQ(Wash(UserEntry(folder, "Logs^*.log|", true)), EntriesText(1, 7));
        EXPECT_FALSE(Exists(root_ + "root file.log"));
        EXPECT_EQ(ReadBytes(root_ + "sub\\inner.log"), "inner");
    }
    // Below the root the same object walks the subfolders.
    EXPECT_EQ(Wash(UserEntry(root_ + "sub", "Logs^*.log|", true)), EntriesText(1, 5));
    EXPECT_FALSE(Exists(root_ + "sub\\inner.log"));
}

// A plug-in step's folder is resolved first: no spelling of a drive root is washed.
TEST_F(PlantedDrive, APluginStepNeverWashesADriveRoot) {
    WriteBytes(root_ + "root file.log", "planted");
    WriteBytes(root_ + "sub\\inner.log", "inner");
    options_.LogActivities = true;
    log_.Start();
    for (const std::string& folder : {root_, root_ + "sub\\..\\", root_ + "sub\\..\\.\\", root_.substr(0, 2) + "\\"}) {
        SCOPED_TRACE(folder);
        host_.RowEntries.clear();
        EXPECT_EQ(Wash(PluginEntry({"", "F|SI|" + folder + "|*.*|D|"})), "0/0 Kb");
        EXPECT_EQ(ReadBytes(root_ + "root file.log"), "planted");
        EXPECT_EQ(ReadBytes(root_ + "sub\\inner.log"), "inner");
    }
    EXPECT_NE(LogAfterStart().find("Skipped " + root_ + "sub\\..\\: not a folder below a drive root"),
              std::string::npos)
        << LogAfterStart();
    // A folder below the root is washed as before.
    EXPECT_EQ(Wash(PluginEntry({"", "F|SI|" + root_ + "sub\\..\\sub\\|*.log|D|"})), EntriesText(1, 5));
    EXPECT_FALSE(Exists(root_ + "sub\\inner.log"));
}

TEST_F(PlantedDrive, AnObjectFolderThatIsALinkIsNotWashedThrough) {
    const std::string link = root_ + "linked";
    ASSERT_TRUE(Erasix::IsReparsePoint(link)) << "the planted link is missing";
    const std::string target = root_ + "link target\\";
    ASSERT_EQ(ReadBytes(target + "precious.log"), "precious");

    EXPECT_EQ(Wash(UserEntry(link, "Logs^*.log|", true)), "0/0 Kb");
    EXPECT_EQ(Wash(PluginEntry({"", "F|SI|" + link + "\\|*.log|D|"})), "0/0 Kb");
    EXPECT_EQ(ReadBytes(target + "precious.log"), "precious");
}

}  // namespace
