// WipeFile and WipeFolder on real files and folders.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "WinHandle.h"

namespace {

using EngineTest::Attributes;
using EngineTest::EngineFixture;
using EngineTest::FileSize;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using TestSupport::WriteSized;

// Uses EngineFixture unchanged; each test gets its folder dir_ and sets the method with Use before
// every wipe.
class WipeFile : public EngineFixture {};

// Held open by another program that shares reading and deleting but not
// writing: at every overwrite level the file cannot be overwritten, so it is
// neither renamed nor deleted and the wipe fails; a plain delete may remove it
// (it goes when the program closes it).
TEST_F(WipeFile, AFileThatCannotBeOverwrittenKeepsItsNameAndBytes) {
    const std::string held = dir_ / "held.txt";
    // Opens for reading and shares reading and deleting but not writing. Any open for writing then
    // fails while this handle lives, but a delete can still be requested.
    auto holdOpen = [&] {
        return Erasix::UniqueHandle(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
    };
    // Six runs: methods 2 to 4, each with and without deleting.
    for (int method = 2; method <= 4; ++method)
        for (bool deletes : {true, false}) {
            SCOPED_TRACE(testing::Message() << "method " << method << " deletes " << deletes);
            Use(method, 1, deletes);
            WriteBytes(held, "content");
            {
                // The holder is closed at the closing brace, before the checks, so the next run's
                // WriteBytes can open the file for writing.
                const Erasix::UniqueHandle holder = holdOpen();
                ASSERT_TRUE(holder);
                EXPECT_FALSE(WipeFileAt(held));
            }
            EXPECT_EQ(ListNames(dir_.path()), std::vector<std::string>{"held.txt"});
            EXPECT_EQ(ReadBytes(held), "content");
        }
    // Method 1 only deletes. Sharing deletion lets the delete succeed while the file is held; the
    // entry is gone once the holder closes, which is why the listing is checked after the brace.
    Use(1, 1, true);
    {
        const Erasix::UniqueHandle holder = holdOpen();
        ASSERT_TRUE(holder);
        EXPECT_TRUE(WipeFileAt(held));
    }
    EXPECT_TRUE(ListNames(dir_.path()).empty());
}

TEST_F(WipeFile, EveryMethodAndIntensityLeavesNothingBehind) {
    // 36 runs: 4 methods, 3 intensities and 3 sizes. The sizes are empty, a multiple of 4096 and a
    // size that is not one.
    for (int method = 1; method <= 4; ++method)
        for (int intensity = 1; intensity <= 3; ++intensity)
            for (unsigned long long size : {0ull, 4096ull, 5000ull}) {
                SCOPED_TRACE(testing::Message()
                             << "method " << method << " intensity " << intensity << " size " << size);
                Use(method, intensity, true);
                WriteSized(dir_ / "secret.data.txt", size);
                EXPECT_TRUE(WipeFileAt(dir_ / "secret.data.txt"));
                // Neither the file nor a scrambled name of it is left.
                EXPECT_TRUE(ListNames(dir_.path()).empty());
            }
}

TEST_F(WipeFile, ClearingKeepsTheFileUnderItsNameAtLengthZero) {
    // Without deleting, methods 2 to 4 overwrite the file and then cut it to length zero, keeping
    // its name.
    for (int method = 2; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 1, false);
        WriteSized(dir_ / "kept.log", 5000);
        EXPECT_TRUE(WipeFileAt(dir_ / "kept.log"));
        EXPECT_EQ(ListNames(dir_.path()), std::vector<std::string>{"kept.log"});
        EXPECT_EQ(FileSize(dir_ / "kept.log"), 0u);
    }
}

TEST_F(WipeFile, PlainDeleteWithoutDeletingLeavesTheFileUntouched) {
    // Method 1 without deleting does nothing, yet it reports success.
    Use(1, 1, false);
    WriteBytes(dir_ / "kept.log", "content");
    EXPECT_TRUE(WipeFileAt(dir_ / "kept.log"));
    EXPECT_EQ(ReadBytes(dir_ / "kept.log"), "content");
}

TEST_F(WipeFile, MissingFileIsNoError) {
    // A missing file, and a file in a missing folder, both count as done under every method, with
    // or without deleting.
    for (int method = 1; method <= 4; ++method)
        for (bool deletes : {true, false}) {
            Use(method, 1, deletes);
            EXPECT_TRUE(WipeFileAt(dir_ / "none.txt")) << method;
            EXPECT_TRUE(WipeFileAt(dir_ / "none\\none.txt")) << method;
        }
    EXPECT_TRUE(ListNames(dir_.path()).empty());
}

// Read-only, hidden and system files are overwritten like any other; a file
// that is kept gets its attributes back. (Windows refuses to open a read-only
// file for writing; Wine running as root does not, so there only the kept
// attributes and the cut tell.)
TEST_F(WipeFile, ProtectedFilesAreOverwrittenAndKeepTheirAttributes) {
    // Four attribute sets: each of the three alone, then all three together.
    for (DWORD protect : {DWORD(FILE_ATTRIBUTE_READONLY), DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_SYSTEM),
                          DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)})
        for (int method = 2; method <= 4; ++method) {
            SCOPED_TRACE(testing::Message() << "attributes 0x" << std::hex << protect << " method " << method);
            const std::string file = dir_ / "protected.dat";
            WriteSized(file, 5000);
            ASSERT_TRUE(SetFileAttributesA(file.c_str(), protect));
            // Stops this run where the file system drops the attribute, because the checks below
            // depend on it.
            ASSERT_EQ(Attributes(file) & protect, protect) << "attribute not kept by the file system";

            // First a keeping pass, which must cut the file and restore its attributes, then a
            // deleting pass on the same file, which must leave the folder empty for the next run.
            Use(method, 1, false);
            EXPECT_TRUE(WipeFileAt(file));
            EXPECT_EQ(FileSize(file), 0u);
            EXPECT_EQ(Attributes(file) & protect, protect);

            Use(method, 1, true);
            EXPECT_TRUE(WipeFileAt(file));
            EXPECT_TRUE(ListNames(dir_.path()).empty());
        }
}

TEST_F(WipeFile, PlainDeleteRemovesAReadOnlyFile) {
    // Method 1 removes a read-only file too.
    Use(1, 1, true);
    WriteBytes(dir_ / "ro.txt", "content");
    ASSERT_TRUE(SetFileAttributesA((dir_ / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(WipeFileAt(dir_ / "ro.txt"));
    EXPECT_FALSE(Exists(dir_ / "ro.txt"));
}

class WipeFolder : public EngineFixture {};

TEST_F(WipeFolder, EmptyFolderIsRemovedUnderEveryMethod) {
    // The trailing backslash marks the path as a folder. An empty folder goes under every method,
    // whatever its name scrambles to.
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 1, true);
        TestSupport::MakeFolders(dir_ / "Old.Dir");
        EXPECT_TRUE(WipeFolderAt(dir_ / "Old.Dir\\"));
        EXPECT_TRUE(ListNames(dir_.path()).empty());
    }
}

TEST_F(WipeFolder, FolderThatStillHoldsSomethingIsKept) {
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 1, true);
        TestSupport::MakeFolders(dir_ / "full");
        WriteBytes(dir_ / "full\\hidden.txt", "content");
        // A hidden file still counts as content, so the folder stays and the file keeps its bytes.
        ASSERT_TRUE(SetFileAttributesA((dir_ / "full\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
        EXPECT_FALSE(WipeFolderAt(dir_ / "full\\"));
        EXPECT_EQ(ReadBytes(dir_ / "full\\hidden.txt"), "content");

        TestSupport::MakeFolders(dir_ / "nested\\inner");
        // An empty subfolder also makes its parent non-empty, and the subfolder itself is not
        // removed.
        EXPECT_FALSE(WipeFolderAt(dir_ / "nested\\"));
        EXPECT_TRUE(Exists(dir_ / "nested\\inner"));
        // Both kept folders remain from run to run, so the same two names are expected after each
        // method.
        EXPECT_EQ(ListNames(dir_.path()), (std::vector<std::string>{"full", "nested"}));
    }
}

TEST_F(WipeFolder, MissingFolderIsNoError) {
    for (int method = 1; method <= 4; ++method) {
        Use(method, 1, true);
        // A missing folder counts as done, as missing files do.
        EXPECT_TRUE(WipeFolderAt(dir_ / "none\\")) << method;
    }
}

TEST_F(WipeFolder, ClearingKeepsTheFolder) {
    for (int method = 1; method <= 4; ++method) {
        // Without deleting, a folder is neither removed nor renamed.
        Use(method, 1, false);
        TestSupport::MakeFolders(dir_ / "Old.Dir");
        EXPECT_TRUE(WipeFolderAt(dir_ / "Old.Dir\\")) << method;
        EXPECT_EQ(ListNames(dir_.path()), std::vector<std::string>{"Old.Dir"});
    }
}

class WipeInvalid : public EngineFixture {};

TEST_F(WipeInvalid, MethodOutsideTheRangeTouchesNothing) {
    WriteBytes(dir_ / "kept.txt", "content");
    TestSupport::MakeFolders(dir_ / "Empty");
    // Methods -1, 0 and 5 fall outside 1 to 4: both wipes fail, with or without deleting, and the
    // file and folder are left as they were.
    for (int method : {-1, 0, 5})
        for (bool deletes : {true, false}) {
            SCOPED_TRACE(method);
            Use(method, 3, deletes);
            EXPECT_FALSE(WipeFileAt(dir_ / "kept.txt"));
            EXPECT_FALSE(WipeFolderAt(dir_ / "Empty\\"));
            EXPECT_EQ(ListNames(dir_.path()), (std::vector<std::string>{"Empty", "kept.txt"}));
            EXPECT_EQ(ReadBytes(dir_ / "kept.txt"), "content");
        }
}

// An empty path never stands for the current folder.
TEST_F(WipeInvalid, EmptyPathIsNeverTheCurrentFolder) {
    char saved[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
    TestSupport::MakeFolders(dir_ / "Empty");
    // The current folder is an empty folder inside dir_, so an empty path taken as the current
    // folder would remove or rename something the listing can see.
    ASSERT_TRUE(SetCurrentDirectoryA((dir_ / "Empty").c_str()));
    for (int method = 1; method <= 4; ++method) {
        Use(method, 1, true);
        EXPECT_FALSE(WipeFolderAt(""));
        // Only the side effects are checked here: the call must remove nothing, whatever it
        // returns.
        WipeFileAt("");
        EXPECT_EQ(ScrambleFolderName(""), "");
        EXPECT_EQ(ScrambleFileName(""), "");
    }
    // Restores the saved current folder before checking, so that the process no longer sits inside
    // dir_.
    SetCurrentDirectoryA(saved);
    EXPECT_EQ(ListNames(dir_.path()), std::vector<std::string>{"Empty"});
}

}  // namespace
