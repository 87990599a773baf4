// Times the user-object wash and the test run on trees of small files.
//
// wash: a level-0 wash of a user object (every file, subfolders included)
// through the wash run driver, beside a plain recursive FindFirstFileA +
// DeleteFileA loop over identical trees (one before, one after the wash),
// made and timed in the same run.
// testrun: the test run over the same kind of tree at N and 2N files.
//
//   userwash.exe FOLDER [wash|testrun|both] [FILES]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ActivityLog.h"
#include "TestRun.h"
#include "UserObjectWashers.h"
#include "WashDriver.h"
#include "WashList.h"
#include "Washer.h"
#include "WinHandle.h"

namespace {

using namespace Purlex;

constexpr unsigned kFilesPerFolder = 500;
constexpr unsigned kFileSize = 64;

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A host without a window: shows nothing, answers Yes, counts test lines.
class QuietHost : public WashHost {
public:
    void SetProgressText(const std::string&) override {}
    void SetRowEntries(int, const std::string& text) override { entries = text; }
    void SetRowStatus(int, const std::string&) override {}
    bool HasTestWindow() const override { return true; }
    void AddTestLine(const std::string&) override { ++testLines; }
    TPromptAnswer AskDelete(const std::string&) override { return paYes; }
    void ProcessMessages() override {}
    void SetBusyCursor(bool) override {}

    std::string entries;
    unsigned long testLines = 0;
};

// Files `first` to `last` - 1 of a tree, kFilesPerFolder to a subfolder.
bool MakeFiles(const std::string& tree, unsigned first, unsigned last) {
    const std::string data(kFileSize, 'x');
    for (unsigned n = first; n < last; ++n) {
        const std::string folder = tree + "d" + std::to_string(n / kFilesPerFolder) + "\\";
        if (n % kFilesPerFolder == 0 || n == first) CreateDirectoryA(folder.c_str(), nullptr);
        Erasix::UniqueHandle file(CreateFileA((folder + "f" + std::to_string(n) + ".dat").c_str(), GENERIC_WRITE, 0,
                                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        if (!file || !WriteFile(file.get(), data.data(), kFileSize, &done, nullptr)) return false;
    }
    return true;
}

bool MakeTree(const std::string& tree, unsigned files) {
    CreateDirectoryA(tree.c_str(), nullptr);
    return MakeFiles(tree, 0, files);
}

// The reference: what any program does to empty a tree, nothing more.
unsigned long PlainDelete(const std::string& folder) {
    unsigned long deleted = 0;
    WIN32_FIND_DATAA entry;
    Erasix::FindHandle find(FindFirstFileA((folder + "*.*").c_str(), &entry));
    if (!find) return 0;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            deleted += PlainDelete(folder + name + "\\");
            RemoveDirectoryA((folder + name).c_str());
        } else if (DeleteFileA((folder + name).c_str())) {
            ++deleted;
        }
    } while (FindNextFileA(find.get(), &entry));
    return deleted;
}

TWashItems UserObject(const std::string& tree) {
    TWashListItem item;
    item.Kind = wlkUser;
    item.DisplayName = "Bench";
    item.Selected = true;
    item.UserItem = TWashListUserItem{tree.substr(0, tree.size() - 1), true, "All^*.*|", false};
    return {item};
}

struct Runner {
    Runner() {
        RegisterUserObjectWashers(washers);
        options.CloseBrowsersDuringWash = false;
        options.WashBlurMode = 0;
    }
    QuietHost host;
    WashState state;
    ActivityLog log;  // no file: a bench writes no log
    TOptions options{.WashBlurMode = kNoWashLevel};
    WasherTable washers;
    WashRun run{host, state, log, options};
};

void Rate(const char* what, unsigned long items, double seconds) {
    std::printf("%-34s %7lu items in %7.2f s, %8.0f items/s\n", what, items, seconds,
                static_cast<double>(items) / seconds);
}

double TimePlainDelete(const std::string& tree, unsigned files) {
    const double start = Now();
    const unsigned long deleted = PlainDelete(tree);
    const double seconds = Now() - start;
    RemoveDirectoryA(tree.c_str());
    Rate("plain FindFirstFileA + DeleteFileA", deleted, seconds);
    return deleted == files ? seconds : -1;
}

// The plain loop runs before and after the wash, each on a tree of its own;
// the faster of the two is the reference, so the order favours neither side.
bool BenchWash(const std::string& folder, unsigned files) {
    const std::string before = folder + "plain1\\";
    const std::string washed = folder + "washed\\";
    const std::string after = folder + "plain2\\";
    std::printf("making three trees of %u files...\n", files);
    std::fflush(stdout);
    if (!MakeTree(before, files) || !MakeTree(washed, files) || !MakeTree(after, files)) return false;

    const double plainBefore = TimePlainDelete(before, files);

    Runner runner;
    TWashItems items = UserObject(washed);
    const double start = Now();
    RunWash(runner.run, items, runner.washers);
    const double washSeconds = Now() - start;
    RemoveDirectoryA(washed.c_str());
    Rate("level-0 wash of a user object", files, washSeconds);

    const double plainAfter = TimePlainDelete(after, files);
    if (plainBefore < 0 || plainAfter < 0) return false;
    const double plain = plainBefore < plainAfter ? plainBefore : plainAfter;
    std::printf("wash row %s; speed %.2fx the faster plain loop (target >= 0.5x)\n", runner.host.entries.c_str(),
                plain / washSeconds);
    std::fflush(stdout);
    return true;
}

constexpr int kTestRunRepeats = 3;

// The best of a few test runs: nothing changes between them, and the best
// one is the least disturbed by whatever else the machine does.
double TimeTestRun(Runner& runner, const std::string& tree) {
    double best = 0;
    for (int repeat = 0; repeat < kTestRunRepeats; ++repeat) {
        TWashItems items = UserObject(tree);
        runner.host.testLines = 0;
        const double start = Now();
        RunTest(runner.run, items, runner.washers);
        const double seconds = Now() - start;
        if (repeat == 0 || seconds < best) best = seconds;
    }
    return best;
}

bool BenchTestRun(const std::string& folder, unsigned files) {
    const std::string tree = folder + "tested\\";
    std::printf("making a tree of %u files...\n", files);
    std::fflush(stdout);
    if (!MakeTree(tree, files)) return false;
    Runner runner;
    const double small = TimeTestRun(runner, tree);
    Rate("test run, best of 3", static_cast<unsigned long>(runner.state.TestEntriesTotal), small);

    std::printf("growing it to %u files...\n", 2 * files);
    std::fflush(stdout);
    if (!MakeFiles(tree, files, 2 * files)) return false;
    const double large = TimeTestRun(runner, tree);
    Rate("test run, best of 3", static_cast<unsigned long>(runner.state.TestEntriesTotal), large);
    std::printf("test lines %lu; t(%u)/t(%u) = %.2f (target <= 2.2)\n", runner.host.testLines, 2 * files, files,
                large / small);
    std::fflush(stdout);
    PlainDelete(tree);
    RemoveDirectoryA(tree.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: userwash.exe FOLDER [wash|testrun|both] [FILES]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '\\') folder += '\\';
    const std::string which = argc > 2 ? argv[2] : "both";
    const unsigned files = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 50000;
    CreateDirectoryA(folder.c_str(), nullptr);

    bool ok = true;
    if (which == "wash" || which == "both") ok = BenchWash(folder, files) && ok;
    if (which == "testrun" || which == "both") ok = BenchTestRun(folder, files) && ok;
    if (!ok) std::fprintf(stderr, "a tree could not be made or washed in %s\n", folder.c_str());
    return ok ? 0 : 1;
}
