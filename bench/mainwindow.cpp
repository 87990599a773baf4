// Main window benchmark, run under Wine in the bench sandbox:
//  - purlex.exe from process start to its main window shown, the intro's fixed
//    two seconds taken out, and its working set then; beside it, as the
//    reference, the same program started for its command-line usage text;
//  - the settings load and save, and the wash status view's rebuild, with
//    1,000 user objects (all ticked) beside the 82 built-in ones.
//   mainwindow.exe BIN_FOLDER [STARTS]   (default 5)
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Catalogue.h"
#include "Options.h"
#include "SkinForm.h"
#include "Settings.h"
#include "WashPage.h"

namespace {

using Clock = std::chrono::steady_clock;
// Subtracted from the measured start, since the program holds its intro for this long whatever its
// setup costs.
constexpr double kIntroMs = 2000;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process id and class are the search's input; Found is its result, null until a window
// matches.
struct TWindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    HWND Found = nullptr;
};

// Stops the enumeration at the first visible top-level window of the searched class owned by the
// process. A class name longer than the buffer is cut, so it never matches.
BOOL CALLBACK FindShownMain(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TWindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (process == search->ProcessId && lstrcmpA(name, search->ClassName) == 0 && IsWindowVisible(window)) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

PROCESS_INFORMATION Start(const std::string& folder, const char* program, const char* arguments) {
    // The folder ends in a backslash, so quoting folder plus program gives one path, and the same
    // folder is the working directory. CreateProcessA needs the writable buffer line.data(), and a
    // failed start ends the whole bench.
    std::string line = "\"" + folder + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info)) {
        std::fprintf(stderr, "cannot start %s\n", line.c_str());
        std::exit(1);
    }
    return info;
}

// Milliseconds to the program's shown window of that class, and the working set then in MiB.
void TimeWindowStart(const std::string& folder, const char* program, const char* className, double& ms, double& mib) {
    const auto start = Clock::now();
    PROCESS_INFORMATION info = Start(folder, program, "");
    TWindowSearch search{info.dwProcessId, className};
    // Polls every 2 ms for up to a minute; the working set is read the moment the window is found.
    while (!search.Found && Since(start) < 60000) {
        EnumWindows(FindShownMain, reinterpret_cast<LPARAM>(&search));
        if (!search.Found) Sleep(2);
    }
    ms = Since(start);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory);
    mib = memory.WorkingSetSize / (1024.0 * 1024.0);
    // Ending the process and waiting for it matters: a still-open window of the class would make
    // the next start post to it and exit instead of showing its own.
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

double TimeUsageStart(const std::string& folder) {
    const auto start = Clock::now();
    PROCESS_INFORMATION info = Start(folder, "purlex.exe", "/?");
    // Timed to the process's exit, with no window to wait for.
    WaitForSingleObject(info.hProcess, INFINITE);
    const double ms = Since(start);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return ms;
}

// Where this bench program and its bare window program are.
std::string BenchFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    // For C:\b\mainwindow.exe this keeps C:\b\, backslash included.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string TempFolder(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + name + "\\";
    // An existing folder is reused, since the result of CreateDirectoryA is not checked.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mainwindow BIN_FOLDER [STARTS]\n");
        return 2;
    }
    std::string bin = argv[1];
    if (bin.back() != '\\') bin += '\\';
    // A count of 0 skips the loop, and the printed figures then come from the 1e9 starting values.
    const int starts = argc > 2 ? std::atoi(argv[2]) : 5;

    // A fresh program folder: no settings yet, as after an installation.
    const std::string program = TempFolder("purlex bench program");
    for (const char* file : {"purlex.exe", "Purlex.lng"})
        CopyFileA((bin + file).c_str(), (program + file).c_str(), FALSE);
    const std::string benchFolder = BenchFolder();
    double best = 1e9, bestUsage = 1e9, bestBare = 1e9, workingSet = 0, bareSet = 0;
    for (int i = 0; i < starts; ++i) {
        double ms = 0, mib = 0;
        TimeWindowStart(program, "purlex.exe", "Purlex", ms, mib);
        // The working set kept is that of the fastest start, not the smallest one.
        if (ms < best) best = ms, workingSet = mib;
        bestUsage = std::min(bestUsage, TimeUsageStart(program));
        // The bare reference is timed in the same round as the program, and each side keeps its
        // best over all rounds.
        TimeWindowStart(benchFolder, "barewindow.exe", "PurlexBenchBare", ms, mib);
        if (ms < bestBare) bestBare = ms, bareSet = mib;
    }
    std::printf("start to main window shown, intro's %.0f ms left out: %.0f ms (goal under 500 ms)\n", kIntroMs,
                best - kIntroMs);
    std::printf(
        "references: the same program started for its usage text %.0f ms; a bare window program to its "
        "window %.0f ms\n",
        bestUsage, bestBare);
    std::printf(
        "working set with the main window shown: %.1f MiB (goal under 30 MiB; the bare window program: "
        "%.1f MiB)\n",
        workingSet, bareSet);

    // 1,000 user objects, all ticked.
    const std::string folder = TempFolder("purlex bench settings");
    {
        // The file lives in its own block, so it is saved and destroyed before LoadSettings reads
        // the folder.
        Purlex::TSettingsFile file(Purlex::SettingsFilePath(folder));
        file.WriteInteger(Purlex::kObjectsSection, "Count", 1000);
        for (int n = 1; n <= 1000; ++n) {
            const std::string section = Purlex::UserObjectSection(n);
            file.WriteString(section, "DisplayName", "User object " + std::to_string(n));
            file.WriteBool(section, "Selected", true);
            file.WriteString(section, "Folder", "C:\\Data\\Folder " + std::to_string(n));
            file.WriteString(section, "FileList", "Logs^*.log|");
        }
        file.Save();
    }
    Purlex::TSettingsState state;
    auto start = Clock::now();
    Purlex::LoadSettings(folder, state);
    const double load = Since(start);
    // Copies are taken before the save, so the rebuilds below use the loaded lists whatever
    // SaveSettings does to state.
    const Purlex::TWashItems items = state.WashItems;
    const Purlex::TStatusTexts texts = state.StatusTexts;
    // Marks the user objects changed so the timed save includes rewriting them.
    state.UserObjectsChanged = true;
    start = Clock::now();
    Purlex::SaveSettings(folder, state);
    const double save = Since(start);

    Purlex::TSkinForm form;
    form.CreateForm("PurlexMainBench", "Purlex", 640, 445);
    Purlex::TWashPage page;
    // The page sits in the rectangle 146,96 to 626,431 of a bare 640 x 445 form, without the rest
    // of the program's window.
    page.Create(form.Handle(), {146, 96, 626, 431}, Purlex::LoadLargeButtonSkin(form.Handle()));
    page.Page().Show(true);
    form.ShowInFront();
    constexpr int kRefreshes = 20;
    // Averaged over 20 full rebuilds of the list.
    start = Clock::now();
    for (int i = 0; i < kRefreshes; ++i)
        page.RefreshWashList(items, texts, 32);
    const double refresh = Since(start) / kRefreshes;
    // items.size() counts every loaded wash item, built-in and user ones together.
    std::printf("%zu objects (1,000 user objects), each figure's goal well under 100 ms:\n", items.size());
    std::printf(
        "  settings load %.1f ms, save (user objects rewritten) %.1f ms, status view rebuild %.1f ms (%d rows)\n", load,
        save, refresh, page.RowCount());
    return 0;
}
