#include "WindowsFolderWashers.h"

#include <vector>

#include "Erasix.h"
#include "FolderEntries.h"
#include "ObjectPresence.h"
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

// An object that is one walk of a whole folder below the Windows directory,
// present when the folder is.
void RegisterTree(WasherTable& table, TWashListItemType type, std::string logName, const std::string& subfolder) {
    table.Register(
        type,
        [logName = std::move(logName), subfolder](const WasherCall& call) {
            WasherFrame frame(call, logName);
            frame.Folder(WindowsFolder() + subfolder, kWholeTree);
            return true;
        },
        [subfolder] { return ShellSubfolderExists(ftWindows32, subfolder); });
}

bool WashWindowsLogFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Log Files");
    const std::string windows = WindowsFolder();
    const std::pair<std::string, FolderWalk> walks[] = {
        {windows, {.Mask = "*.log", .Exclusions = "sti_trace.log\r\n"}},
        {windows, {.Mask = "*log*.txt", .Exclusions = "schedlog.txt\r\n"}},
        {windows, {.Mask = "*log*.bak"}},
        {GetShellFolder(ftSystem32) + "wbem\\logs\\", kWholeTree},
    };
    for (const auto& [folder, walk] : walks)
        if (frame.GoOn()) frame.Folder(folder, walk);
    return true;
}

// The *.tmp files of the Windows directory itself, never its subfolders.
bool WashWindowsTmpFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Tmp Files");
    const std::string windows = WindowsFolder();
    std::vector<WIN32_FIND_DATAA> files;
    Erasix::ForEachEntry(windows, "*.tmp", [&](const WIN32_FIND_DATAA& entry) {
        if (!Erasix::IsFolderEntry(entry)) files.push_back(entry);
        return true;
    });
    for (const auto& entry : files) {
        // A stop ends this object at its next file, as it does every walk.
        if (!frame.GoOn()) break;
        const std::string path = windows + entry.cFileName;
        const std::uint64_t size = Erasix::EntrySize(entry);
        ReportWashAction(frame.Context(), waBlur,
                         frame.TestRun() ? path + " " + SizeToText(ClampToUInt32(size)) : path);
        if (!frame.TestRun() && !Erasix::WipeFile(path, WipeSettings(frame.Context(), true))) continue;
        CountItem(frame.Context(), frame.Tally(), size);
    }
    return true;
}

}  // namespace

void RegisterWindowsFolderWashers(WasherTable& table) {
    RegisterTree(table, wlitWin_Application_Logs, " Washing: Windows Application Logs", "AppLog\\");
    RegisterTree(table, wlitWin_Downloaded_Installations, " Washing: Windows Downloaded Installations",
                 "Downloaded Installations\\");
    RegisterTree(table, wlitWin_Temporary_Files, " Washing: Windows Temporary Files", "Temp\\");
    RegisterTree(table, wlitWin_XP_Prefetch_Folder, " Washing: Windows XP Prefetch Folder", "Prefetch\\");
    // Log files are looked for in several folders, none of which must exist.
    table.Register(wlitWin_Log_Files, WashWindowsLogFiles, [] { return true; });
    table.Register(wlitWin_Tmp_Files, WashWindowsTmpFiles, [] { return ShellSubfolderExists(ftWindows32, ""); });
}

}  // namespace Purlex
