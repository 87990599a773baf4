#include "Shredder.h"

#include <windows.h>

#include "Erasix.h"
#include "FolderEntries.h"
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

std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A name that the system would resolve to another path (trailing dots or
// blanks, "...") cannot be reached by it: it could lead back to the folder
// itself or to a neighbour, so it is left alone.
bool Addressable(const std::string& path) {
    return ShreddablePath(path) == path;
}

}  // namespace

void SetShredEngine(int level, bool deletes) {
    if (level >= 0 && level <= 3) Erasix::WipeMethod = level + 1;
    Erasix::WipeIntensity = 3;
    Erasix::WipeDeletes = deletes;
}

bool ShredFolder(TShredRun& run, const std::string& folder, const std::string& mask, const std::string& exclusion,
                 bool deletes, bool recurse, bool removeFolder) {
    const std::string bare = ShreddablePath(folder);
    if (bare.empty()) return false;
    const std::string f = bare + "\\";

    // A link is removed as itself below, never walked.
    if (!Erasix::IsReparsePoint(f)) {
        // Names are taken before anything changes, so a renamed entry that stays
        // (a folder that cannot be removed) is not met a second time.
        if (recurse) {
            std::vector<std::string> subfolders;
            Erasix::ForEachEntry(f, "*.*", [&](const WIN32_FIND_DATAA& entry) {
                if (Erasix::IsFolderEntry(entry) && Addressable(f + entry.cFileName))
                    subfolders.emplace_back(entry.cFileName);
                return true;
            });
            for (const auto& name : subfolders) {
                if (!run.GoOn) break;
                ShredFolder(run, f + name + "\\", mask, exclusion, deletes, recurse, removeFolder);
            }
        }

        Erasix::WipeDeletes = deletes;
        std::vector<std::pair<std::string, std::uint64_t>> files;
        Erasix::ForEachEntry(f, mask, [&](const WIN32_FIND_DATAA& entry) {
            const std::string name = entry.cFileName;
            const bool excluded = !exclusion.empty() && name.find(exclusion) != std::string::npos;
            if (!Erasix::IsFolderEntry(entry) && !excluded && Addressable(f + name))
                files.emplace_back(name, Erasix::EntrySize(entry));
            return true;
        });
        for (const auto& [name, size] : files) {
            if (!run.GoOn) break;
            if (!Approve(run, f + name)) continue;
            if (Erasix::WipeFile(f + name)) {
                ++run.Count;
                run.Bytes += size;
            }
        }
    }

    if (!run.GoOn || !removeFolder) return true;
    if (!Approve(run, f)) return false;
    if (!Erasix::WipeFolder(f)) return false;
    ++run.Count;
    return true;
}

bool ShredList(TShredRun& run, const std::string& prefix, const std::vector<std::string>& list, bool deletes) {
    for (const auto& entry : list) {
        if (!run.GoOn) break;
        // Never the current folder, a drive root or a share root.
        const std::string p = ShreddablePath(prefix + entry);
        if (p.empty()) continue;
        if (Erasix::FolderExists(p)) {
            ShredFolder(run, p + "\\", "*.*", "", deletes, true, deletes);
        } else if (Erasix::FileExists(p)) {
            const std::uint64_t size = FileSize(p);
            if (!Approve(run, p)) continue;
            if (Erasix::WipeFile(p)) {
                ++run.Count;
                run.Bytes += size;
            }
        }
    }
    return run.GoOn;
}

void ShredPath(const std::string& path, int level, bool deletes, const TConfirmFn& confirm) {
    SetShredEngine(level, deletes);
    TShredRun run;
    run.GoOn = true;
    run.ConfirmEach = true;
    run.Confirm = confirm;
    ShredList(run, "", {path}, deletes);
}

std::string TaskLogLine(const std::string& line) {
    // Files and folders alike: a folder that is still there was not blurred.
    const bool stillThere =
        !line.empty() && GetFileAttributesA(WithoutTrailingBackslashes(line).c_str()) != INVALID_FILE_ATTRIBUTES;
    return stillThere ? "Unable to blur " + line : line + " blurred";
}

bool ShredTaskFile(const std::string& taskFile, const std::string& logPath, int level, bool deletes) {
    SetShredEngine(level, deletes);
    if (!Erasix::FileExists(taskFile)) return false;
    const auto lines = LoadTaskFile(taskFile);
    if (!lines) return false;

    TShredRun run;
    run.GoOn = true;
    run.ConfirmEach = false;
    ShredList(run, "", *lines, deletes);

    std::vector<std::string> log;
    log.reserve(lines->size());
    for (const auto& line : *lines)
        log.push_back(TaskLogLine(line));
    DeleteFileA(taskFile.c_str());
    return WriteTextLines(logPath, log);
}

}  // namespace Shredder
