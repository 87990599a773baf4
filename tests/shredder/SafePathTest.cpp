#include "SafePath.h"

#include <windows.h>

#include <gtest/gtest.h>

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
        {"C:folder", false},          // relative to the current folder of drive C
        {"\\rooted\\on\\this\\drive", false},
        {"C:\\folder\\..", false},    // resolves to the root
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
    for (const auto& c : cases) {
        EXPECT_EQ(Shredder::IsShreddablePath(c.path), c.shreddable) << '"' << c.path << '"';
    }
}

TEST(SafePath, ShreddablePathIsTheResolvedFullPath) {
    EXPECT_EQ(Shredder::ShreddablePath("C:\\a\\..\\b\\"), "C:\\b");
    EXPECT_EQ(Shredder::ShreddablePath("C:/x/y"), "C:\\x\\y");
    EXPECT_EQ(Shredder::ShreddablePath("C:\\"), "");
}

TEST(SafePath, TrailingBackslashesGoButARootKeepsItsOwn) {
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("C:\\a\\\\"), "C:\\a");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("C:\\"), "C:\\");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes("\\"), "\\");
    EXPECT_EQ(Shredder::WithoutTrailingBackslashes(""), "");
}

// Restores the process's current folder.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        SetCurrentDirectoryA(folder.c_str());
    }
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

    Shredder::SetShredEngine(Shredder::kShredLevel, true);
    Shredder::TShredRun run;
    Shredder::ShredList(run, "", {"", ".", ".\\", "victim.txt", "sub", "sub\\inner.txt", "..\\current folder"},
                        true);
    EXPECT_EQ(TestSupport::ListNames(dir.path()), (std::vector<std::string>{"sub", "victim.txt"}));
    EXPECT_EQ(TestSupport::ReadBytes(dir / "sub\\inner.txt"), "keep");
    EXPECT_EQ(run.Count, 0u);
}

}  // namespace
