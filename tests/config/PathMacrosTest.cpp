// Path macros against the real shell folders of the sandbox.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "PathMacros.h"
#include "ShellFolders.h"

using namespace Purlex;

namespace {

// Fixture whose only member holds a ConfigTest::MachineValuesLock for each test's whole lifetime,
// so every test below runs while it is held.
class PathMacros : public testing::Test {
protected:
    ConfigTest::MachineValuesLock lock_;
};

// Program macros match their names in any letter case but only in exact bracketed form: a space
// inside the brackets, an unknown name or a missing closing bracket leaves the text as written,
// and empty text stays empty.
TEST_F(PathMacros, ProgramIdentity) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"[ProgramTarget]\\Software", "HKEY_LOCAL_MACHINE\\Software"},
        {"[ProgramTitle]", "Purlex"},
        {"x[ProgramLabel].ini", "xpurlex.ini"},
        {"[ProgramTag]", "plx"},
        {"v[ProgramVersion]", "v2.4.3.1"},
        {"[ProgramVersionNumber]", "2431"},
        {"[programversionnumber]-[PROGRAMVERSION]", "2431-2.4.3.1"},
        {"no macros here", "no macros here"},
        {"", ""},
        {"[ftNoSuchFolder] [Program Title]", "[ftNoSuchFolder] [Program Title]"},
        {"[ProgramTitle", "[ProgramTitle"},
    };
    // The streamed input labels each failing case.
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPathMacros(c.text), c.expanded) << c.text;
}

// Each shell-folder macro, in any letter case, becomes exactly GetShellFolder's value for that
// kind, so text written after the macro follows the folder directly with nothing added between.
TEST_F(PathMacros, ShellFolderMacrosInAnyCase) {
    const std::string appData = GetShellFolder(ftAppData);
    for (const char* written : {"[ftAppData]", "[ftappdata]", "[FTAPPDATA]"})
        EXPECT_EQ(ExpandPathMacros(std::string(written) + "Mozilla\\Firefox\\Profiles\\"),
                  appData + "Mozilla\\Firefox\\Profiles\\")
            << written;
    // Covers every kind from 0 to kShellFolderKindCount - 1, building each macro from
    // ShellFolderKindName, so a kind added to that table is tested without changing this loop.
    for (int kind = 0; kind < kShellFolderKindCount; ++kind) {
        std::string macro = "[";
        macro.append(ShellFolderKindName(kind)).append("]");
        EXPECT_EQ(ExpandPathMacros(macro + "x"), GetShellFolder(kind) + "x") << macro;
    }
}

// Each macro name is replaced once, whatever case its first occurrence uses:
// "[FTCACHE]a;[ftCache]b" becomes the cache folder plus "a;[ftCache]b", the later one left as
// typed.
TEST_F(PathMacros, OnlyTheFirstOccurrenceIsReplaced) {
    const std::string cache = GetShellFolder(ftCache);
    EXPECT_EQ(ExpandPathMacros("[ftCache]a;[ftCache]b"), cache + "a;[ftCache]b");
    EXPECT_EQ(ExpandPathMacros("[FTCACHE]a;[ftCache]b"), cache + "a;[ftCache]b");
    EXPECT_EQ(ExpandPathMacros("[ProgramTag][ProgramTag]"), "plx[ProgramTag]");
}

// %SystemRoot% is replaced only when a backslash follows, and that backslash goes with it since
// the folder already ends in one: "%systemroot%\x" gives the folder plus "x", while a bare
// %SystemRoot% stays literal.
TEST_F(PathMacros, SystemRootNeedsItsBackslash) {
    const std::string windows = ConfigTest::WindowsFolder();
    EXPECT_EQ(ExpandPathMacros("%SystemRoot%\\system32\\cmd.exe"), windows + "system32\\cmd.exe");
    EXPECT_EQ(ExpandPathMacros("%systemroot%\\x"), windows + "x");
    EXPECT_EQ(ExpandPathMacros("%SystemRoot%"), "%SystemRoot%");
    EXPECT_EQ(ExpandPathMacros("[ftWindows32]a %SystemRoot%\\b"), windows + "a " + windows + "b");
}

// Sets the user's Cache value under kShellFoldersKey through a ConfigTest::SavedValue to text
// holding macros; the expectations show a backslash appended to the stored text and none of its
// macros expanded.
TEST_F(PathMacros, ValuesAreNeverExpandedAgain) {
    ConfigTest::SavedValue cache(HKEY_CURRENT_USER, kShellFoldersKey, "Cache");
    cache.SetString("C:\\odd\\[ftCookies][ProgramTitle]");
    const std::string cookies = GetShellFolder(ftCookies);
    // A macro that occurs only inside a value stays as the value has it.
    EXPECT_EQ(ExpandPathMacros("[ftCache]"), "C:\\odd\\[ftCookies][ProgramTitle]\\");
    // Written in the text as well, it is the text's own that is replaced.
    EXPECT_EQ(ExpandPathMacros("[ftCache]|[ftCookies]"), "C:\\odd\\[ftCookies][ProgramTitle]\\|" + cookies);
    // The value's own [ProgramTitle] stays while the text's becomes Purlex, so only the original
    // text is searched, never what was inserted.
    EXPECT_EQ(ExpandPathMacros("[ftCache]|[ProgramTitle]"), "C:\\odd\\[ftCookies][ProgramTitle]\\|Purlex");
}

}  // namespace
