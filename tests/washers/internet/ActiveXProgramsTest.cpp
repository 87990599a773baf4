// The command lines of the programs that take a component off: whatever the
// path holds, it stays one argument or is refused.
#include "ActiveXPrograms.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "Scratch.h"

using namespace Purlex;

namespace {

// The arguments as a started program's C runtime splits its command line.
std::vector<std::string> SplitArguments(const std::string& parameters) {
    // Widens byte by byte, which keeps ASCII paths as they are.
    const std::wstring wide(parameters.begin(), parameters.end());
    int count = 0;
    // CommandLineToArgvW reads its first token by program-name rules, so a dummy name goes first
    // and the loop starts at 1; the array it returns must be freed with LocalFree.
    LPWSTR* arguments = CommandLineToArgvW((L"program " + wide).c_str(), &count);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        result.emplace_back(argument.begin(), argument.end());
    }
    LocalFree(arguments);
    return result;
}

std::string SystemFolder() {
    char folder[MAX_PATH];
    // GetSystemDirectoryA returns the length written, without the terminator, so the string takes
    // just that many characters.
    return std::string(folder, GetSystemDirectoryA(folder, MAX_PATH));
}

std::string WindowsFolder() {
    char folder[MAX_PATH];
    return std::string(folder, GetWindowsDirectoryA(folder, MAX_PATH));
}

TEST(ActiveXPrograms, UnregisteringKeepsTheServerPathOneArgument) {
    // Blanks, a trailing blank, a trailing backslash and an ampersand; the splitter reads
    // backslashes before a closing quote as escapes, so the trailing-backslash path checks that
    // the quoting keeps that backslash.
    for (const std::string path : {"C:\\Downloaded Program Files\\Comp Server.dll", "C:\\plain\\x.ocx",
                                   "C:\\trailing blank \\x.dll", "C:\\ends\\in\\", "C:\\a & b\\x.dll"}) {
        TProgramCall call;
        ASSERT_TRUE(UnregisterServerCall(path, call)) << path;
        EXPECT_EQ(call.Program, SystemFolder() + "\\regsvr32.exe");
        EXPECT_EQ(SplitArguments(call.Parameters), (std::vector<std::string>{"/u", "/s", path})) << path;
    }
}

TEST(ActiveXPrograms, PathsThatCouldEndTheArgumentAreRefused) {
    for (const std::string& path : {std::string("C:\\x\" /i \"y.dll"), std::string("C:\\x.dll\r\nother"),
                                    std::string("C:\\tab\there.dll"), std::string()}) {
        // Prefilled, so a refusal can be seen to leave the call unwritten.
        TProgramCall call{"untouched", "untouched"};
        EXPECT_FALSE(UnregisterServerCall(path, call)) << path;
        EXPECT_FALSE(DefaultUninstallCall(path, true, call)) << path;
        EXPECT_EQ(call.Program, "untouched");
    }
}

TEST(ActiveXPrograms, TheInstallerTakesTheRestOfItsLineAsThePath) {
    TProgramCall call;
    // The installer line is not quoted, so the path goes in as its 8.3 form with no blanks; true
    // picks the NT programs from the system folder, false the older ones from the Windows folder.
    ASSERT_TRUE(DefaultUninstallCall("C:\\DOWNLO~1\\COMPON~1.INF", true, call));
    EXPECT_EQ(call.Program, SystemFolder() + "\\rundll32.exe");
    EXPECT_EQ(call.Parameters, "setupapi,InstallHinfSection DefaultUninstall 132 C:\\DOWNLO~1\\COMPON~1.INF");
    ASSERT_TRUE(DefaultUninstallCall("C:\\OLD\\X.INF", false, call));
    EXPECT_EQ(call.Program, WindowsFolder() + "\\rundll.exe");
    EXPECT_EQ(call.Parameters, "setupx.dll,InstallHinfSection DefaultUninstall 132 C:\\OLD\\X.INF");
    EXPECT_TRUE(IsWindowsNT());
}

TEST(ActiveXPrograms, ShortPathOfAFileWithBlanks) {
    TestSupport::ScratchDir dir("short path");
    const std::string path = dir / "Component With A Long Name.inf";
    TestSupport::WriteBytes(path, "[Version]\r\n");
    const std::string shortPath = ShortPathOf(path);
    EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
    char longPath[MAX_PATH];
    // GetLongPathNameA returns 0 on failure; mapping the short form back must give the original
    // path, letter case aside.
    ASSERT_GT(GetLongPathNameA(shortPath.c_str(), longPath, MAX_PATH), 0u);
    EXPECT_STRCASEEQ(longPath, path.c_str());
    // A path that is not there has no short form: it is handed on as it is.
    EXPECT_EQ(ShortPathOf(dir / "missing file.inf"), dir / "missing file.inf");
}

}  // namespace
