// Shell folders read from the real "Shell Folders" values of the sandbox,
// changed only under the lock and put back afterwards.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "RegistryAccess.h"
#include "Scratch.h"
#include "ShellFolders.h"

using namespace Purlex;
using ConfigTest::SavedValue;

namespace {

// Each test holds the lock from its construction to its destruction, around every change it makes
// to the shared "Shell Folders" values.
class ShellFolders : public testing::Test {
protected:
    ConfigTest::MachineValuesLock lock_;
};

// Changes ASCII letters only. The tests use it to write the same folder in another case.
std::string AsciiUpperCopy(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

std::string AsciiLowerCopy(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

// Every valid kind yields at least two characters ending in a backslash. Indexes outside the kinds
// yield kNoSuchFolder, which ends in a backslash itself and so meets the same rule. The 16-bit
// system kind also gives the placeholder, while the system32 and windows32 kinds match the real
// folders.
TEST_F(ShellFolders, EveryKindEndsWithABackslashOrIsThePlaceholder) {
    for (int kind = 0; kind < kShellFolderKindCount; ++kind) {
        const std::string folder = GetShellFolder(kind);
        SCOPED_TRACE(ShellFolderKindName(kind) + " = " + folder);
        ASSERT_GE(folder.size(), 2u);
        EXPECT_EQ(folder.back(), '\\');
        EXPECT_NE(folder, "\\");
    }
    for (int outside : {-1, 30, 1000})
        EXPECT_EQ(GetShellFolder(outside), kNoSuchFolder);
    EXPECT_EQ(std::string(kNoSuchFolder), "DRIVE:\\NO_SUCH_FOLDER\\");
    EXPECT_EQ(GetShellFolder(ftSystem16), kNoSuchFolder);
    EXPECT_EQ(GetShellFolder(ftSystem32), ConfigTest::SystemFolder());
    EXPECT_EQ(GetShellFolder(ftWindows32), ConfigTest::WindowsFolder());
}

// GetShellFolder appends one backslash without looking at the value's ending. A value that already
// ends in one comes back with two: "C:\" becomes "C:\\".
TEST_F(ShellFolders, ValueGetsOneBackslashAppendedWhateverItEndsWith) {
    SavedValue cookies(HKEY_CURRENT_USER, kShellFoldersKey, "Cookies");
    TestSupport::ScratchDir scratch("cookie jar");
    // scratch.path() ends in a backslash. Dropping its last character gives the bare form, which
    // GetShellFolder turns back into path().
    const std::string bare = scratch.path().substr(0, scratch.path().size() - 1);
    cookies.SetString(bare);
    EXPECT_EQ(GetShellFolder(ftCookies), scratch.path());
    cookies.SetString(scratch.path());
    EXPECT_EQ(GetShellFolder(ftCookies), scratch.path() + "\\");
    cookies.SetString("C:\\");
    EXPECT_EQ(GetShellFolder(ftCookies), "C:\\\\");
    // No caching: every call reads again.
    cookies.SetString("X:\\Elsewhere");
    EXPECT_EQ(GetShellFolder(ftCookies), "X:\\Elsewhere\\");
}

// An empty string and a missing value are treated alike.
TEST_F(ShellFolders, MissingOrEmptyUserValueGivesThePlaceholder) {
    SavedValue recent(HKEY_CURRENT_USER, kShellFoldersKey, "Recent");
    recent.SetString("");
    EXPECT_EQ(GetShellFolder(ftRecent), kNoSuchFolder);
    recent.Remove();
    EXPECT_EQ(GetShellFolder(ftRecent), kNoSuchFolder);
}

// Both kinds read the same "Administrative Tools" value.
TEST_F(ShellFolders, AdminToolsKindsAreTheSameFolder) {
    SavedValue tools(HKEY_CURRENT_USER, kShellFoldersKey, "Administrative Tools");
    tools.SetString("C:\\Tools");
    EXPECT_EQ(GetShellFolder(ftAdminTools), "C:\\Tools\\");
    EXPECT_EQ(GetShellFolder(ftAdministrativeTools), GetShellFolder(ftAdminTools));
}

// A common kind reads HKLM first. When that value is empty or missing, it falls back to the
// matching HKCU value, and when that is empty too, it gives the placeholder.
TEST_F(ShellFolders, CommonFolderFallsBackToTheUsersFolder) {
    SavedValue commonDesktop(HKEY_LOCAL_MACHINE, kShellFoldersKey, "Common Desktop");
    SavedValue desktop(HKEY_CURRENT_USER, kShellFoldersKey, "Desktop");
    commonDesktop.SetString("C:\\Public Desk");
    desktop.SetString("C:\\My Desk");
    EXPECT_EQ(GetShellFolder(ftCommonDesktop), "C:\\Public Desk\\");
    commonDesktop.SetString("");
    EXPECT_EQ(GetShellFolder(ftCommonDesktop), "C:\\My Desk\\");
    commonDesktop.Remove();
    EXPECT_EQ(GetShellFolder(ftCommonDesktop), "C:\\My Desk\\");
    desktop.SetString("");
    EXPECT_EQ(GetShellFolder(ftCommonDesktop), kNoSuchFolder);
}

// The expectation repeats the rule for this kind: read ProgramFilesDir from HKLM's CurrentVersion
// key, not from Shell Folders. An empty value gives the placeholder; otherwise one backslash is
// appended.
TEST_F(ShellFolders, ProgramFilesComesFromTheMachineKey) {
    const std::string stored = ReadRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                                 "ftString", "ProgramFilesDir");
    EXPECT_EQ(GetShellFolder(ftProgramFiles), stored.empty() ? std::string(kNoSuchFolder) : stored + "\\");
}

// IsSafeFolder compares folders after normalising. Letter case, a missing or doubled trailing
// backslash, and "." or ".." steps do not hide the Windows or System folder. Their subfolders and
// the placeholder return true.
TEST_F(ShellFolders, OnlyTheWindowsAndSystemFoldersThemselvesAreUnsafe) {
    const std::string windows = ConfigTest::WindowsFolder(), system = ConfigTest::SystemFolder();
    TestSupport::ScratchDir scratch;
    const struct {
        std::string folder;
        bool safe;
    } cases[] = {
        {windows, false},
        {system, false},
        {kNoSuchFolder, true},
        {windows + "Temp\\", true},
        {system + "drivers\\", true},
        {scratch.path(), true},
        // The same folders written otherwise are the same folders.
        {AsciiUpperCopy(windows), false},
        {AsciiLowerCopy(system), false},
        {windows.substr(0, windows.size() - 1), false},
        {windows + "\\", false},
        {system + ".\\", false},
        {system + "..\\", false},  // the Windows folder
        // An empty path would stand for the current folder.
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeFolder(c.folder), c.safe) << "\"" << c.folder << "\"";
}

// A relative path is resolved against the current directory. That directory is restored before any
// expectation runs, so the rest of the process is not left inside the Windows folder.
TEST_F(ShellFolders, RelativeFolderIsJudgedWhereItLeads) {
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(ConfigTest::WindowsFolder().c_str()));
    const bool systemSafe = IsSafeFolder("system32\\");
    // "Fonts\" leads to a subfolder of the Windows folder, so it must return true.
    const bool fontsSafe = IsSafeFolder("Fonts\\");
    SetCurrentDirectoryA(previous);
    // Only meaningful where the system folder is called system32, as it is here.
    if (ConfigTest::SystemFolder() == ConfigTest::WindowsFolder() + "system32\\") {
        EXPECT_FALSE(systemSafe);
    }
    EXPECT_TRUE(fontsSafe);
}

// The full expected text of one warning. Only the quoted folder name changes from kind to kind.
const char kCookiesWarning[] =
    "Warning!\r\n"
    "\r\n"
    "Purlex has detected a possible problem. However you will be able to run Purlex at your own risk.\r\n"
    "\r\n"
    "The \"Cookies\" Shell folder points to a Windows System folder.\r\n"
    "\r\n"
    "This Shell folder can be set in the Windows Registry under\r\n"
    "\r\n"
    "\"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\"\r\n"
    "\r\n"
    "and\r\n"
    "\r\n"
    "\"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\"\r\n"
    "\r\n"
    "Do NOT make changes to the Windows Registry if you are not an experienced user!";

// A baseline with no warnings ensures the single warning below comes from the Cookies change.
// Repeated calls return the same list, so nothing records which warnings were already given.
// AppData is shown as "Application Data" and sorts before Cookies in kind order, which puts it
// first.
TEST_F(ShellFolders, CheckWarnsOncePerFolderPointingToAWindowsSystemFolder) {
    ASSERT_TRUE(CheckShellFolders().empty()) << "the sandbox's own folders are all safe";

    SavedValue cookies(HKEY_CURRENT_USER, kShellFoldersKey, "Cookies");
    const std::string windows = ConfigTest::WindowsFolder();
    cookies.SetString(windows.substr(0, windows.size() - 1));
    const auto warnings = CheckShellFolders();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], kCookiesWarning);
    EXPECT_EQ(CheckShellFolders(), warnings);  // again at every load

    SavedValue appData(HKEY_CURRENT_USER, kShellFoldersKey, "AppData");
    const std::string system = ConfigTest::SystemFolder();
    appData.SetString(AsciiUpperCopy(system.substr(0, system.size() - 1)));
    const auto two = CheckShellFolders();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0].find("The \"Application Data\" Shell folder"), std::string::npos);  // kind order
    EXPECT_EQ(two[1], kCookiesWarning);
}

// The empty common value falls back to the user Startup value, which points at the System folder.
// That one folder is reported under both kinds, user kind first.
TEST_F(ShellFolders, CommonFolderFallingBackToAnUnsafeUserFolderIsWarnedForBoth) {
    SavedValue commonStartup(HKEY_LOCAL_MACHINE, kShellFoldersKey, "Common Startup");
    SavedValue startup(HKEY_CURRENT_USER, kShellFoldersKey, "Startup");
    commonStartup.SetString("");
    const std::string system = ConfigTest::SystemFolder();
    startup.SetString(system.substr(0, system.size() - 1));
    const auto warnings = CheckShellFolders();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"Startup\" Shell folder"), std::string::npos);
    EXPECT_NE(warnings[1].find("\"Common Startup\" Shell folder"), std::string::npos);
}

}  // namespace
