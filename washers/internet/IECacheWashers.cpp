#include "IECacheWashers.h"

#include <set>

#include "Erasix.h"
#include "FolderEntries.h"
#include "KeepList.h"
#include "ShellFolders.h"
#include "TaskFile.h"
#include "TextCase.h"
#include "TextLines.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

// Files the system keeps for itself in the cache and history folders.
constexpr char kSystemFiles[] = "desktop.ini\r\nindex.dat";

// Size of an existing file (0 for a folder); false when the path is not there.
bool PathSize(const std::string& path, std::uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    size = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
               ? 0
               : (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return true;
}

}  // namespace

bool WashIECache(const WasherCall& call, TFilterOptions options, const std::vector<std::string>* keepList) {
    const bool cookies = options.Contains(COOKIE_ENTRY);
    WasherFrame frame(call, cookies ? " Washing: IE Cache/Cookies" : " Washing: IE Cache");
    const WashContext& ctx = frame.Context();
    {
        TIECache cache;
        if (!cache.Available()) return true;
        cache.SetFilterOptions(options);
        cache.SearchPattern = cookies ? spCookies : spAll;
        ForEachCacheEntry(
            cache,
            [&](const TEntryInfo& entry) {
                if (keepList && ListHasText(*keepList, entry.SourceUrlName)) return;
                if (!frame.TestRun()) {
                    ReportWashAction(ctx, waBlur, entry.LocalFileName);
                    // An entry without a file of its own names no file at all.
                    if (IsFullPath(entry.LocalFileName)) Erasix::WipeFile(entry.LocalFileName, WipeSettings(ctx, true));
                } else if (!entry.LocalFileName.empty()) {
                    ReportWashAction(ctx, waBlur, entry.LocalFileName + " " + SizeToText(entry.Size));
                }
                if (frame.TestRun() || cache.DeleteEntry(entry.SourceUrlName) == kCacheOk)
                    CountItem(ctx, frame.Tally(), entry.Size);
            },
            [&] { return frame.GoOn(); });
    }
    if (!frame.TestRun() && frame.GoOn() && !cookies)
        frame.Folder(GetShellFolder(ftCache), {.Exclusions = kSystemFiles, .Recurse = true});
    return true;
}

bool WashIEIndexDatFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: IE Index.dat Files");
    const WashContext& ctx = frame.Context();
    if (!frame.TestRun()) ReportWashAction(ctx, waNone, "Preparing wash IE Index.dat Files");

    const std::string programFolder = Shredder::ProgramFolder();
    if (programFolder.empty()) return true;
    const std::string taskFile = programFolder + Shredder::kTaskFileName;
    std::vector<std::string> lines;
    if (GetFileAttributesA(taskFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        auto loaded = Shredder::LoadTaskFile(taskFile);
        // Rewriting a task file that cannot be read would lose the paths it holds.
        if (!loaded) return true;
        lines = std::move(*loaded);
    }
    Shredder::MergeTaskPaths(lines, {});  // drops an old header line

    std::int32_t found = 0;
    std::uint32_t foundBytes = 0;
    for (const int kind : {ftCache, ftHistory, ftCookies})
        FindFilesNamed(GetShellFolder(kind), "index.dat", true, lines, found, foundBytes);
    // A test run only reports what it would queue: a task file written now
    // would have the next Windows start wipe these files for real. Nothing
    // counts as queued when the task file cannot be written.
    if (!frame.TestRun() && !Shredder::SaveTaskFile(taskFile, lines)) return true;

    std::set<std::string> sized;
    for (const auto& path : lines) {
        std::uint64_t size = 0;
        const bool exists = PathSize(path, size);
        if (!exists || !sized.insert(AnsiLower(path)).second)
            size = 0;
        else if (frame.TestRun())
            ReportWashAction(ctx, waBlur, path + " " + SizeToText(ClampToUInt32(size)));
        CountItem(ctx, frame.Tally(), size);
    }
    return true;
}

bool FindFilesNamed(const std::string& folder, const std::string& name, bool recurse, std::vector<std::string>& list,
                    std::int32_t& count, std::uint32_t& bytes) {
    if (!IsFullPath(folder)) return true;
    if (recurse)
        Erasix::ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATAA& entry) {
            if (Erasix::IsFolderEntry(entry) && !Erasix::IsLinkEntry(entry))
                FindFilesNamed(folder + entry.cFileName + "\\", name, recurse, list, count, bytes);
            return true;
        });
    Erasix::ForEachEntry(folder, name, [&](const WIN32_FIND_DATAA& entry) {
        if (Erasix::IsFolderEntry(entry) || Erasix::IsLinkEntry(entry)) return true;
        const std::string path = folder + entry.cFileName;
        if (IndexOfText(list, path) < 0) {
            list.push_back(path);
            ++count;
            bytes = ClampToUInt32(std::uint64_t{bytes} + Erasix::EntrySize(entry));
        }
        return true;
    });
    return true;
}

}  // namespace Purlex
