/*
 * Tests that the shredder's path checks accept only full paths below a drive or share root and
 * refuse roots, relative names, device-namespace paths and the task-file header, and that an
 * accepted path comes back resolved with backslashes and no trailing separator. They also check
 * that a shred run leaves everything in place and counts nothing when given the current folder
 * through empty or relative entries, or a drive root through any spelling. CurrentFolder and
 * ScratchDrive are scope guards: the first switches the process's current folder and the second
 * maps a free drive letter onto a scratch folder, and each destructor undoes its change.
 */
#include "SafePath.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Scratch.h"
#include "Shredder.h"

namespace {

TEST(SafePath, OnlyFullPathsBelowARootAreShreddable) {
    struct Case {
        const char* path;
        bool shreddable;
    };
    const Case cases[] = {
        {"", false},
        {"C:", false},
        {"C:\\", false},
        {"C:/", false},
        {"C:\\\\", false},
        {"\\", false},
        {"/", false},
        {"\\\\server\\share\\", false},
        {"\\\\server\\share", false},
        {"\\\\server", false},
        {"relative", false},
        {"relative\\path.txt", false},
        {".", false},
        {"..\\x", false},
        {"C:folder", false},  // relative to the current folder of drive C
        {"\\rooted\\on\\this\\drive", false},
        {"C:\\folder\\..", false},  // resolves to the root
        {"C:\\.", false},
        {"C:\\ ", false},
        {"\\\\server\\share\\x\\..", false},
        {"\\\\?\\C:\\folder", false},  // device namespaces
        {"\\\\.\\PhysicalDrive0", false},
        {"\\\\.\\C:", false},
        {"[Brisq Action tsk File]", false},
        {"C:\\folder", true},
        {"C:\\folder\\", true},
        {"c:\\a b\\index.dat", true},
        {"C:/folder/file.txt", true},
        {"C:\\a\\..\\b", true},
        {"\\\\server\\share\\folder", true},
    };
    // The path is streamed in quotes so a failing case stays readable even when it is empty or
    // ends in a blank.
    for (const auto& c : cases) {
        EXPECT_EQ(Shredder::IsShreddablePath(c.path), c.shreddable) << '"' << c.path << '"';
    }
}

TEST(SafePath, ShreddablePathIsTheResolvedFullPath) {
    // Resolving removes the "..", turns forward slashes into backslashes and drops the trailing
    // backslash, so "C:\\a\\..\\b\\" becomes "C:\\b"; a root gives the empty string, the same
    // answer as a refused path.
    EXPECT_EQ(Shredder::ShreddablePath("C:\\a\\..\\b\\"), "C:\\b");
    EXPECT_EQ(Shredder::ShreddablePath("C:/x/y"), "C:\\x\\y");
    EXPECT_EQ(Shredder::ShreddablePath("C:\\"), "");
}

TEST(SafePath, TrailingBackslashesGoButARootKeepsItsOwn) {
    // Only the trailing run of backslashes is stripped, and never the one a root needs: "C:\\" and
    // "\\" stay as they are.
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("C:\\a\\\\"), "C:\\a");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("C:\\"), "C:\\");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("\\"), "\\");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes(""), "");
}

// Restores the process's current folder.
class CurrentFolder {
public:
    // The current folder is saved into saved_ before the switch so that the destructor has
    // something to restore.
    explicit CurrentFolder(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        SetCurrentDirectoryA(folder.c_str());
    }
    // Restoring here lets the tests that follow run in the folder they started in, whatever this
    // test did.
    ~CurrentFolder() { SetCurrentDirectoryA(saved_); }

private:
    char saved_[MAX_PATH];
};

TEST(SafePath, EmptyAndRelativeEntriesNeverStandForTheCurrentFolder) {
    TestSupport::ScratchDir dir("current folder");
    TestSupport::MakeFolders(dir / "sub");
    TestSupport::WriteBytes(dir / "victim.txt", "keep");
    TestSupport::WriteBytes(dir / "sub\\inner.txt", "keep");
    CurrentFolder here(dir.path());

    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(Shredder::kShredLevel, true);
    // The base folder is empty, so each entry can only mean a folder relative to the current one;
    // "..\\current folder" climbs out and back in to name the scratch folder itself.
    Shredder::ShredList(run, "", {"", ".", ".\\", "victim.txt", "sub", "sub\\inner.txt", "..\\current folder"});
    EXPECT_EQ(TestSupport::ListNames(dir.path()), (std::vector<std::string>{"sub", "victim.txt"}));
    EXPECT_EQ(TestSupport::ReadBytes(dir / "sub\\inner.txt"), "keep");
    // A count of zero shows that nothing was wiped at all, not even the file's contents with its
    // name kept.
    EXPECT_EQ(run.Count, 0u);
}

}  // namespace

namespace {

// A drive letter of its own for a scratch folder, removed afterwards.
class ScratchDrive {
public:
    // The last character of `folder` is dropped, so the folder is expected to end in a backslash;
    // the mapping is made to the folder without it.
    explicit ScratchDrive(const std::string& folder) : target_(folder.substr(0, folder.size() - 1)) {
        // GetLogicalDrives returns one bit per letter in use, with bit 0 for A; Q is tested as bit
        // 16 ('Q' - 'A').
        const DWORD used = GetLogicalDrives();
        // The first letter from Q to Y that is not in use is taken, and the loop stops as soon as
        // name_ is set.
        for (char letter = 'Q'; letter <= 'Y' && name_.empty(); ++letter)
            if (!(used & (1u << (letter - 'A')))) name_ = std::string(1, letter) + ":";
        // If the mapping fails, name_ is cleared so the destructor removes nothing and the caller
        // sees an empty name.
        if (!name_.empty() && !DefineDosDeviceA(0, name_.c_str(), target_.c_str())) name_.clear();
    }
    ~ScratchDrive() {
        // An exact-match removal drops only this letter's mapping to target_.
        if (!name_.empty())
            DefineDosDeviceA(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, name_.c_str(), target_.c_str());
    }
    const std::string& name() const { return name_; }  // "Q:", empty when none could be made

private:
    std::string target_, name_;
};

}  // namespace

// The root holds "root file.txt" and "sub\\inner.txt". Under Wine, which cannot
// define a drive, tests/support/planted.sh maps one to a planted folder.
TEST(DriveRoot, IsNeverShredded) {
    using Names = std::vector<std::string>;
    TestSupport::ScratchDir dir("drive root");
    std::string d, marker = "planted";
    std::optional<ScratchDrive> defined;
    // A non-empty variable names a drive that is already mapped, whose root file is expected to
    // hold the word "planted".
    if (const char* planted = std::getenv("PURLEX_SCRATCH_DRIVE"); planted && *planted) {
        d = planted;
    } else {
        marker = dir.path();  // tells this folder from another test's drive
        TestSupport::WriteBytes(dir / "root file.txt", marker);
        TestSupport::MakeFolders(dir / "sub");
        TestSupport::WriteBytes(dir / "sub\\inner.txt", "inner");
        // The ScratchDrive lives in the optional until the end of the test, so the letter stays
        // mapped while the shredder runs; its name may be empty.
        d = defined.emplace(dir.path()).name();
    }
    const std::string root = d + "\\";
    // The test is skipped unless the root file holds this run's marker, so a letter that maps
    // somewhere else is never shredded by mistake.
    if (d.empty() || !TestSupport::Exists(root + "root file.txt") ||
        TestSupport::ReadBytes(root + "root file.txt") != marker)
        GTEST_SKIP() << "this system cannot give a scratch folder a drive letter (Wine 8: planted.sh does)";

    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(Shredder::kShredLevel, true);
    // There are seven spellings of the root: bare letter, backslash, slash, ".", "sub\\..", a
    // doubled backslash and a trailing blank.
    Shredder::ShredList(run, "", {d, root, d + "/", d + "\\.", d + "\\sub\\..", d + "\\\\", d + "\\ "});
    EXPECT_EQ(TestSupport::ListNames(root), (Names{"root file.txt", "sub"}));
    // A folder walk started at the root, even through "sub\\..", reports failure and touches
    // nothing.
    EXPECT_FALSE(Shredder::ShredFolder(run, root, "*.*", "", true, true));
    EXPECT_FALSE(Shredder::ShredFolder(run, d + "\\sub\\..\\", "*.*", "", true, true));
    EXPECT_EQ(TestSupport::ListNames(root), (Names{"root file.txt", "sub"}));
    EXPECT_EQ(TestSupport::ReadBytes(root + "sub\\inner.txt"), "inner");
    EXPECT_EQ(run.Count, 0u);

    // What lies below the root is wiped as usual.
    Shredder::ShredList(run, "", {root + "sub"});
    // Below the root, the subfolder goes and the file at the root stays.
    EXPECT_EQ(TestSupport::ListNames(root), Names{"root file.txt"});
}
