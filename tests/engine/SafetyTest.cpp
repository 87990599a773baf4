// Links are removed as themselves: never opened for overwrite, never entered.
#include <gtest/gtest.h>

#include "EngineTest.h"

namespace {

using EngineTest::EngineFixture;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using Names = std::vector<std::string>;

// Under Wine a link to a file looks like a plain file, so links are made to
// folders only.
class FolderLink : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TestSupport::MakeFolders(dir_ / "target");
        WriteBytes(dir_ / "target\\precious.txt", "precious");
        TestSupport::MakeFolders(dir_ / "empty target");
        TestSupport::MakeFolders(dir_ / "holder");
        // Wine 8 has no working way to make one: CreateSymbolicLinkA reports
        // success without creating anything, FSCTL_SET_REPARSE_POINT is refused.
        if (!TestSupport::MakeFolderLink(dir_ / "link", dir_ / "target") ||
            !TestSupport::MakeFolderLink(dir_ / "empty link", dir_ / "empty target") ||
            !TestSupport::MakeFolderLink(dir_ / "holder\\link", dir_ / "target") || !Exists(dir_ / "link"))
            GTEST_SKIP() << "this system cannot create folder links";
        if (!Erasix::IsReparsePoint(dir_ / "link"))
            GTEST_SKIP() << "this system does not report folder links as reparse points";
    }

    void ExpectTargetsUntouched() {
        EXPECT_EQ(ListNames(dir_ / "target\\"), Names{"precious.txt"});
        EXPECT_EQ(ReadBytes(dir_ / "target\\precious.txt"), "precious");
        EXPECT_TRUE(Exists(dir_ / "empty target"));
        EXPECT_TRUE(ListNames(dir_ / "empty target\\").empty());
    }
};

TEST_F(FolderLink, IsNeverOpenedForOverwrite) {
    const HANDLE handle = Erasix::OpenForOverwrite(dir_ / "link");
    EXPECT_EQ(handle, INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

TEST_F(FolderLink, WipingTheLinkRemovesOnlyTheLink) {
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 3, true);
        EXPECT_TRUE(Erasix::WipeFolder(dir_ / "link\\"));
        EXPECT_TRUE(Erasix::WipeFile(dir_ / "empty link"));
        EXPECT_FALSE(Exists(dir_ / "link"));
        EXPECT_FALSE(Exists(dir_ / "empty link"));
        ExpectTargetsUntouched();
        ASSERT_TRUE(TestSupport::MakeFolderLink(dir_ / "link", dir_ / "target"));
        ASSERT_TRUE(TestSupport::MakeFolderLink(dir_ / "empty link", dir_ / "empty target"));
    }
}

// Clearing through a link would change the target: nothing is done, and the
// caller hears that nothing was cleared.
TEST_F(FolderLink, ClearingLeavesLinkAndTarget) {
    for (int method = 1; method <= 4; ++method) {
        SCOPED_TRACE(method);
        Use(method, 3, false);
        EXPECT_FALSE(Erasix::WipeFolder(dir_ / "empty link\\"));
        EXPECT_FALSE(Erasix::WipeFile(dir_ / "link"));
        EXPECT_TRUE(Exists(dir_ / "link"));
        EXPECT_TRUE(Exists(dir_ / "empty link"));
        ExpectTargetsUntouched();
    }
}

TEST_F(FolderLink, FolderHoldingALinkIsNotEmpty) {
    for (int method = 1; method <= 4; ++method) {
        Use(method, 3, true);
        EXPECT_FALSE(Erasix::WipeFolder(dir_ / "holder\\")) << method;
        EXPECT_EQ(ListNames(dir_ / "holder\\"), Names{"link"});
        ExpectTargetsUntouched();
    }
}

}  // namespace
