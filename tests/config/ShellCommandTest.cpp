// Command lines for started programs, checked with the system's own parser.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "ShellCommand.h"

using namespace Purlex;

namespace {

// The arguments the usual command-line parsing gives for a parameter text.
std::vector<std::string> ParsedArguments(const std::string& parameters) {
    // The dummy program name fills argv[0], so the loop starts at index 1 and the result holds
    // only the arguments parsed from the parameter text.
    const std::string line = "program.exe " + parameters;
    const std::wstring wide(line.begin(), line.end());  // ASCII cases only
    int count = 0;
    // CommandLineToArgvW applies the usual backslash-and-quote rules; the array it returns is a
    // single allocation, released with LocalFree below.
    LPWSTR* args = CommandLineToArgvW(wide.c_str(), &count);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) {
        const std::wstring arg = args[i];
        result.emplace_back(arg.begin(), arg.end());
    }
    LocalFree(args);
    return result;
}

// Each quoted sample is followed by " /next". Exactly two parsed arguments prove the quoting
// neither split the sample nor swallowed the next argument. The trailing backslashes ("C:\dir\",
// "C:\dir\\") and the empty string are where a closing quote could be escaped or the argument
// could vanish.
TEST(QuoteArgument, AlwaysExactlyOneArgument) {
    for (const char* argument : {"C:\\a b\\c.txt", "C:\\x&y|z<w>.txt", "100%PATH%.txt", "C:\\dir\\", "C:\\dir\\\\", "",
                                 "a\\b", "http://host/a b?x=1&y=%22z%22", "trail "}) {
        std::string quoted;
        ASSERT_TRUE(QuoteArgument(argument, quoted)) << argument;
        const auto parsed = ParsedArguments(quoted + " /next");
        ASSERT_EQ(parsed.size(), 2u) << quoted;
        EXPECT_EQ(parsed[0], argument);
        EXPECT_EQ(parsed[1], "/next");
    }
}

// Embedded quotes, CR/LF and tabs make QuoteArgument return false, and the output must keep its
// previous value, so a refused argument leaves nothing half-written for the caller.
TEST(QuoteArgument, RefusesWhatCouldEndTheArgumentOrCommand) {
    for (const char* argument : {"a\" /evil \"b", "\"", "line\r\nnext", "tab\there"}) {
        std::string quoted = "unchanged";
        EXPECT_FALSE(QuoteArgument(argument, quoted)) << argument;
        EXPECT_EQ(quoted, "unchanged");
    }
}

// Only quotes and control characters are encoded. Spaces stay, and an existing escape such as
// "%41" is kept as it is rather than encoded a second time.
TEST(EscapeAddress, QuotesAndControlsArePercentEncoded) {
    EXPECT_EQ(EscapeAddress("http://h/a\"b\"?q=1 2"), "http://h/a%22b%22?q=1 2");
    EXPECT_EQ(EscapeAddress("http://h/\r\n"), "http://h/%0D%0A");
    EXPECT_EQ(EscapeAddress("http://h/%41"), "http://h/%41");
}

TEST(SplitProgramCommand, ProgramUpToItsExtension) {
    const struct {
        const char* command;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"\"C:\\Program Files\\App\\app.exe\" \"%1\"", "C:\\Program Files\\App\\app.exe", ""},
        {"C:\\WINDOWS\\system32\\NOTEPAD.EXE %1", "C:\\WINDOWS\\system32\\NOTEPAD.EXE", ""},
        {"C:\\WINDOWS\\system32\\NOTEPAD.EXE", "C:\\WINDOWS\\system32\\NOTEPAD.EXE", ""},
        {"rundll32.exe shell32.dll,OpenAs_RunDLL %1", "rundll32.exe", "shell32.dll,OpenAs_RunDLL"},
        {"  C:\\x\\viewer.Exe /view \"%1\" /b  ", "C:\\x\\viewer.Exe", "/view  /b"},
        {"C:\\x\\run.bat -q %L", "C:\\x\\run.bat", "-q"},
        {"C:\\x\\tool.com %1 %*", "C:\\x\\tool.com", ""},
        {"C:\\x.exe dir\\run.bat %1", "C:\\x.exe dir\\run.bat", ""},  // batch files are tried first
        {"\"%1\" %*", "", ""},
        {"C:\\x\\prog %1", "", ""},
        {"C:\\x\\app.exec %1", "", ""},
        {"", "", ""},
    };
    // The program ends after the first .exe, .bat or .com, in any letter case, so an unquoted path
    // with spaces still splits correctly. "%1", "%L" and "%*" are dropped with their quotes while
    // the other text keeps its spacing: "/view \"%1\" /b" gives "/view  /b". No such extension, or
    // a placeholder in the program's place, gives two empty strings.
    for (const auto& c : cases) {
        const ProgramCommand split = SplitProgramCommand(c.command);
        EXPECT_EQ(split.program, c.program) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
    }
}

}  // namespace
