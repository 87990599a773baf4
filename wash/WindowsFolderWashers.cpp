/*
 * Registers the washers of the Windows folder objects. Four objects share TreeWasher, a single
 * recursive walk of one subfolder of the Windows directory. The log files washer runs a series of
 * masked walks, and the tmp files washer lists the top-level *.tmp files first, then wipes,
 * reports and counts each one itself.
 */
#include "WindowsFolderWashers.h"

#include <vector>

#include "Erasix.h"
#include "FolderEntries.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

// The named folder stays; emptied subfolders go, files are wiped and deleted.
constexpr FolderWalk kWholeTree{.Recurse = true};

std::string WindowsFolder() {
    return GetShellFolder(ftWindows32);
}

// One walk of a whole folder below the Windows directory.
Washer TreeWasher(std::string logName, std::string subfolder) {
    // The lambda keeps its own copies of both strings, so the washer stays usable after TreeWasher
    // returns.
    return [logName = std::move(logName), subfolder = std::move(subfolder)](const WasherCall& call) {
        WasherFrame frame(call, logName);
        frame.Folder(WindowsFolder() + subfolder, kWholeTree);
        return true;
    };
}

bool WashWindowsLogFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Log Files");
    const std::string windows = WindowsFolder();
    // The first three walks stay in the Windows folder itself, each with its own mask and, where
    // given, CRLF-ended exclusions. The last walk covers the whole wbem logs tree below System32.
    const std::pair<std::string, FolderWalk> walks[] = {
        {windows, {.Mask = "*.log", .Exclusions = "sti_trace.log\r\n"}},
        {windows, {.Mask = "*log*.txt", .Exclusions = "schedlog.txt\r\n"}},
        {windows, {.Mask = "*log*.bak"}},
        {GetShellFolder(ftSystem32) + "wbem\\logs\\", kWholeTree},
    };
    // GoOn is checked before each walk, so a stop or a cancelled prompt also skips any walks still
    // to come.
    for (const auto& [folder, walk] : walks)
        if (frame.GoOn()) frame.Folder(folder, walk);
    return true;
}

// The *.tmp files of the Windows directory itself, never its subfolders.
bool WashWindowsTmpFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Tmp Files");
    const std::string windows = WindowsFolder();
    // All matches are gathered before any file is wiped, so the folder listing is finished before
    // files begin to disappear from it.
    std::vector<WIN32_FIND_DATAA> files;
    Erasix::ForEachEntry(windows, "*.tmp", [&](const WIN32_FIND_DATAA& entry) {
        // Folder entries that match *.tmp are skipped, and nothing below them is visited.
        if (!Erasix::IsFolderEntry(entry)) files.push_back(entry);
        return true;
    });
    for (const auto& entry : files) {
        // A stop ends this object at its next file, as it does every walk.
        if (!frame.GoOn()) break;
        const std::string path = windows + entry.cFileName;
        const std::uint64_t size = Erasix::EntrySize(entry);
        // A test run appends the size to the reported text. ClampToUInt32 is needed because
        // SizeToText takes a 32-bit count.
        ReportWashAction(frame.Context(), waBlur,
                         frame.TestRun() ? path + " " + SizeToText(ClampToUInt32(size)) : path);
        // A test run wipes nothing but still counts every file. In a real run, a file whose wipe
        // fails is skipped and not counted.
        if (!frame.TestRun() && !Erasix::WipeFile(path, WipeSettings(frame.Context(), true))) continue;
        CountItem(frame.Context(), frame.Tally(), size);
    }
    return true;
}

}  // namespace

void RegisterWindowsFolderWashers(WasherTable& table) {
    table.Register(wlitWin_Application_Logs, TreeWasher(" Washing: Windows Application Logs", "AppLog\\"));
    table.Register(wlitWin_Downloaded_Installations,
                   TreeWasher(" Washing: Windows Downloaded Installations", "Downloaded Installations\\"));
    table.Register(wlitWin_Log_Files, WashWindowsLogFiles);
    table.Register(wlitWin_Temporary_Files, TreeWasher(" Washing: Windows Temporary Files", "Temp\\"));
    table.Register(wlitWin_Tmp_Files, WashWindowsTmpFiles);
    table.Register(wlitWin_XP_Prefetch_Folder, TreeWasher(" Washing: Windows XP Prefetch Folder", "Prefetch\\"));
}

}  // namespace Purlex
