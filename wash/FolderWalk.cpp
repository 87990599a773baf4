#include "FolderWalk.h"

#include "Erasix.h"
#include "FolderEntries.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

std::string WithoutTrailingBackslash(const std::string& folder) {
    return folder.size() > 1 && folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder;
}

// One listing per folder and level, taken whole before anything in it changes;
// in a test run without what the run already counted as removed.
std::vector<WIN32_FIND_DATAA> ListEntries(const WashContext& ctx, const WashTally& tally, const std::string& folder,
                                          const std::string& mask) {
    std::vector<WIN32_FIND_DATAA> entries;
    Erasix::ForEachEntry(folder, mask, [&](const WIN32_FIND_DATAA& entry) {
        if (!IsGone(ctx, tally, folder + entry.cFileName)) entries.push_back(entry);
        return true;
    });
    return entries;
}

bool Excluded(const std::string& lowerExclusions, const char* name) {
    return !lowerExclusions.empty() && lowerExclusions.find(AnsiLower(name)) != std::string::npos;
}

const char* Verb(bool deleteFiles) {
    return deleteFiles ? "Delete " : "Clear ";
}

std::string WithTrailingBackslash(std::string folder) {
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

void WashOneFile(const WashContext& ctx, const std::string& path, std::uint64_t size, const char* verb,
                 WashTally& tally) {
    if (!AskToGoOn(ctx, tally, verb + path + " ?")) return;
    const bool testRun = ctx.State.TestRun;
    ReportWashAction(ctx, waBlur, testRun ? path + " " + SizeToText(ClampToUInt32(size)) : path);
    const bool showCursor = tally.Row == kNoRow;
    if (showCursor) ctx.Host.SetBusyCursor(true);
    if (testRun || Erasix::WipeFile(path)) {
        CountItem(ctx, tally, size);
        MarkGone(ctx, tally, path);
    }
    if (showCursor) ctx.Host.SetBusyCursor(false);
}

// Removes an emptied folder, or a folder link as itself (never looking inside);
// counted without bytes. Declining the question is no failure.
bool RemoveFolder(const WashContext& ctx, const std::string& folder, bool isLink, WashTally& tally) {
    if (!AskToGoOn(ctx, tally, "Delete " + folder + " ?")) return true;
    if (ctx.State.TestRun) {
        ReportWashAction(ctx, waBlur, folder + " " + SizeToText(0) + " (folder)");
        // As the engine would: a folder that still holds something stays.
        if (!isLink && !ListEntries(ctx, tally, folder, "*.*").empty()) return false;
    } else {
        ReportWashAction(ctx, waBlur, folder);
        if (!Erasix::WipeFolder(folder)) return false;
    }
    CountItem(ctx, tally, 0);
    MarkGone(ctx, tally, WithoutTrailingBackslash(folder));
    return true;
}

// The subfolders of `folder` that the mask lists, each washed with `inner`.
void WashSubfolders(const WashContext& ctx, const std::string& folder, const std::string& mask,
                    const std::string& lowerExclusions, const FolderWalk& inner, WashTally& tally) {
    for (const auto& entry : ListEntries(ctx, tally, folder, mask)) {
        if (!ctx.State.WashContinue) return;
        if (!Erasix::IsFolderEntry(entry) || Excluded(lowerExclusions, entry.cFileName)) continue;
        const std::string path = folder + entry.cFileName + "\\";
        if (Erasix::IsLinkEntry(entry)) {
            // Never entered. It goes, as itself, only where everything in it would go.
            if (inner.DeleteFolder && (inner.Mask == "*.*" || inner.Mask == "*")) RemoveFolder(ctx, path, true, tally);
            continue;
        }
        WashFolder(ctx, path, inner, tally);
    }
}

// Opened without following a link, so a link's own size is taken, not its target's.
std::uint64_t FileSizeOf(const std::string& path) {
    if (!Erasix::FileExists(path)) return 0;
    Erasix::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool IsDotName(const std::string& name) {
    return name == "." || name == "..";
}

}  // namespace

bool WashFolder(const WashContext& ctx, const std::string& folderPath, const FolderWalk& walk, WashTally& tally) {
    // A mask names entries of this folder only, never a path elsewhere.
    if (!IsFullPath(folderPath) || walk.Mask.find_first_of("\\/") != std::string::npos) return false;
    const std::string folder = WithTrailingBackslash(folderPath);
    const std::string lowerExclusions = AnsiLower(walk.Exclusions);
    Erasix::WipeDeletes = walk.DeleteFiles;

    if (walk.Recurse) {
        // Subfolders reached by recursion are removed (when empty) exactly when files are deleted.
        const FolderWalk sameMask{.Mask = walk.Mask,
                                  .Exclusions = walk.Exclusions,
                                  .Recurse = true,
                                  .DeleteFiles = walk.DeleteFiles,
                                  .DeleteFolder = walk.DeleteFiles};
        if (ctx.State.WashContinue) WashSubfolders(ctx, folder, "*.*", lowerExclusions, sameMask, tally);
        if (!walk.Mask.empty() && walk.Mask != "*.*") {
            const FolderWalk whole{.Recurse = true, .DeleteFiles = walk.DeleteFiles, .DeleteFolder = walk.DeleteFiles};
            WashSubfolders(ctx, folder, walk.Mask, lowerExclusions, whole, tally);
        }
        Erasix::WipeDeletes = walk.DeleteFiles;
    }

    const char* verb = Verb(walk.DeleteFiles);
    if (ctx.State.WashContinue) {
        for (const auto& entry : ListEntries(ctx, tally, folder, walk.Mask)) {
            if (!ctx.State.WashContinue) break;
            if (Erasix::IsFolderEntry(entry) || Excluded(lowerExclusions, entry.cFileName)) continue;
            WashOneFile(ctx, folder + entry.cFileName, Erasix::EntrySize(entry), verb, tally);
        }
    }

    if (!ctx.State.WashContinue || !walk.DeleteFolder) return true;
    if (!Erasix::FolderExists(folder)) return false;
    return RemoveFolder(ctx, folder, Erasix::IsReparsePoint(folder), tally);
}

bool WashFileList(const WashContext& ctx, const std::string& folder, const std::vector<std::string>& names,
                  bool deleteFiles, WashTally& tally) {
    const char* verb = Verb(deleteFiles);
    Erasix::WipeDeletes = deleteFiles;
    bool result = false;
    for (const auto& name : names) {
        if (!ctx.State.WashContinue) break;
        const std::string path = folder + name;
        if (name.empty() || IsDotName(name) || !IsFullPath(path) || IsGone(ctx, tally, path)) continue;

        const DWORD attrs = GetFileAttributesA(path.c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
            if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A folder link is never entered; removed as itself at most.
                result = deleteFiles ? RemoveFolder(ctx, path + "\\", true, tally) : true;
            } else {
                result = WashFolder(ctx, path + "\\",
                                    {.Recurse = true, .DeleteFiles = deleteFiles, .DeleteFolder = deleteFiles}, tally);
            }
            Erasix::WipeDeletes = deleteFiles;
            continue;
        }
        WashOneFile(ctx, path, FileSizeOf(path), verb, tally);
    }
    return result;
}

}  // namespace Purlex
