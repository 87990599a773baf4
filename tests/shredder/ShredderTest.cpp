// The walks in process, with the engine at the shredder's level and the
// questions answered by a script instead of the dialog (the program tests
// drive the real dialog).
#include "Shredder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "Erasix.h"
#include "LongPath.h"
#include "WinHandle.h"
#include "Scratch.h"

namespace {

using Shredder::TConfirmAnswer;
using Strings = std::vector<std::string>;

// Every file and folder below `folder`, relative, folders with a trailing backslash.
Strings Listing(const std::string& folder, const std::string& relative = "") {
    Strings all;
    for (const auto& name : TestSupport::ListNames(folder + relative)) {
        const std::string path = relative + name;
        if (GetFileAttributesA((folder + path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            all.push_back(path + "\\");
            for (auto& inner : Listing(folder, path + "\\"))
                all.push_back(inner);
        } else {
            all.push_back(path);
        }
    }
    return all;
}

// root\a.txt, root\sub\b.txt, root\sub\deep\c.txt: one file per folder, so the
// order of the questions does not depend on the order of the search.
std::string MakeTree(const TestSupport::ScratchDir& dir) {
    const std::string root = dir / "tree root\\";
    TestSupport::MakeFolders(root + "sub\\deep");
    TestSupport::WriteSized(root + "a.txt", 10);
    TestSupport::WriteSized(root + "sub\\b.txt", 5000);
    TestSupport::WriteSized(root + "sub\\deep\\c.txt", 4096);
    return root;
}

// Answers by question; Yes for every question not in the script.
struct ScriptedAnswers {
    std::map<std::string, TConfirmAnswer> script;
    Strings asked;
    Shredder::TConfirmFn Fn() {
        return [this](const std::string& question) {
            asked.push_back(question);
            const auto it = script.find(question);
            return it == script.end() ? TConfirmAnswer::caYes : it->second;
        };
    }
};

TEST(Shredder, EngineRunsAtLevelPlusOneAtHighIntensity) {
    struct Case {
        int level, method;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
        const Erasix::TWipeSettings settings = Shredder::ShredSettings(c.level, false);
        EXPECT_EQ(settings.Method, c.method) << c.level;
        EXPECT_EQ(settings.Intensity, 3);
        EXPECT_FALSE(settings.Deletes);
    }
    // A level outside the range runs the engine's default method.
    for (int outside : {-1, 4, 7}) {
        const Erasix::TWipeSettings settings = Shredder::ShredSettings(outside, true);
        EXPECT_EQ(settings.Method, Erasix::kDefaultWipeMethod) << outside;
        EXPECT_TRUE(settings.Deletes);
    }
}

TEST(Shredder, FolderIsAskedDeepestFirstAndAnswersDecide) {
    // Questions name folders with their trailing backslash.
    struct Case {
        const char* name;
        std::map<std::string, TConfirmAnswer> answers;  // by path below the root
        Strings asked;                                  // below the root; "" is the root itself
        Strings left;
    };
    const Strings everyQuestion = {"sub\\deep\\c.txt", "sub\\deep\\", "sub\\b.txt", "sub\\", "a.txt", ""};
    const Case cases[] = {
        {"yes to everything", {}, everyQuestion, {}},
        {"no to one file: it and the folders above it stay",
         {{"sub\\b.txt", TConfirmAnswer::caNo}},
         everyQuestion,
         {"sub\\", "sub\\b.txt"}},
        {"no to a folder: its files go, the folder stays",
         {{"sub\\deep\\", TConfirmAnswer::caNo}},
         everyQuestion,
         {"sub\\", "sub\\deep\\"}},
        {"all at the first question: no more questions",
         {{"sub\\deep\\c.txt", TConfirmAnswer::caAll}},
         {"sub\\deep\\c.txt"},
         {}},
        {"cancel at the first question: nothing changes",
         {{"sub\\deep\\c.txt", TConfirmAnswer::caCancel}},
         {"sub\\deep\\c.txt"},
         {"a.txt", "sub\\", "sub\\b.txt", "sub\\deep\\", "sub\\deep\\c.txt"}},
        {"cancel at a folder: what was wiped is gone, the walk stops",
         {{"sub\\deep\\", TConfirmAnswer::caCancel}},
         {"sub\\deep\\c.txt", "sub\\deep\\"},
         {"a.txt", "sub\\", "sub\\b.txt", "sub\\deep\\"}},
        {"all in the middle",
         {{"sub\\b.txt", TConfirmAnswer::caAll}},
         {"sub\\deep\\c.txt", "sub\\deep\\", "sub\\b.txt"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScratchDir dir;
        const std::string root = MakeTree(dir);
        ScriptedAnswers answers;
        for (const auto& [path, answer] : c.answers)
            answers.script["Delete " + root + path + " ?"] = answer;

        Shredder::ShredPath(dir / "tree root", Shredder::kShredLevel, true, answers.Fn());

        Strings expectedQuestions;
        for (const auto& path : c.asked)
            expectedQuestions.push_back("Delete " + root + path + " ?");
        EXPECT_EQ(answers.asked, expectedQuestions);
        if (c.left.empty()) {
            EXPECT_FALSE(TestSupport::Exists(root));
        } else {
            EXPECT_EQ(Listing(root), c.left);
        }
    }
}

TEST(Shredder, CountsWipedEntriesAndBytes) {
    TestSupport::ScratchDir dir;
    const std::string root = MakeTree(dir);
    TestSupport::WriteSized(dir / "single.bin", 777);
    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(Shredder::kShredLevel, true);
    EXPECT_TRUE(Shredder::ShredList(run, dir.path(), {"tree root", "single.bin", "missing.bin"}));
    EXPECT_EQ(run.Count, 7u);  // three files and three folders of the tree, and the single file
    EXPECT_EQ(run.Bytes, 10u + 5000u + 4096u + 777u);
    EXPECT_EQ(TestSupport::ListNames(dir.path()), Strings{});
}

TEST(Shredder, AQuestionWithoutAnAnswererCountsAsCancel) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteBytes(dir / "f.txt", "keep");
    Shredder::ShredPath(dir / "f.txt", Shredder::kShredLevel, true, nullptr);
    EXPECT_EQ(TestSupport::ReadBytes(dir / "f.txt"), "keep");
}

TEST(Shredder, WithoutDeletingFilesAreClearedAndFoldersStay) {
    TestSupport::ScratchDir dir;
    const std::string root = MakeTree(dir);
    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(Shredder::kShredLevel, false);
    Shredder::ShredList(run, "", {root});
    EXPECT_EQ(Listing(root), (Strings{"a.txt", "sub\\", "sub\\b.txt", "sub\\deep\\", "sub\\deep\\c.txt"}));
    for (const char* file : {"a.txt", "sub\\b.txt", "sub\\deep\\c.txt"})
        EXPECT_EQ(TestSupport::ReadBytes(root + file), "");
}

TEST(Shredder, FolderWalkHonoursMaskExclusionAndKeepsTheFolderOnRequest) {
    TestSupport::ScratchDir dir;
    const std::string root = dir / "walk\\";
    TestSupport::MakeFolders(root + "inner");
    for (const char* file : {"a.tmp", "keep.tmp", "b.log", "inner\\c.tmp", "inner\\d.log"})
        TestSupport::WriteBytes(root + file, "x");
    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(1, true);
    EXPECT_TRUE(Shredder::ShredFolder(run, root, "*.tmp", "keep", true, false));
    EXPECT_EQ(Listing(root), (Strings{"b.log", "inner\\", "inner\\d.log", "keep.tmp"}));

    // Without recursion the subfolders are not visited.
    TestSupport::WriteBytes(root + "inner\\e.log", "x");
    EXPECT_TRUE(Shredder::ShredFolder(run, root, "*.*", "", false, false));
    EXPECT_EQ(Listing(root), (Strings{"inner\\", "inner\\d.log", "inner\\e.log"}));
}

TEST(Shredder, NamesTheSystemWouldResolveElsewhereAreWipedByTheirOwnNames) {
    // "..." resolves to the folder itself and "x." to its neighbour "x"; both
    // are made through the \\?\ namespace, which takes names as they are, and
    // the walk acts on every entry by its exact name.
    TestSupport::ScratchDir dir;
    const std::string root = dir / "odd names\\";
    TestSupport::MakeFolders(root + "x");
    TestSupport::WriteBytes(root + "x\\inside.txt", "keep?");
    const std::string raw = "\\\\?\\" + root;
    if (!CreateDirectoryA((raw + "...").c_str(), nullptr) || !CreateDirectoryA((raw + "x.").c_str(), nullptr))
        GTEST_SKIP() << "this system cannot make folders named \"...\" or \"x.\"";

    Shredder::TShredRun run;
    run.Wipe = Shredder::ShredSettings(Shredder::kShredLevel, true);
    EXPECT_TRUE(Shredder::ShredFolder(run, root, "*.*", "", true, true));
    // Each went once: the walk neither looped nor went into "x" twice.
    EXPECT_FALSE(TestSupport::Exists(dir / "odd names"));
    EXPECT_EQ(run.Count, 5u);  // x\inside.txt, x, "...", "x." and the folder
}

}  // namespace

namespace {

TEST(Shredder, LogLineSaysUnableWhileTheFileOrFolderIsStillThere) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteBytes(dir / "file.txt", "x");
    TestSupport::MakeFolders(dir / "folder");
    // A path longer than 260 characters that is still there, and a drive root
    // in the device namespace the shredder refuses: neither was blurred.
    std::string deep = dir / "deep";
    CreateDirectoryW(Erasix::LongPath(deep).c_str(), nullptr);
    while (deep.size() < 360) {
        deep += "\\" + std::string(50, 'd');
        CreateDirectoryW(Erasix::LongPath(deep).c_str(), nullptr);
    }
    ASSERT_TRUE(Erasix::FolderExists(deep));
    struct Case {
        std::string line, logged;
    };
    const Case cases[] = {
        {deep, "Unable to blur " + deep},
        {"\\\\?\\C:\\", "Unable to blur \\\\?\\C:\\"},
        {dir / "file.txt", "Unable to blur " + dir / "file.txt"},
        {dir / "folder", "Unable to blur " + dir / "folder"},
        {dir / "folder\\", "Unable to blur " + dir / "folder\\"},
        {dir / "gone.txt", dir / "gone.txt blurred"},
        {dir / "gone\\", dir / "gone\\ blurred"},
        {"", " blurred"},
        {"[Brisq Action tsk File]", "[Brisq Action tsk File] blurred"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shredder::TaskLogLine(c.line), c.logged) << c.line;
    while (deep.size() > (dir / "deep").size()) {
        RemoveDirectoryW(Erasix::LongPath(deep).c_str());
        deep.erase(deep.rfind('\\'));
    }
}

}  // namespace

namespace {

// A file another program holds open (sharing reading and deleting) cannot be
// overwritten: it keeps its name and bytes, and the log says so.
TEST(Shredder, AFileHeldOpenIsLoggedAsUnableToBlur) {
    TestSupport::ScratchDir dir;
    const std::string held = dir / "held.txt", free = dir / "free.txt";
    TestSupport::WriteBytes(held, "content");
    TestSupport::WriteBytes(free, "content");
    TestSupport::WriteBytes(dir / "task.tsk", held + "\r\n" + free + "\r\n");
    {
        const Erasix::UniqueHandle holder(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_TRUE(Shredder::ShredTaskFile(dir / "task.tsk", dir / "log.txt", Shredder::kShredLevel, true));
    }
    EXPECT_EQ(TestSupport::ReadBytes(dir / "log.txt"), "Unable to blur " + held + "\r\n" + free + " blurred\r\n");
    EXPECT_EQ(TestSupport::ReadBytes(held), "content");
    EXPECT_EQ(TestSupport::ListNames(dir.path()), (std::vector<std::string>{"held.txt", "log.txt"}));
}

}  // namespace
