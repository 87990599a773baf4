// Links are removed as themselves: never opened for overwrite, never entered.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineTest.h"
#include "WinHandle.h"

namespace {

using EngineTest::EngineFixture;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using Names = std::vector<std::string>;

// Whether the system opens a link as the link itself. Windows does; Wine 8
// opens the target even when asked for the reparse point, so there a delete by
// the link's name reaches the target and the engine must leave the link alone.
bool OpensAsItself(const std::string& link) {
    Erasix::UniqueHandle handle(
        CreateFileA(link.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    return handle && GetFileInformationByHandle(handle.get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Links to folders only: under Wine a link to a file looks like a plain file.
// Wine 8 cannot make a folder link either (CreateSymbolicLinkA reports success
// and makes nothing), so tests/support/planted.sh plants them from the Linux side beside
// this program and says so in PURLEX_LINK_FARM; elsewhere the test makes them.
class FolderLink : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        planted_ = std::getenv("PURLEX_LINK_FARM") != nullptr;
        base_ = planted_ ? TestSupport::ExeFolder() + "link farm\\" : dir_.path();
        if (!planted_) {
            TestSupport::MakeFolders(base_ + "target");
            WriteBytes(base_ + "target\\precious.txt", "precious");
            TestSupport::MakeFolders(base_ + "empty target");
            TestSupport::MakeFolders(base_ + "holder");
            if (!MakeLinks() || !MakeLink("holder\\link", "target"))
                GTEST_SKIP() << "this system cannot create folder links (under Wine: planted.sh)";
        }
        if (!Erasix::IsReparsePoint(base_ + "link") || !Erasix::IsReparsePoint(base_ + "empty link"))
            GTEST_SKIP() << "this system does not report folder links as reparse points";
        removable_ = OpensAsItself(base_ + "link");
    }

    bool MakeLink(const std::string& link, const std::string& target) {
        return TestSupport::MakeFolderLink(base_ + link, base_ + target) && Exists(base_ + link);
    }
    // Links removed by a test are made again; planted ones cannot be.
    bool MakeLinks() {
        if (planted_) return true;
        for (const auto& [link, target] : {std::pair{"link", "target"}, std::pair{"empty link", "empty target"}})
            if (!Exists(base_ + link) && !MakeLink(link, target)) return false;
        return true;
    }

    void ExpectTargetsUntouched() {
        EXPECT_EQ(ListNames(base_ + "target\\"), Names{"precious.txt"});
        EXPECT_EQ(ReadBytes(base_ + "target\\precious.txt"), "precious");
        EXPECT_TRUE(Exists(base_ + "empty target"));
        EXPECT_TRUE(ListNames(base_ + "empty target\\").empty());
    }

    bool planted_ = false;
    bool removable_ = false;
    std::string base_;
};

TEST_F(FolderLink, IsNeverOpenedForOverwrite) {
    const HANDLE handle = OpenForOverwrite(base_ + "link");
    EXPECT_EQ(handle, INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    ExpectTargetsUntouched();
}

// Where the system can remove a link as itself, the link goes; where it cannot,
// the link stays and the wipe reports false. The targets survive either way.
TEST_F(FolderLink, WipingTheLinkNeverReachesTheTarget) {
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 3, true);
        EXPECT_EQ(WipeFolderAt(base_ + "link\\"), removable_);
        EXPECT_EQ(WipeFolderAt(base_ + "empty link\\"), removable_);
        EXPECT_EQ(Exists(base_ + "link"), !removable_);
        EXPECT_EQ(Exists(base_ + "empty link"), !removable_);
        ExpectTargetsUntouched();
        ASSERT_TRUE(MakeLinks());

        EXPECT_EQ(WipeFileAt(base_ + "link"), removable_);
        EXPECT_EQ(WipeFileAt(base_ + "empty link"), removable_);
        EXPECT_EQ(Exists(base_ + "link"), !removable_);
        EXPECT_EQ(Exists(base_ + "empty link"), !removable_);
        ExpectTargetsUntouched();
        ASSERT_TRUE(MakeLinks());
    }
}

TEST_F(FolderLink, RemovalStepsNeverReachTheTarget) {
    Use(4, 3, true);
    EXPECT_EQ(RemoveFolderReset(base_ + "empty link\\"), removable_);
    EXPECT_EQ(DeleteFileReset(base_ + "link"), true);  // a folder is no file to delete
    EXPECT_TRUE(Exists(base_ + "link"));
    ExpectTargetsUntouched();
}

// Clearing through a link would change the target: nothing is done, and the
// caller hears that nothing was cleared.
TEST_F(FolderLink, ClearingLeavesLinkAndTarget) {
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 3, false);
        EXPECT_FALSE(WipeFolderAt(base_ + "empty link\\"));
        EXPECT_FALSE(WipeFileAt(base_ + "link"));
        EXPECT_TRUE(Exists(base_ + "link"));
        EXPECT_TRUE(Exists(base_ + "empty link"));
        ExpectTargetsUntouched();
    }
}

TEST_F(FolderLink, FolderHoldingALinkIsNotEmpty) {
    for (int method = 1; method <= 4; ++method) {
        Use(method, 3, true);
        EXPECT_FALSE(WipeFolderAt(base_ + "holder\\")) << method;
        EXPECT_EQ(ListNames(base_ + "holder\\"), Names{"link"});
        ExpectTargetsUntouched();
    }
}

// "C:" without its backslash names the current folder of drive C: a drive
// root handed to the removal step must never remove that folder.
class DriveRoot : public EngineFixture {};

TEST_F(DriveRoot, RemovingItNeverReachesTheCurrentFolder) {
    const std::string current = dir_ / "current";
    TestSupport::MakeFolders(current);
    char saved[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
    Use(4, 3, true);
    const std::string root = current.substr(0, 3);
    const bool removed = RemoveFolderReset(root);
    const std::string scrambled = ScrambleFolderName(root);
    SetCurrentDirectoryA(saved);
    EXPECT_FALSE(removed);
    EXPECT_EQ(scrambled, root);
    EXPECT_TRUE(Erasix::FolderExists(current));
}

}  // namespace
