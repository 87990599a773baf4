/*
 * Tests that merging task paths drops the header line and blank entries and appends each added
 * path only if no path equal to it, ignoring case, is already present, keeping the spelling that
 * came first. They also check that a missing task file loads as no value, while a header-only file
 * loads as an empty list and is still saved as an existing empty file. Saving puts CR LF after
 * every line, loading accepts LF as well, and the deferred command quotes the program, its switch
 * and the task file.
 */
#include "TaskFile.h"

#include <gtest/gtest.h>

#include "Scratch.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TaskFile, MergeDropsTheHeaderAndAppendsOnlyNewPathsInOrder) {
    struct Case {
        const char* name;
        Lines existing, added, merged;
    };
    // In "second wash without reboot", "C:\\A\\INDEX.DAT" and "c:\\b\\Index.dat" match existing
    // lines when case is ignored, so only "C:\\c\\index.dat" is appended and the existing spelling
    // is kept.
    const Case cases[] = {
        {"first wash", {}, {"C:\\a\\index.dat", "C:\\b\\index.dat"}, {"C:\\a\\index.dat", "C:\\b\\index.dat"}},
        {"second wash without reboot",
         {"C:\\a\\index.dat", "C:\\b\\index.dat"},
         {"C:\\A\\INDEX.DAT", "C:\\c\\index.dat", "c:\\b\\Index.dat"},
         {"C:\\a\\index.dat", "C:\\b\\index.dat", "C:\\c\\index.dat"}},
        {"old file with header",
         {"[Brisq Action tsk File]", "C:\\a\\index.dat"},
         {"C:\\b\\index.dat"},
         {"C:\\a\\index.dat", "C:\\b\\index.dat"}},
        {"duplicates within one wash", {}, {"C:\\x", "c:\\X", "C:\\x"}, {"C:\\x"}},
        {"blank lines and empty paths dropped", {"", "C:\\a", ""}, {"", "C:\\b"}, {"C:\\a", "C:\\b"}},
        {"nothing new", {"C:\\a"}, {}, {"C:\\a"}},
        {"nothing at all", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = c.existing;
        Shredder::MergeTaskPaths(lines, c.added);
        EXPECT_EQ(lines, c.merged);
    }
}

TEST(TaskFile, LoadMergeSaveRoundTrip) {
    TestSupport::ScratchDir dir("program folder");
    const std::string task = dir / Shredder::kTaskFileName;
    // A missing file is told apart from an empty one: it gives no value rather than an empty list.
    EXPECT_FALSE(Shredder::LoadTaskFile(task).has_value());

    // The input mixes CR LF and LF and leaves its last line unended; after loading, the header is
    // dropped by the merge, and the save below ends every line with CR LF.
    TestSupport::WriteBytes(task, "[Brisq Action tsk File]\r\nC:\\a b\\index.dat\nC:\\c\\index.dat");
    Lines lines = Shredder::LoadTaskFile(task).value();
    // "C:\\C\\INDEX.DAT" is taken as the same path as the loaded "C:\\c\\index.dat", so only the d
    // path is added.
    Shredder::MergeTaskPaths(lines, {"C:\\C\\INDEX.DAT", "C:\\d\\index.dat"});
    ASSERT_TRUE(Shredder::SaveTaskFile(task, lines));
    EXPECT_EQ(TestSupport::ReadBytes(task), "C:\\a b\\index.dat\r\nC:\\c\\index.dat\r\nC:\\d\\index.dat\r\n");
}

TEST(TaskFile, EmptyListIsStillSaved) {
    TestSupport::ScratchDir dir;
    const std::string task = dir / Shredder::kTaskFileName;
    TestSupport::WriteBytes(task, "[Brisq Action tsk File]\r\n");
    Lines lines = Shredder::LoadTaskFile(task).value();
    Shredder::MergeTaskPaths(lines, {});
    ASSERT_TRUE(Shredder::SaveTaskFile(task, lines));
    ASSERT_TRUE(TestSupport::Exists(task));
    // Once the header is dropped, nothing is left, yet the file is rewritten as an empty file
    // rather than left with its old header.
    EXPECT_EQ(TestSupport::ReadBytes(task), "");
}

TEST(TaskFile, CommandQuotesEveryPart) {
    // The program folder already ends in a backslash, so the file names are appended directly and
    // every part, even the "/t" switch, is quoted.
    EXPECT_EQ(Shredder::DeferredTaskCommand("C:\\Program Files\\Purlex\\"),
              "\"C:\\Program Files\\Purlex\\BrisqAction.exe\" \"/t\" "
              "\"C:\\Program Files\\Purlex\\brisqaction.tsk\"");
}

TEST(TaskFile, ProgramFolderIsTheFolderOfTheRunningProgram) {
    EXPECT_EQ(Shredder::ProgramFolder(), TestSupport::ExeFolder());
}

}  // namespace
