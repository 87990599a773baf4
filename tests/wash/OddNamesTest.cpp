// Names a plain path cannot spell (a trailing dot or blank, characters outside
// the code page) and paths longer than 260 characters: the walks act on every
// entry by its exact name, never on a neighbour the system would resolve it to.
#include <windows.h>

#include <algorithm>

#include "FolderWalk.h"
#include "LongPath.h"
#include "WinHandle.h"
#include "WashLevels.h"
#include "WashFixture.h"

namespace {

using namespace Purlex;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

class OddNames : public WashTest::WashFixture {
protected:
    // The scratch folder as a "\\?\" path, with its trailing backslash.
    std::wstring Long() const { return Erasix::LongPath(dir_.path()); }

    static void Make(const std::wstring& path, const std::string& bytes) {
        Erasix::UniqueHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file) << Erasix::Narrow(path);
        DWORD done = 0;
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    }
    static bool There(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(OddNames, EachIsWashedByItsOwnNameNeverByItsNeighbours) {
    // Level 0 deletes by name; level 2 overwrites and scrambles the name first.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        state_.Wipe = WashLevelSettings(level);
        tally_ = {};
        const std::wstring d = Long();
        for (const wchar_t* name : {L"keep", L"keep.", L"precious.doc", L"precious.doc ", L"\u65e5\u672c.txt"})
            Make(d + name, "secret");
        ASSERT_TRUE(CreateDirectoryW((d + L"docs").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((d + L"docs ").c_str(), nullptr));
        Make(d + L"docs\\inside.txt", "own");
        Make(d + L"docs \\inside.txt", "other");

        // The neighbours are spared by their names; the odd ones are washed.
        EXPECT_TRUE(
            WashFolder(ctx_, dir_.path(), {.Exclusions = "keep\r\nprecious.doc\r\ndocs\r\n", .Recurse = true}, tally_));
        for (const wchar_t* gone : {L"keep.", L"precious.doc ", L"\u65e5\u672c.txt", L"docs "})
            EXPECT_FALSE(There(d + gone)) << Erasix::Narrow(gone);
        EXPECT_EQ(ReadBytes(dir_ / "keep"), "secret");
        EXPECT_EQ(ReadBytes(dir_ / "precious.doc"), "secret");
        EXPECT_EQ(ReadBytes(dir_ / "docs\\inside.txt"), "own");
        EXPECT_EQ(tally_.Count, 5);  // three files, "docs \inside.txt" and "docs "
        EXPECT_EQ(tally_.Bytes, 3u * 6u + 5u);
        TestSupport::RemoveTree(dir_ / "docs");
        DeleteFileA((dir_ / "keep").c_str());
        DeleteFileA((dir_ / "precious.doc").c_str());
    }
}

// A 330-character folder path and a file deeper than 260 characters: washed,
// and each counted once.
TEST_F(OddNames, PathsLongerThan260CharactersAreWashedAndCountedOnce) {
    std::wstring folder = Long() + L"deep";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    while (Erasix::ShownPath(folder).size() < 330) {
        folder += L"\\" + std::wstring(40, L'f');
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    Make(folder + L"\\deep file.txt", "deep");
    const int folders =
        static_cast<int>(std::count(folder.begin() + static_cast<long>(Long().size()), folder.end(), L'\\')) + 1;

    for (bool testRun : {true, false}) {
        SCOPED_TRACE(testRun);
        state_.TestRun = testRun;
        host_.TestWindowOpen = testRun;
        tally_ = {};
        EXPECT_TRUE(WashFolder(ctx_, dir_.path(), {.Recurse = true}, tally_));
        EXPECT_EQ(tally_.Count, 1 + folders);
        EXPECT_EQ(tally_.Bytes, 4u);
        EXPECT_EQ(There(folder + L"\\deep file.txt"), testRun);
    }
    EXPECT_FALSE(There(Long() + L"deep"));
}

}  // namespace
