// purlex.exe /wash and /preview as a user runs them, on user objects in a
// scratch folder: exit codes, output lines, the activity log and what is left.
#include <gtest/gtest.h>

#include <regex>

#include "CommandLineWash.h"
#include "InstalledPurlex.h"
#include "MachineLock.h"
#include "WindowDriver.h"
#include "TestLocks.h"

namespace {

using namespace AppTest;
using TestSupport::Exists;
using TestSupport::InstalledPurlex;
using TestSupport::ListNames;
using TestSupport::MakeFolders;
using TestSupport::PurlexRun;
using TestSupport::ReadBytes;
using TestSupport::WriteSized;
using Lines = std::vector<std::string>;

// Only one purlex.exe may wash at a time, so the tests that start one take
// turns.
constexpr char kProgramLock[] = "PurlexCommandLineTests";

// This is a whole-string match, and the pattern is compiled on each call. In the default
// ECMAScript grammar "." does not match \r or \n, which is why the log patterns spell out each
// "\r\n".
bool Like(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
}

// Members take the desktop lock first, then the program lock, then make the scratch folder and the
// installed copy. SetUp fills them only after all four exist.
class CommandLineWash : public ::testing::Test {
protected:
    // The command line refuses to run beside a Purlex window, and the window
    // tests open one: not at the same time.
    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};

    void SetUp() override {
        // Sizes are chosen for the totals. The two logs the Logs object matches, a.log and b.LOG,
        // make 10 + 2048 = 2058 bytes, shown as 2 Kb. keep.txt stays because it is outside the
        // mask, and logs\old\c.log stays because it is outside the top folder.
        MakeFolders(data_ / "logs\\old");
        WriteSized(data_ / "logs\\a.log", 10);
        WriteSized(data_ / "logs\\b.LOG", 2048);
        WriteSized(data_ / "logs\\keep.txt", 5);
        WriteSized(data_ / "logs\\old\\c.log", 100);
        MakeFolders(data_ / "conf\\deep");
        WriteSized(data_ / "conf\\deep\\example.ini", 1024);
        purlex_.AddUserObject("Logs", data_ / "logs", "Logs^*.log|");
        // Settings, given true, reaches into conf\deep. example.ini and the emptied deep folder
        // are its two items, 1024 bytes or 1 Kb, hence "Settings: 2/1 Kb".
        purlex_.AddUserObject("Settings", data_ / "conf\\", "Settings^example.ini|Other^none.*|", true);
    }

    // Lists the four folders in a fixed order, each name prefixed with its folder, so the result
    // can be compared with all_. A folder removed by a wash is expected to contribute nothing.
    Lines Everything() const {
        Lines names;
        for (const char* folder : {"logs", "logs\\old", "conf", "conf\\deep"})
            for (const std::string& name : ListNames(data_ / (std::string(folder) + "\\")))
                names.push_back(std::string(folder) + "\\" + name);
        return names;
    }

    TestLock lock_{kProgramLock};
    TestSupport::ScratchDir data_{"wash data"};
    InstalledPurlex purlex_;
    // The untouched state as Everything lists it, for runs that must change nothing.
    const Lines all_{"logs\\a.log",      "logs\\b.LOG", "logs\\keep.txt",         "logs\\old",
                     "logs\\old\\c.log", "conf\\deep",  "conf\\deep\\example.ini"};
};

TEST_F(CommandLineWash, WashRemovesWhatTheObjectsNameAndLogsEachObject) {
    // The switch is upper case here and lower case elsewhere, and is expected to match either way.
    const PurlexRun run = purlex_.Run("/WASH");

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, Purlex::ecSuccess);
    EXPECT_EQ(run.out, (Lines{"Logs: 2/2 Kb", "Settings: 2/1 Kb"}));
    EXPECT_EQ(run.err, Lines{});
    EXPECT_EQ(Everything(), (Lines{"logs\\keep.txt", "logs\\old", "logs\\old\\c.log"}));

    // Times and dates appear only as digit patterns, since they change with every run.
    const std::string time = "\\d\\d:\\d\\d:\\d\\d", stamp = "\\d\\d/\\d\\d/\\d{4} " + time;
    const std::string log = ReadBytes(purlex_.log());
    EXPECT_TRUE(Like(log, ("\\*\\*\\*\\* Purlex started at " + stamp + " \\*\\*\\*\\*\r\n" + time +
                           " Washing: User Object Logs \\{2/2 Kb\\}\r\n" + time +
                           " Washing: User Object Settings \\{2/1 Kb\\}\r\n"
                           "\\*\\*\\*\\* Purlex closed at " +
                           stamp + " \\*\\*\\*\\*\r\n\r\n")))
        << log;
}

TEST_F(CommandLineWash, PreviewWritesTheTestRunResultsAndChangesNothing) {
    const PurlexRun run = purlex_.Run("/preview");

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, Purlex::ecSuccess);
    EXPECT_EQ(Everything(), all_);
    const std::string logs = data_ / "logs\\", conf = data_ / "conf\\";
    // Three header lines, then sixteen lines from the legend to the closing "<<<<".
    ASSERT_EQ(run.out.size(), 19u);
    EXPECT_EQ(run.out[0], ">>>>");
    EXPECT_TRUE(Like(run.out[1], "Purlex Test Run started .* \\(Wash Level \"1 Delete.*\"\\)")) << run.out[1];
    // 4 items: the two logs, example.ini and its folder. 2058 + 1024 = 3082 bytes, shown as 3 Kb.
    EXPECT_TRUE(Like(run.out[2],
                     "Purlex Test Run completed .*, runtime \\d+ ms, 4 items found to wash, "
                     "total size 3082 bytes \\(3 Kb\\)"))
        << run.out[2];
    EXPECT_EQ(Lines(run.out.begin() + 3, run.out.end()),
              (Lines{"CLR = cleared but not deleted", "DEL = deleted", "BLR = cleared and deleted", "",
                     "Note that no actual clearing or deletion will take place in this test!", "", "**** Logs ****", "",
                     "BLR " + logs + "a.log 0.01 Kb", "BLR " + logs + "b.LOG 2 Kb", "", "**** Settings ****", "",
                     "BLR " + conf + "deep\\example.ini 1 Kb", "BLR " + conf + "deep\\ 0 Kb (folder)", "<<<<"}));
    // The results have standard output to themselves.
    EXPECT_EQ(run.err, (Lines{"Logs: 2/2 Kb", "Settings: 2/1 Kb",
                              "Purlex Test Run done, 4 items found to wash, "
                              "total size 3082 bytes (3 Kb)"}));
    // A test run logs no objects.
    EXPECT_TRUE(Like(ReadBytes(purlex_.log()), ("\\*\\*\\*\\* Purlex started at [^\r\n]*\r\n"
                                                "\\*\\*\\*\\* Purlex closed at [^\r\n]*\r\n\r\n")));

    const std::string file = data_ / "test results.txt";
    // Given a file, the results go there, and the summary that went to standard error in the first
    // run now comes on standard output.
    const PurlexRun toFile = purlex_.Run("/PREVIEW \"" + file + "\"");
    EXPECT_EQ(toFile.exitCode, Purlex::ecSuccess);
    EXPECT_EQ(toFile.out, run.err);
    EXPECT_EQ(toFile.err, Lines{});
    // The same text, line ends included, but for the times.
    std::string expected;
    // Skips the marker and the two lines that carry times, and keeps the rest with the CRLF ends
    // the file uses.
    for (std::size_t i = 3; i < run.out.size(); ++i)
        expected += run.out[i] + "\r\n";
    const std::string written = ReadBytes(file);
    // rfind from position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(written.rfind(">>>>\r\nPurlex Test Run started ", 0), 0u) << written;
    EXPECT_EQ(written.substr(written.find("CLR = ")), expected);
    EXPECT_EQ(Everything(), all_);
}

TEST_F(CommandLineWash, AQuestionIsAnsweredNoSoTheFilesStay) {
    // This object runs after Logs and finds only logs\old\c.log left. The question about it is
    // answered no, giving 0 washed and 1 kept.
    purlex_.AddUserObject("Asks", data_ / "logs", "Old logs^*.log|", true, true);
    const PurlexRun run = purlex_.Run("/wash");

    EXPECT_EQ(run.exitCode, Purlex::ecSuccess);
    // The kept log keeps its folder too, which is therefore not asked about.
    EXPECT_EQ(run.out, (Lines{"Logs: 2/2 Kb", "Settings: 2/1 Kb", "Asks: 0/0 Kb, 1 kept (asks before deleting)"}));
    EXPECT_TRUE(Exists(data_ / "logs\\old\\c.log"));
}

TEST_F(CommandLineWash, NothingSelectedWashesNothing) {
    InstalledPurlex bare;
    // Added with every flag false, the copy's only object is not selected, so nothing is washed.
    bare.AddUserObject("Logs", data_ / "logs", "Logs^*.log|", false, false, false);
    const PurlexRun run = bare.Run("/wash");

    EXPECT_EQ(run.exitCode, Purlex::ecSuccess);
    EXPECT_EQ(run.out, Lines{"Nothing to wash: no objects are selected."});
    EXPECT_EQ(Everything(), all_);
}

// A preview of nothing writes the empty test run, as the window shows it, so a
// script finds its results file.
TEST_F(CommandLineWash, NothingSelectedPreviewWritesTheEmptyTestRun) {
    InstalledPurlex bare;
    bare.AddUserObject("Logs", data_ / "logs", "Logs^*.log|", false, false, false);
    const std::string file = data_ / "empty results.txt";
    const PurlexRun run = bare.Run("/preview \"" + file + "\"");

    EXPECT_EQ(run.exitCode, Purlex::ecSuccess);
    const std::string written = ReadBytes(file);
    EXPECT_TRUE(Like(written,
                     ">>>>\r\nPurlex Test Run started [^\r\n]*\r\n"
                     "Purlex Test Run completed [^\r\n]*, 0 items found to wash, total size 0 bytes "
                     "\\(0 Kb\\)\r\nCLR = cleared but not deleted\r\nDEL = deleted\r\n"
                     "BLR = cleared and deleted\r\n\r\n"
                     "Note that no actual clearing or deletion will take place in this test!\r\n<<<<\r\n"))
        << written;
    // at throws if the output is empty, which gtest reports as a failure rather than reading past
    // the end.
    EXPECT_EQ(run.out.at(0), "Nothing to wash: no objects are selected.");
    EXPECT_EQ(Everything(), all_);
}

TEST_F(CommandLineWash, RefusedRunsChangeNothing) {
    const std::string usage = "Usage: purlex.exe /wash | /preview [file]";
    struct Case {
        const char* arguments;
        DWORD exitCode;
        std::string firstError;
    } cases[] = {
        {"/bogus", Purlex::ecUsage, "Unknown argument: /bogus"},
        {"wash", Purlex::ecUsage, "Unknown argument: wash"},
        {"/wash now", Purlex::ecUsage, "Too many arguments for /wash."},
        {"/preview a b", Purlex::ecUsage, "Too many arguments for /preview."},
        {"/preview \"P:\\no such folder\\r.txt\"", Purlex::ecResultsNotWritten,
         "Unable to write the results to P:\\no such folder\\r.txt."},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags each failure with its arguments. An empty error list stops the whole
        // test, since err[0] would be read next.
        SCOPED_TRACE(c.arguments);
        const PurlexRun run = purlex_.Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err[0], c.firstError);
        // Only usage errors are checked for the usage line after the first message.
        if (c.exitCode == Purlex::ecUsage) {
            EXPECT_EQ(run.err.at(1), usage);
        }
    }
    EXPECT_EQ(Everything(), all_);

    // Help is not an error: it succeeds and prints the usage line on standard output.
    const PurlexRun help = purlex_.Run("/?");
    EXPECT_EQ(help.exitCode, Purlex::ecSuccess);
    EXPECT_EQ(help.out.at(0), usage);
}

TEST_F(CommandLineWash, NoSecondWashWhileAnotherRuns) {
    {
        // Another command-line run holds the wash mutex.
        Erasix::UniqueHandle other(CreateMutexA(nullptr, TRUE, Purlex::kWashMutexName));
        // The mutex is created already owned by this process, so the run finds it taken while this
        // block holds the handle.
        const PurlexRun run = purlex_.Run("/wash");
        EXPECT_EQ(run.exitCode, Purlex::ecAlreadyRunning);
        EXPECT_EQ(run.err, Lines{"Another Purlex wash or test run is running."});
    }
    {
        // The window program is open.
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        // Registering under Purlex's main class name lets the test make a window the run will
        // find. If the class is already registered the call fails, and CreateWindowA still uses
        // the existing class.
        windowClass.lpszClassName = Purlex::kMainWindowClass;
        RegisterClassA(&windowClass);
        HWND window = CreateWindowA(Purlex::kMainWindowClass, "Purlex", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        const PurlexRun run = purlex_.Run("/preview");
        // The window stays until Run has returned.
        DestroyWindow(window);
        EXPECT_EQ(run.exitCode, Purlex::ecAlreadyRunning);
        EXPECT_EQ(run.err, Lines{"Purlex is open in a window: close it before "
                                 "washing from the command line."});
    }
    // Neither refused run leaves a change, or even an activity log.
    EXPECT_EQ(Everything(), all_);
    EXPECT_FALSE(Exists(purlex_.log()));
}

}  // namespace
