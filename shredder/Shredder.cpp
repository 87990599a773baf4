#include "Shredder.h"

#include <windows.h>

#include "Erasix.h"
#include "FolderEntries.h"
#include "LongPath.h"
#include "SafePath.h"
#include "TaskFile.h"
#include "TextLines.h"

namespace Shredder {

namespace {

// True when the item may be wiped. Asks while the run wants questions.
bool Approve(TShredRun& run, const std::string& path) {
    if (!run.ConfirmEach) return true;
    const TConfirmAnswer answer = run.Confirm ? run.Confirm("Delete " + path + " ?") : TConfirmAnswer::caCancel;
    switch (answer) {
        case TConfirmAnswer::caYes:
            return true;
        case TConfirmAnswer::caAll:
            run.ConfirmEach = false;
            return true;
        case TConfirmAnswer::caNo:
            return false;
        case TConfirmAnswer::caCancel:
            break;
    }
    run.GoOn = false;
    return false;
}

std::uint64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void WipeOne(TShredRun& run, const std::wstring& path, std::uint64_t size) {
    if (!Approve(run, Erasix::ShownPath(path))) return;
    if (Erasix::WipeFile(path, run.Wipe)) {
        ++run.Count;
        run.Bytes += size;
    }
}

// `folder` is a "\\?\" path with a trailing backslash; every entry is acted on
// by its exact name.
bool ShredFolderAt(TShredRun& run, const std::wstring& folder, const std::wstring& mask, const std::wstring& exclusion,
                   bool recurse, bool removeFolder) {
    {
        // Entered only as itself (a link is removed as itself below, never
        // walked), and held so while its entries go.
        const Erasix::UniqueHandle held = Erasix::HoldFolder(folder);
        if (held) {
            // Names are taken before anything changes, so a renamed entry that stays
            // (a folder that cannot be removed) is not met a second time.
            if (recurse) {
                std::vector<std::wstring> subfolders;
                for (const auto& entry : Erasix::ListFolder(folder, L"*").value_or(std::vector<Erasix::TEntry>{}))
                    if (Erasix::IsFolderEntry(entry)) subfolders.push_back(entry.Name);
                for (const auto& name : subfolders) {
                    if (!run.GoOn) break;
                    ShredFolderAt(run, folder + name + L"\\", mask, exclusion, recurse, removeFolder);
                }
            }
            for (const auto& entry : Erasix::ListFolder(folder, mask).value_or(std::vector<Erasix::TEntry>{})) {
                if (!run.GoOn) break;
                const bool excluded = !exclusion.empty() && entry.Name.find(exclusion) != std::wstring::npos;
                if (!Erasix::IsFolderEntry(entry) && !excluded) WipeOne(run, folder + entry.Name, entry.Size);
            }
        }
    }

    if (!run.GoOn || !removeFolder) return true;
    if (!Approve(run, Erasix::ShownPath(folder))) return false;
    if (!Erasix::WipeFolder(folder, run.Wipe)) return false;
    ++run.Count;
    return true;
}

}  // namespace

Erasix::TWipeSettings ShredSettings(int level, bool deletes) {
    Erasix::TWipeSettings settings;
    if (level >= 0 && level <= 3) settings.Method = level + 1;
    settings.Intensity = 3;
    settings.Deletes = deletes;
    return settings;
}

bool ShredFolder(TShredRun& run, const std::string& folder, const std::string& mask, const std::string& exclusion,
                 bool recurse, bool removeFolder) {
    const std::string bare = ShreddablePath(folder);
    if (bare.empty()) return false;
    const std::wstring f = Erasix::LongPath(bare + "\\");
    if (f.empty()) return false;
    return ShredFolderAt(run, f, Erasix::Widen(mask), Erasix::Widen(exclusion), recurse, removeFolder);
}

bool ShredList(TShredRun& run, const std::string& prefix, const std::vector<std::string>& list) {
    for (const auto& entry : list) {
        if (!run.GoOn) break;
        // Never the current folder, a drive root or a share root.
        const std::string p = ShreddablePath(prefix + entry);
        if (p.empty()) continue;
        const std::wstring path = Erasix::LongPath(p);
        if (Erasix::FolderExists(path)) {
            ShredFolderAt(run, path + L"\\", L"*", L"", true, run.Wipe.Deletes);
        } else if (Erasix::FileExists(path)) {
            WipeOne(run, path, FileSize(path));
        }
    }
    return run.GoOn;
}

void ShredPath(const std::string& path, int level, bool deletes, const TConfirmFn& confirm) {
    TShredRun run;
    run.Wipe = ShredSettings(level, deletes);
    run.GoOn = true;
    run.ConfirmEach = true;
    run.Confirm = confirm;
    ShredList(run, "", {path});
}

std::string TaskLogLine(const std::string& line) {
    // Files and folders alike: a folder that is still there was not blurred.
    // Asked by the exact, long name, so a path of any length (or one the
    // shredder refused, such as "\\?\C:\") is not taken for gone.
    const bool stillThere = !line.empty() && Erasix::PathExists(line);
    return stillThere ? "Unable to blur " + line : line + " blurred";
}

bool ShredTaskFile(const std::string& taskFile, const std::string& logPath, int level, bool deletes) {
    if (!Erasix::FileExists(taskFile)) return false;
    const auto lines = LoadTaskFile(taskFile);
    if (!lines) return false;

    TShredRun run;
    run.Wipe = ShredSettings(level, deletes);
    run.GoOn = true;
    run.ConfirmEach = false;
    ShredList(run, "", *lines);
    std::vector<std::string> log;
    log.reserve(lines->size());
    for (const auto& line : *lines)
        log.push_back(TaskLogLine(line));
    DeleteFileA(taskFile.c_str());
    return WriteTextLines(logPath, log);
}

}  // namespace Shredder
