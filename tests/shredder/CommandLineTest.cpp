/*
 * Tests two command-line helpers, each against a table of cases. SplitCommandLine breaks a wide
 * command line into words. ParseShredCommand picks a mode and a path from an argument list.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Shredder::TShredMode;
using Words = std::vector<std::wstring>;

TEST(CommandLine, SplitsOnBlanksOutsideQuotes) {
    struct Case {
        const wchar_t* line;
        Words words;
    };
    // Blanks and tabs separate words and trailing blanks make no word. Quotes group text and are
    // dropped even inside a word, so C:\"a b"\c gives C:\a b\c. A backslash before a closing quote
    // stays as text, and an empty pair of quotes gives an empty word.
    const Case cases[] = {
        {L"", {}},
        {L"prog.exe", {L"prog.exe"}},
        {L"\"C:\\Program Files\\P\\BrisqAction.exe\" \"/t\" \"C:\\Program Files\\P\\brisqaction.tsk\"",
         {L"C:\\Program Files\\P\\BrisqAction.exe", L"/t", L"C:\\Program Files\\P\\brisqaction.tsk"}},
        {L"prog  /V\t\"C:\\My Files\\\"", {L"prog", L"/V", L"C:\\My Files\\"}},  // trailing backslash kept
        {L"prog /v C:\\a\\b.txt  ", {L"prog", L"/v", L"C:\\a\\b.txt"}},
        {L"prog /v C:\\\"a b\"\\c", {L"prog", L"/v", L"C:\\a b\\c"}},
        {L"prog \"\" x", {L"prog", L"", L"x"}},
    };
    for (const auto& c : cases) {
        // The streamed text prints the input line, so a failing case can be told apart from the
        // others.
        EXPECT_EQ(Shredder::SplitCommandLine(c.line), c.words) << testing::PrintToString(std::wstring(c.line));
    }
}

TEST(CommandLine, ModeIsTheFirstArgumentInEitherCase) {
    struct Case {
        std::vector<std::string> arguments;
        TShredMode mode;
        std::string path;
    };
    // Only /v or /t, in either case, as the first argument and followed by a path sets a mode;
    // anything after the path is ignored. A missing path, another switch, a dash, combined letters
    // or a switch after the path each give smNone with an empty path.
    const Case cases[] = {
        {{"/v", "C:\\a b"}, TShredMode::smPath, "C:\\a b"},
        {{"/V", "C:\\a b"}, TShredMode::smPath, "C:\\a b"},
        {{"/t", "C:\\x.tsk"}, TShredMode::smTaskFile, "C:\\x.tsk"},
        {{"/T", "C:\\x.tsk", "extra"}, TShredMode::smTaskFile, "C:\\x.tsk"},
        {{}, TShredMode::smNone, ""},
        {{"/t"}, TShredMode::smNone, ""},
        {{"C:\\x.tsk"}, TShredMode::smNone, ""},
        {{"/x", "C:\\x.tsk"}, TShredMode::smNone, ""},
        {{"-t", "C:\\x.tsk"}, TShredMode::smNone, ""},
        {{"/tv", "C:\\x.tsk"}, TShredMode::smNone, ""},
        {{"C:\\x.tsk", "/t"}, TShredMode::smNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const auto command = Shredder::ParseShredCommand(c.arguments);
        EXPECT_EQ(command.Mode, c.mode);
        EXPECT_EQ(command.Path, c.path);
    }
}

}  // namespace
