/*
 * Tests reading a text file into lines and writing lines back. Reading splits on CR LF or a lone
 * LF, keeps blank lines, gives no empty entry after a final terminator, and gives no value for a
 * missing path, an empty path or a folder. Writing puts CR LF after every line, replaces older
 * longer content and fails when the folder is missing. SameText compares ignoring case and nothing
 * else.
 */
#include "TextLines.h"

#include <gtest/gtest.h>

#include "Scratch.h"

namespace {

using Shredder::ReadTextLines;
using Shredder::WriteTextLines;
using Lines = std::vector<std::string>;

TEST(TextLines, ReadsLinesEndedByCrLfOrLf) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // A final terminator adds no empty line, so "\r\n" gives one blank line while an empty file
    // gives none.
    const Case cases[] = {
        {"empty file", "", {}},
        {"crlf", "a\r\nb c\r\n", {"a", "b c"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"mixed, last line unended", "a\r\nb\nc", {"a", "b", "c"}},
        {"blank lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"lone blank line", "\r\n", {""}},
    };
    TestSupport::ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::WriteBytes(dir / "t.txt", c.bytes);
        const auto lines = ReadTextLines(dir / "t.txt");
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.lines);
    }
}

TEST(TextLines, MissingFileReadsAsNothing) {
    TestSupport::ScratchDir dir;
    EXPECT_FALSE(ReadTextLines(dir / "absent.txt").has_value());
    EXPECT_FALSE(ReadTextLines("").has_value());
    EXPECT_FALSE(ReadTextLines(dir.path()).has_value());  // a folder is no text file
}

TEST(TextLines, WritesCrLfAfterEveryLineAndReplacesTheFile) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteBytes(dir / "t.txt", "old content that is longer than the new one\r\n");
    // The old content is longer than the new, so an exact match shows the file is truncated, not
    // overwritten in place.
    ASSERT_TRUE(WriteTextLines(dir / "t.txt", {"one", "", "three"}));
    EXPECT_EQ(TestSupport::ReadBytes(dir / "t.txt"), "one\r\n\r\nthree\r\n");
    ASSERT_TRUE(WriteTextLines(dir / "t.txt", {}));
    EXPECT_EQ(TestSupport::ReadBytes(dir / "t.txt"), "");
    // A missing folder makes the write fail; the folder is not created.
    EXPECT_FALSE(WriteTextLines(dir / "no such folder\\t.txt", {"x"}));
}

TEST(TextLines, SameTextIgnoresCaseOnly) {
    EXPECT_TRUE(Shredder::SameText("C:\\Temp\\Index.DAT", "c:\\temp\\index.dat"));
    EXPECT_TRUE(Shredder::SameText("", ""));
    // Only case is ignored: a trailing blank or a slash in place of a backslash makes the texts
    // differ.
    EXPECT_FALSE(Shredder::SameText("C:\\a", "C:\\a "));
    EXPECT_FALSE(Shredder::SameText("C:\\a\\b", "C:\\a/b"));
}

}  // namespace
