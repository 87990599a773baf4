// BrisqAction.exe run as a user (or Windows at start-up) runs it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ConfirmDialogIds.h"
#include "MachineLock.h"
#include "ProgramRunner.h"
#include "RunOnceValue.h"
#include "Scratch.h"
#include "TaskFile.h"
#include "Erasix.h"
#include "WinHandle.h"

namespace {

using ShredderTests::InstalledShredder;
using ShredderTests::Quoted;
using ShredderTests::RunResult;
using Strings = std::vector<std::string>;

// Every run is expected to end by itself with exit code 0, including runs that do nothing at all.
void ExpectCleanEnd(const RunResult& run) {
    EXPECT_TRUE(run.finished) << "the program did not end";
    EXPECT_EQ(run.exitCode, 0u);
}

// Each line gets CR LF, the last one too; {"a","b"} gives "a\r\nb\r\n". This is also the exact
// form expected in the log.
std::string CrLfLines(const Strings& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// tree\a.txt, tree\sub\b.txt, tree\sub\deep\c.txt (hidden and read-only).
std::string MakeTree(const std::string& root) {
    TestSupport::MakeFolders(root + "sub\\deep");
    TestSupport::WriteSized(root + "a.txt", 100);
    TestSupport::WriteSized(root + "sub\\b.txt", 5000);
    TestSupport::WriteSized(root + "sub\\deep\\c.txt", 4096);
    // Hidden and read-only together, so the tests that expect the tree gone require the program to
    // remove such a file too.
    SetFileAttributesA((root + "sub\\deep\\c.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    return root;
}

TEST(Program, TaskRunWipesEveryLineAndLogsItInOrder) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data("data with blanks");
    TestSupport::WriteSized(data / "file one.txt", 5000);
    SetFileAttributesA((data / "file one.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    TestSupport::WriteSized(data / "index.dat", 16384);
    MakeTree(data / "tree\\");

    // Mixed line ends, an empty line, a line naming nothing, a trailing
    // backslash on a folder, other case than on disk, no end after the last line.
    const Strings lines = {"[Brisq Action tsk File]", data / "file one.txt", "",
                           data / "gone.txt",         data / "tree\\",       data / "INDEX.DAT"};
    // Line ends alternate between CR LF and bare LF, and the last line has none.
    TestSupport::WriteBytes(shredder.taskFile(), lines[0] + "\r\n" + lines[1] + "\n" + lines[2] + "\r\n" + lines[3] +
                                                     "\r\n" + lines[4] + "\n" + lines[5]);

    ExpectCleanEnd(shredder.Run("\"/T\" " + Quoted(shredder.taskFile())));

    // Every line is expected in the log, in order, as "<line> blurred", including the header, the
    // empty line and the missing file. The log uses CR LF even where the task file used LF.
    Strings logged;
    for (const auto& line : lines)
        logged.push_back(line + " blurred");
    EXPECT_EQ(TestSupport::ReadBytes(shredder.log()), CrLfLines(logged));
    EXPECT_FALSE(TestSupport::Exists(shredder.taskFile()));
    // An empty data folder shows that INDEX.DAT reached index.dat despite the different case.
    EXPECT_EQ(TestSupport::ListNames(data.path()), Strings{});
}

TEST(Program, EntriesAllGoneAlreadyAreLoggedAsBlurredAndTheOldLogIsReplaced) {
    InstalledShredder shredder;
    // 4000 bytes of old log; the expected log holds only the two new lines, so the old text must
    // be replaced rather than appended to.
    TestSupport::WriteBytes(shredder.log(), std::string(4000, 'o') + "\r\n");
    const Strings lines = {"C:\\no such folder\\index.dat", "C:\\no such folder\\other\\"};
    TestSupport::WriteBytes(shredder.taskFile(), CrLfLines(lines));

    ExpectCleanEnd(shredder.Run("/t " + Quoted(shredder.taskFile())));

    EXPECT_EQ(TestSupport::ReadBytes(shredder.log()), CrLfLines({lines[0] + " blurred", lines[1] + " blurred"}));
    EXPECT_FALSE(TestSupport::Exists(shredder.taskFile()));
}

TEST(Program, MissingTaskFileDoesNothingAndWritesNoLog) {
    InstalledShredder shredder;
    ExpectCleanEnd(shredder.Run("/t " + Quoted(shredder.taskFile())));
    EXPECT_FALSE(TestSupport::Exists(shredder.log()));
    // The program folder still holds only the copied program: no log and no other file.
    EXPECT_EQ(TestSupport::ListNames(shredder.folder()), Strings{"BrisqAction.exe"});
}

TEST(Program, OtherArgumentsDoNothing) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    TestSupport::WriteBytes(data / "victim.txt", "keep");
    const std::string task = CrLfLines({data / "victim.txt"});
    TestSupport::WriteBytes(shredder.taskFile(), task);

    const std::string quotedTask = Quoted(shredder.taskFile());
    // No path, a quoted switch with no path, a path alone, a wrong switch, a dash, the switch
    // after the path, and /v with no path. After each run the task file and the victim are
    // unchanged and no log exists, so one program folder serves every case.
    for (const std::string& arguments :
         {std::string(), std::string("/t"), std::string("\"/T\""), quotedTask, "/x " + quotedTask, "-t " + quotedTask,
          quotedTask + " /t", std::string("/v"), Quoted(data / "victim.txt")}) {
        SCOPED_TRACE(arguments);
        ExpectCleanEnd(shredder.Run(arguments));
        EXPECT_EQ(TestSupport::ReadBytes(shredder.taskFile()), task);
        EXPECT_EQ(TestSupport::ReadBytes(data / "victim.txt"), "keep");
        EXPECT_FALSE(TestSupport::Exists(shredder.log()));
    }
}

TEST(Program, WhatCannotBeWipedIsLoggedAsUnableToBlur) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    TestSupport::MakeFolders(data / "holder");
    TestSupport::WriteBytes(data / "locked.txt", "in use");
    TestSupport::WriteBytes(data / "holder\\locked too.txt", "in use");
    TestSupport::WriteBytes(data / "holder\\free.txt", "free");
    TestSupport::WriteBytes(data / "free.txt", "free");
    // Opened without any sharing, as Windows holds its own files while it runs.
    auto lock = [](const std::string& path) {
        return Erasix::UniqueHandle(
            CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    };
    Erasix::UniqueHandle first = lock(data / "locked.txt"), second = lock(data / "holder\\locked too.txt");
    // Without both locks, the expectations below would prove nothing, so the test stops here.
    ASSERT_TRUE(first && second);

    const Strings lines = {data / "locked.txt", data / "holder", data / "free.txt"};
    TestSupport::WriteBytes(shredder.taskFile(), CrLfLines(lines));
    ExpectCleanEnd(shredder.Run("/t " + Quoted(shredder.taskFile())));

    // The folder holding a locked file is still there: not blurred either.
    EXPECT_EQ(TestSupport::ReadBytes(shredder.log()),
              CrLfLines({"Unable to blur " + lines[0], "Unable to blur " + lines[1], lines[2] + " blurred"}));
    EXPECT_FALSE(TestSupport::Exists(shredder.taskFile()));
    // Handles are closed before reading the locked file, which could not be read while they were
    // held.
    first.reset();
    second.reset();
    EXPECT_EQ(TestSupport::ReadBytes(data / "locked.txt"), "in use");
    // The free file inside holder is gone, so the program wiped what it could inside a folder it
    // then could not remove.
    EXPECT_EQ(TestSupport::ListNames(data / "holder\\"), Strings{"locked too.txt"});
}

// Folder links: target\precious.txt, target\inner\more.txt, victim\own.txt,
// victim\link -> target and "direct link" -> target. Planted from the Linux
// side by tests/support/planted.sh where the system cannot make links itself (Wine 8).
bool PlantLinkFarm(const std::string& farm) {
    // With PURLEX_LINK_FARM set, the farm already exists, so only the direct link is checked.
    if (std::getenv("PURLEX_LINK_FARM")) return Erasix::IsReparsePoint(farm + "direct link");
    TestSupport::MakeFolders(farm + "target\\inner");
    TestSupport::WriteBytes(farm + "target\\precious.txt", "precious");
    TestSupport::WriteBytes(farm + "target\\inner\\more.txt", "more");
    TestSupport::MakeFolders(farm + "victim");
    TestSupport::WriteBytes(farm + "victim\\own.txt", "own");
    // "probe link" is made only so that the test can try removing one link before the run.
    return TestSupport::MakeFolderLink(farm + "victim\\link", farm + "target") &&
           TestSupport::MakeFolderLink(farm + "direct link", farm + "target") &&
           TestSupport::MakeFolderLink(farm + "probe link", farm + "target") &&
           Erasix::IsReparsePoint(farm + "victim\\link") && Erasix::IsReparsePoint(farm + "direct link");
}

TEST(ProgramLinks, FolderLinksAreRemovedAsThemselvesAndTheirTargetsSurvive) {
    InstalledShredder shredder;
    TestSupport::ScratchDir scratch;
    // A planted farm lives beside the test program; otherwise a fresh scratch folder is used.
    const std::string farm =
        std::getenv("PURLEX_LINK_FARM") ? TestSupport::ExeFolder() + "link farm\\" : scratch.path();
    if (!PlantLinkFarm(farm))
        GTEST_SKIP() << "this system cannot make folder links (Wine 8: planted.sh plants them instead)";
    // Reading through the link shows that it really leads to target.
    ASSERT_EQ(TestSupport::ReadBytes(farm + "victim\\link\\precious.txt"), "precious");
    // Wine 8 cannot remove a Unix symbolic link to a folder (it calls rmdir,
    // which refuses a link); Windows removes a folder link as itself.
    const bool linksRemovable = RemoveDirectoryA((farm + "probe link").c_str()) != FALSE;

    const Strings lines = {farm + "victim", farm + "direct link"};
    TestSupport::WriteBytes(shredder.taskFile(), CrLfLines(lines));
    ExpectCleanEnd(shredder.Run("/t " + Quoted(shredder.taskFile())));

    // Both links and the victim folder are expected gone, with target left alone.
    if (linksRemovable) {
        EXPECT_EQ(TestSupport::ReadBytes(shredder.log()), CrLfLines({lines[0] + " blurred", lines[1] + " blurred"}));
        EXPECT_EQ(TestSupport::ListNames(farm), Strings{"target"});
    } else {
        // The links stay, the folder's own file is gone, and the log says what is left.
        EXPECT_EQ(TestSupport::ReadBytes(shredder.log()),
                  CrLfLines({"Unable to blur " + lines[0], "Unable to blur " + lines[1]}));
        EXPECT_EQ(TestSupport::ListNames(farm + "victim\\"), Strings{"link"});
        EXPECT_TRUE(Erasix::IsReparsePoint(farm + "direct link"));
    }
    // In both branches target keeps all its contents, so the wipe never went through a link into
    // it.
    EXPECT_EQ(TestSupport::ListNames(farm + "target\\"), (Strings{"inner", "precious.txt"}));
    EXPECT_EQ(TestSupport::ReadBytes(farm + "target\\precious.txt"), "precious");
    EXPECT_EQ(TestSupport::ReadBytes(farm + "target\\inner\\more.txt"), "more");
}

TEST(Program, AskingNoOnAFileChangesNothing) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    TestSupport::WriteBytes(data / "keep me.txt", "contents");

    // A single No answers the single question, which has the form "Delete <path> ?".
    const RunResult run = shredder.Run("/v " + Quoted(data / "keep me.txt"), {IDNO});
    ExpectCleanEnd(run);
    EXPECT_EQ(run.questions, Strings{"Delete " + data / "keep me.txt" + " ?"});
    EXPECT_EQ(TestSupport::ReadBytes(data / "keep me.txt"), "contents");
    EXPECT_EQ(TestSupport::ListNames(data.path()), Strings{"keep me.txt"});
    // A /v run that deletes nothing writes no log.
    EXPECT_FALSE(TestSupport::Exists(shredder.log()));
}

TEST(Program, AskingYesGoesDeepestFirstThenEachFolder) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    const std::string root = MakeTree(data / "tree\\");

    // Six answers for six items: three files, two subfolders and the tree folder itself.
    const RunResult run = shredder.Run("/v " + Quoted(data / "tree"), {IDYES, IDYES, IDYES, IDYES, IDYES, IDYES});
    ExpectCleanEnd(run);
    Strings expected;
    // Each folder's files come before the folder itself, and deeper folders come before shallower
    // ones. The last entry, "", is the tree itself, shown with a trailing backslash though it was
    // passed without one.
    for (const char* item : {"sub\\deep\\c.txt", "sub\\deep\\", "sub\\b.txt", "sub\\", "a.txt", ""})
        expected.push_back("Delete " + root + item + " ?");
    EXPECT_EQ(run.questions, expected);
    EXPECT_EQ(TestSupport::ListNames(data.path()), Strings{});
}

TEST(Program, AnsweringAllAtTheFirstQuestionWipesTheRestWithoutAsking) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    const std::string root = MakeTree(data / "tree\\");

    const RunResult run = shredder.Run("\"/V\" " + Quoted(data / "tree"), {IDC_ALL});
    ExpectCleanEnd(run);
    // Only the first question is asked, yet the whole tree goes, the hidden read-only file
    // included.
    EXPECT_EQ(run.questions, Strings{"Delete " + root + "sub\\deep\\c.txt ?"});
    EXPECT_EQ(TestSupport::ListNames(data.path()), Strings{});
}

TEST(Program, CancelStopsTheWholeRun) {
    InstalledShredder shredder;
    TestSupport::ScratchDir data;
    const std::string root = MakeTree(data / "tree\\");

    const RunResult run = shredder.Run("/v " + Quoted(root), {IDCANCEL});
    ExpectCleanEnd(run);
    EXPECT_EQ(run.questions, Strings{"Delete " + root + "sub\\deep\\c.txt ?"});
    // Cancelling at the first question deletes nothing: c.txt, b.txt and a.txt all remain.
    EXPECT_EQ(TestSupport::ListNames(root), (Strings{"a.txt", "sub"}));
    EXPECT_EQ(TestSupport::ListNames(root + "sub\\deep\\"), Strings{"c.txt"});
}

TEST(Program, TheRegisteredStartUpCommandRunsTheTask) {
    TestSupport::MachineLock lock;  // the installer tests change the same key
    // Declared after the lock, so it is destroyed first and puts the value back while the lock is
    // still held.
    ShredderTests::SavedRunOnceValue restore;
    InstalledShredder shredder;  // its folder's path has blanks
    TestSupport::ScratchDir data;
    TestSupport::WriteBytes(data / "index.dat", "history");
    TestSupport::WriteBytes(shredder.taskFile(), CrLfLines({data / "index.dat"}));

    ASSERT_TRUE(Shredder::RegisterDeferredTask(shredder.folder()));
    const auto value = ShredderTests::ReadRunOnceValue();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, DWORD(REG_SZ));
    // The stored command quotes the program path, the switch and the task file path, each
    // separately.
    EXPECT_EQ(value->data, Quoted(shredder.exe()) + " \"/t\" " + Quoted(shredder.taskFile()));
    // Written again on every rebuild of the view: the same single value.
    ASSERT_TRUE(Shredder::RegisterDeferredTask(shredder.folder()));
    // Registering again leaves the same data in the value.
    EXPECT_EQ(ShredderTests::ReadRunOnceValue()->data, value->data);

    // What Windows does at its next start.
    ExpectCleanEnd(ShredderTests::RunCommandLine(value->data));
    EXPECT_EQ(TestSupport::ReadBytes(shredder.log()), CrLfLines({data / "index.dat blurred"}));
    EXPECT_FALSE(TestSupport::Exists(data / "index.dat"));

    ASSERT_TRUE(Shredder::UnregisterDeferredTask());
    EXPECT_FALSE(ShredderTests::ReadRunOnceValue().has_value());
    // Unregistering when nothing is registered still reports success.
    EXPECT_TRUE(Shredder::UnregisterDeferredTask());  // nothing registered: still fine
}

}  // namespace
