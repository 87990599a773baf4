// Times washes and test runs of a user object on trees of small files, in
// the program's own command-line host and as purlex.exe runs, beside
// references measured in the same run on the same file system.
//
//   userwash.exe FOLDER make NAME FILES        a tree FOLDER\NAME\ for a native reference
//   userwash.exe FOLDER wash FILES [REF=S ...]     level "1 Delete"
//   userwash.exe FOLDER shred FILES [REF=S ...]    level "2 #0"
//   userwash.exe FOLDER testrun FILES              the test run at N and 2N files
//   userwash.exe FOLDER preview FILES [REF=S ...]  the test run and purlex.exe /preview
//
// REF=S names a reference the script timed natively (seconds), printed beside
// the figures as a ratio.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ActivityLog.h"
#include "Catalogue.h"
#include "Settings.h"
#include "TestRun.h"
#include "UnattendedWashHost.h"
#include "UserObjectWashers.h"
#include "WashDriver.h"
#include "WashItemTypes.h"
#include "WashList.h"
#include "Washer.h"
#include "WinHandle.h"

namespace {

using namespace Purlex;

// Each subfolder holds 500 files, so file n goes into d(n / 500): file 1234 lands in d2, and
// 10,000 files make d0 to d19.
constexpr unsigned kFilesPerFolder = 500;
// Every file holds 64 bytes of 'x'.
constexpr unsigned kFileSize = 64;
// Indexes passed as WashBlurMode, both to the in-process runner and to the program's settings; 0
// is the level the usage calls "1 Delete".
constexpr int kLevelDelete = 0;
constexpr int kLevelZeros = 1;  // "2 #0": three passes of zeros, each flushed

// Counter ticks over their frequency, in seconds; only the difference of two readings is used.
double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Flushes after every piece so figures appear as they are made, even when output goes to a pipe or
// file.
void Print(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

// Files `first` to `last` - 1 of a tree, kFilesPerFolder to a subfolder.
bool MakeFiles(const std::string& tree, unsigned first, unsigned last) {
    // One buffer of 64 'x' bytes, written into every file.
    const std::string data(kFileSize, 'x');
    for (unsigned n = first; n < last; ++n) {
        const std::string folder = tree + "d" + std::to_string(n / kFilesPerFolder) + "\\";
        // A folder is created where a new group of 500 starts, and also at `first`, so a tree
        // grown from a count that is not a multiple of 500 still gets its partial folder; a folder
        // that already exists makes the call fail harmlessly.
        if (n % kFilesPerFolder == 0 || n == first) CreateDirectoryA(folder.c_str(), nullptr);
        // CREATE_ALWAYS truncates a file left over from before; the handle closes at the end of
        // each pass of the loop.
        Erasix::UniqueHandle file(CreateFileA((folder + "f" + std::to_string(n) + ".dat").c_str(), GENERIC_WRITE, 0,
                                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD done = 0;
        // Stops at the first file that cannot be created or written and leaves the files already
        // made in place.
        if (!file || !WriteFile(file.get(), data.data(), kFileSize, &done, nullptr)) return false;
    }
    return true;
}

// The tree path must end in a backslash, since MakeFiles appends "d" and a number straight to it.
bool MakeTree(const std::string& tree, unsigned files) {
    CreateDirectoryA(tree.c_str(), nullptr);
    return MakeFiles(tree, 0, files);
}

// The reference: what any program does to empty a tree, nothing more.
unsigned long PlainDelete(const std::string& folder) {
    // Counts deleted files only; folders removed on the way are not counted, and files that fail
    // to delete are skipped.
    unsigned long deleted = 0;
    WIN32_FIND_DATAA entry;
    // The search pattern matches every entry, including "." and ".."; the handle closes when the
    // function returns.
    Erasix::FindHandle find(FindFirstFileA((folder + "*.*").c_str(), &entry));
    // A folder that is missing or cannot be listed counts as zero files deleted.
    if (!find) return 0;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        // The subfolder is emptied first, because RemoveDirectoryA only removes an empty folder.
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            deleted += PlainDelete(folder + name + "\\");
            RemoveDirectoryA((folder + name).c_str());
        } else if (DeleteFileA((folder + name).c_str())) {
            ++deleted;
        }
    } while (FindNextFileA(find.get(), &entry));
    return deleted;
}

// Empties the tree and then removes its now-empty root.
void RemoveTree(const std::string& tree) {
    PlainDelete(tree);
    RemoveDirectoryA(tree.c_str());
}

TWashListUserItem UserItem(const std::string& tree) {
    // The folder is the tree path minus its trailing backslash, with subfolders included; Program
    // writes the same folder and file list into purlex.exe's settings, so both hosts wash the same
    // files.
    return TWashListUserItem{tree.substr(0, tree.size() - 1), true, "All^*.*|", false};
}

// A one-item list: the user object "Bench", selected.
TWashItems UserObject(const std::string& tree) {
    TWashListItem item;
    item.Kind = wlkUser;
    item.DisplayName = "Bench";
    item.Selected = true;
    item.UserItem = UserItem(tree);
    return {item};
}

// Takes the test-run results and only counts them: the run without its output.
class CountingSink : public TestRunSink {
public:
    // `lines` counts AddLine and InsertLine calls since the last Clear; ReplaceLine and SetStatus
    // leave it unchanged.
    void Clear() override { lines = 0; }
    void AddLine(const std::string&) override { ++lines; }
    void InsertLine(int, const std::string&) override { ++lines; }
    void ReplaceLine(int, const std::string&) override {}
    void SetStatus(const std::string&) override {}
    unsigned long lines = 0;
};

// A run in the host purlex.exe's command line uses, so its message pumping counts.
struct Runner {
    // Registers the user-object washers and turns off browser closing and logging, so only the
    // file work is timed.
    explicit Runner(int level) {
        RegisterUserObjectWashers(washers);
        options.CloseBrowsersDuringWash = false;
        options.LogActivities = false;
        options.WashBlurMode = level;
    }
    // Only the last line the host reports is kept; each new line overwrites the previous one.
    std::string entries;
    CountingSink results;
    WashState state;
    // Members are built in declaration order, so state and results exist before the host takes
    // them, and host, state, log and options all exist before run takes them.
    UnattendedWashHost host{state, &results, [this](const std::string& line) { entries = line; }};
    ActivityLog log;  // no file: a bench writes no log
    TOptions options;
    WasherTable washers;
    WashRun run{host, state, log, options};
};

// purlex.exe installed beside the trees, with the user object as its only selection.
class Program {
public:
    Program(const std::string& folder, const std::string& tree, int level) : folder_(folder + "program\\") {
        CreateDirectoryA(folder_.c_str(), nullptr);
        char self[MAX_PATH];
        // GetModuleFileNameA returns the length it wrote, which sizes the string.
        const std::string exe(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
        const std::string bin = exe.substr(0, exe.rfind('\\') + 1) + "..\\bin\\";
        for (const char* name : {"purlex.exe", "Purlex.lng"})
            ok_ = CopyFileA((bin + name).c_str(), (folder_ + name).c_str(), FALSE) && ok_;
        const std::string options = OptionsSection(ReadCurrentUserName());
        // Every built-in item type is switched off, so the user object is the only thing the
        // program washes.
        for (const char* type : ItemTypeNames)
            Put(options, type, "0");
        Put(options, "CloseBrowsersDuringWash", "0");
        Put(options, "LogActivities", "0");
        Put(options, "WashBlurMode", std::to_string(level));
        const TWashListUserItem item = UserItem(tree);
        const std::string section = UserObjectSection(1);
        // A count of one, with the object written under UserObjectSection(1).
        Put(kObjectsSection, "Count", "1");
        Put(section, "DisplayName", "Bench");
        Put(section, "Selected", "1");
        Put(section, "Folder", item.Folder);
        Put(section, "IncludeSubfolders", "1");
        Put(section, "FileList", item.FileList);
        Put(section, "PromptOnDelete", "0");
    }
    // Removes the whole program folder, its settings file and output file with it.
    ~Program() { RemoveTree(folder_); }

    bool ok() const { return ok_; }
    const std::string& folder() const { return folder_; }

    struct Result {
        // These defaults (-1 seconds, exit code 1) stay when the process cannot be started.
        double seconds = -1;
        double peakMiB = 0;
        DWORD exitCode = 1;
    };
    // Standard output and error into files of the program folder.
    Result Run(const std::string& arguments) const {
        // The handle is inheritable and the process is created with inheritance on, so the child
        // writes both its output and its errors to stdout.txt.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        Erasix::UniqueHandle out(CreateFileA((folder_ + "stdout.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out.get();
        startup.hStdError = out.get();
        // The executable path is quoted so a folder with spaces still parses.
        std::string line = "\"" + folder_ + "purlex.exe\" " + arguments;
        PROCESS_INFORMATION info{};
        Result result;
        // The clock starts before CreateProcessA, so the time includes process start-up.
        const double start = Now();
        // The program folder is the working directory.
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder_.c_str(), &startup, &info))
            return result;
        // Both handles from CreateProcessA are closed when Run returns.
        Erasix::UniqueHandle process(info.hProcess), thread(info.hThread);
        // The peak as the system keeps it, read while the program runs.
        SIZE_T peak = 0;
        // Polls every 10 ms until the process ends, keeping the highest peak working set seen.
        do {
            PROCESS_MEMORY_COUNTERS counters{};
            if (GetProcessMemoryInfo(process.get(), &counters, sizeof counters))
                peak = std::max(peak, counters.PeakWorkingSetSize);
        } while (WaitForSingleObject(process.get(), 10) == WAIT_TIMEOUT);
        result.seconds = Now() - start;
        // Bytes to MiB: 31,457,280 bytes gives 30.0.
        result.peakMiB = static_cast<double>(peak) / (1024.0 * 1024.0);
        GetExitCodeProcess(process.get(), &result.exitCode);
        return result;
    }

private:
    // Writes one key into the settings file whose path SettingsFilePath derives from the program
    // folder.
    void Put(const std::string& section, const std::string& key, const std::string& value) const {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), SettingsFilePath(folder_).c_str());
    }

    std::string folder_;
    bool ok_ = true;
};

using References = std::vector<std::pair<std::string, double>>;

// "name: N items in S s, R items/s" and the ratio to every reference (>1: faster than it).
void Rate(const char* what, unsigned long items, double seconds, const References& references = {}) {
    // Each ratio is reference / measured: a 2.0 s reference against 1.6 s prints 1.25x, and above
    // 1 means faster than the reference.
    Print("%-40s %7lu items in %7.2f s, %8.0f items/s, %6.3f ms each", what, items, seconds,
          static_cast<double>(items) / seconds, 1000.0 * seconds / static_cast<double>(items));
    for (const auto& [name, reference] : references)
        Print(", %.2fx %s", reference / seconds, name.c_str());
    Print("\n");
}

// Returns -1 when the count deleted differs from the count made, so BenchWash fails rather than
// comparing against a partial delete; removing the root is left out of the time.
double TimePlainDelete(const std::string& tree, unsigned files) {
    const double start = Now();
    const unsigned long deleted = PlainDelete(tree);
    const double seconds = Now() - start;
    RemoveDirectoryA(tree.c_str());
    Rate("plain FindFirstFileA + DeleteFileA", deleted, seconds);
    return deleted == files ? seconds : -1;
}

// Gets a fresh Runner for each call; only RunWash is timed, and RemoveTree afterwards clears
// anything left along with the root.
double TimeWash(const std::string& tree, int level) {
    Runner runner(level);
    TWashItems items = UserObject(tree);
    const double start = Now();
    RunWash(runner.run, items, runner.washers);
    const double seconds = Now() - start;
    RemoveTree(tree);
    return seconds;
}

// The tree is removed whether or not the run succeeded. A nonzero exit code returns false without
// printing a rate, and the rate uses the number of files made, not a count reported by the
// program.
bool ProgramWash(const std::string& folder, const std::string& tree, unsigned files, int level,
                 const References& references) {
    const Program program(folder, tree, level);
    if (!program.ok()) return false;
    const Program::Result run = program.Run("/wash");
    RemoveTree(tree);
    if (run.exitCode != 0) return false;
    Rate("purlex.exe /wash (whole process)", files, run.seconds, references);
    return true;
}

// The plain loop runs before and after the wash, each on a tree of its own;
// the faster of the two is the reference, so the order favours neither side.
bool BenchWash(const std::string& folder, unsigned files, References references) {
    // Four separate trees, so every measurement starts on files that no other step has touched.
    const std::string before = folder + "plain1\\", washed = folder + "washed\\", after = folder + "plain2\\",
                      program = folder + "program-tree\\";
    Print("making four trees of %u files...\n", files);
    if (!MakeTree(before, files) || !MakeTree(washed, files) || !MakeTree(after, files) || !MakeTree(program, files))
        return false;

    const double plainBefore = TimePlainDelete(before, files);
    const double washSeconds = TimeWash(washed, kLevelDelete);
    const double plainAfter = TimePlainDelete(after, files);
    if (plainBefore < 0 || plainAfter < 0) return false;
    // The plain loop goes first in the list, so its ratio prints before the command-line ones.
    references.insert(references.begin(), {"plain loop", std::min(plainBefore, plainAfter)});
    Rate("level-0 wash, command-line host", files, washSeconds, references);
    Print("  (target: at least 0.90x the plain loop)\n");
    return ProgramWash(folder, program, files, kLevelDelete, references);
}

// The only references here are the ones given on the command line.
bool BenchShred(const std::string& folder, unsigned files, const References& references) {
    const std::string washed = folder + "shredded\\", program = folder + "program-tree\\";
    Print("making two trees of %u files...\n", files);
    if (!MakeTree(washed, files) || !MakeTree(program, files)) return false;
    Rate("level \"2 #0\" wash, command-line host", files, TimeWash(washed, kLevelZeros), references);
    Print("  (target: within 1.5x of bleachbit --shred per file, that is at least 0.67x it)\n");
    return ProgramWash(folder, program, files, kLevelZeros, references);
}

constexpr int kTestRunRepeats = 3;

// The best of a few test runs: nothing changes between them, and the best
// one is the least disturbed by whatever else the machine does.
double TimeTestRun(Runner& runner, const std::string& tree) {
    // The first repeat sets `best`; later ones replace it only when faster.
    double best = 0;
    for (int repeat = 0; repeat < kTestRunRepeats; ++repeat) {
        // The item list is rebuilt for each repeat.
        TWashItems items = UserObject(tree);
        const double start = Now();
        RunTest(runner.run, items, runner.washers);
        const double seconds = Now() - start;
        if (repeat == 0 || seconds < best) best = seconds;
    }
    return best;
}

// One runner serves both sizes, so the tree is tested at N files and then grown in place to 2N;
// TestEntriesTotal is read after each best-of-three, so it reflects the last repeat at that size.
bool BenchTestRun(const std::string& folder, unsigned files) {
    const std::string tree = folder + "tested\\";
    Print("making a tree of %u files...\n", files);
    if (!MakeTree(tree, files)) return false;
    Runner runner(kLevelDelete);
    const double small = TimeTestRun(runner, tree);
    Rate("test run, best of 3", static_cast<unsigned long>(runner.state.TestEntriesTotal), small);

    Print("growing it to %u files...\n", 2 * files);
    // Numbering continues from `files`, so the new files join the partly filled subfolder first
    // and then fill new ones.
    if (!MakeFiles(tree, files, 2 * files)) return false;
    const double large = TimeTestRun(runner, tree);
    Rate("test run, best of 3", static_cast<unsigned long>(runner.state.TestEntriesTotal), large);
    // The printed line count covers whatever the sink received since its last Clear, not one run;
    // the target of 2.2 for doubled files allows a little over linear.
    Print("result lines %lu; t(%u)/t(%u) = %.2f (target <= 2.2)\n", runner.results.lines, 2 * files, files,
          large / small);
    RemoveTree(tree);
    return true;
}

bool BenchPreview(const std::string& folder, unsigned files, const References& references) {
    const std::string tree = folder + "previewed\\";
    Print("making a tree of %u files...\n", files);
    if (!MakeTree(tree, files)) return false;
    Runner runner(kLevelDelete);
    // The core is timed on the same tree that purlex.exe then previews, so both figures cover the
    // same entries.
    const double core = TimeTestRun(runner, tree);
    const auto items = static_cast<unsigned long>(runner.state.TestEntriesTotal);
    Rate("test-run core, best of 3", items, core, references);

    const Program program(folder, tree, kLevelDelete);
    if (!program.ok()) return false;
    References withCore = references;
    // The core goes first in the list, so the program runs are also rated against the in-process
    // test run.
    withCore.insert(withCore.begin(), {"core", core});
    for (const char* arguments : {"/preview", "/preview results.txt"}) {
        const Program::Result run = program.Run(arguments);
        if (run.exitCode != 0) return false;
        Rate((std::string("purlex.exe ") + arguments).c_str(), items, run.seconds, withCore);
        Print("  peak memory %.1f MiB (target: under 30 MiB); time target: within 1.3x the core (>= 0.77x)\n",
              run.peakMiB);
    }
    RemoveTree(tree);
    return true;
}

// Arguments without '=' are skipped; a value that does not parse becomes 0, which then prints as a
// ratio of 0.00x.
References ParseReferences(int argc, char** argv, int first) {
    References references;
    for (int i = first; i < argc; ++i) {
        const std::string text = argv[i];
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) references.emplace_back(text.substr(0, equals), std::atof(&text[equals + 1]));
    }
    return references;
}

}  // namespace

int main(int argc, char** argv) {
    // At least a folder, a mode and a count are needed; fewer exits with 2 after the usage line.
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: userwash.exe FOLDER make NAME FILES | wash|shred|testrun|preview FILES [REF=S...]\n");
        return 2;
    }
    std::string folder = argv[1];
    // A trailing backslash is added so every path built below can append names directly.
    if (folder.back() != '\\') folder += '\\';
    const std::string which = argv[2];
    CreateDirectoryA(folder.c_str(), nullptr);
    // make needs both NAME and FILES; it returns 0 when every file was written.
    if (which == "make")
        return argc > 4 && MakeTree(folder + argv[3] + "\\", static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)))
                   ? 0
                   : 1;

    // A count that is not a number becomes 0.
    const unsigned files = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
    const References references = ParseReferences(argc, argv, 4);
    bool ok = false;
    // An unknown mode matches no branch and leaves ok false, so it reports failure and exits with
    // 1.
    if (which == "wash") ok = BenchWash(folder, files, references);
    if (which == "shred") ok = BenchShred(folder, files, references);
    if (which == "testrun") ok = BenchTestRun(folder, files);
    if (which == "preview") ok = BenchPreview(folder, files, references);
    if (!ok) std::fprintf(stderr, "a tree could not be made or washed in %s\n", folder.c_str());
    return ok ? 0 : 1;
}
