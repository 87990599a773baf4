#include "FolderWalk.h"

#include "Erasix.h"
#include "FolderEntries.h"
#include "LongPath.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

// Inside the walk every path is a "\\?\" wide path, so each entry is acted on
// by its exact name; what is shown, asked and logged is its code-page text.
using Erasix::ShownPath;
using Erasix::TEntry;

std::wstring WithoutTrailingBackslash(const std::wstring& folder) {
    return folder.size() > 1 && folder.back() == L'\\' ? folder.substr(0, folder.size() - 1) : folder;
}

std::wstring WithTrailingBackslash(std::wstring folder) {
    if (folder.back() != L'\\') folder += L'\\';
    return folder;
}

// One listing per folder and level, taken whole before anything in it changes
// and through a handle on the folder itself; in a test run without what the
// run already counted as removed.
std::vector<TEntry> ListEntries(const WashContext& ctx, const WashTally& tally, const std::wstring& folder,
                                const std::wstring& mask) {
    auto listed = Erasix::ListFolder(folder, mask);
    if (!listed) return {};
    if (!ctx.State.TestRun) return std::move(*listed);
    const TestRunGone::InFolder gone = tally.GoneInTestRun.In(ShownPath(folder));
    std::vector<TEntry> entries;
    for (auto& entry : *listed)
        if (!gone.Contains(Erasix::Narrow(entry.Name), Erasix::IsFolderEntry(entry)))
            entries.push_back(std::move(entry));
    return entries;
}

bool Excluded(const std::string& lowerExclusions, const std::wstring& name) {
    return !lowerExclusions.empty() && lowerExclusions.find(AnsiLower(Erasix::Narrow(name))) != std::string::npos;
}

const char* Verb(bool deleteFiles) {
    return deleteFiles ? "Delete " : "Clear ";
}

// True when the file was counted.
bool WashOneFile(const WashContext& ctx, const std::wstring& path, std::uint64_t size, bool deleteFiles,
                 WashTally& tally) {
    const std::string shown = ShownPath(path);
    if (!AskToGoOn(ctx, tally, Verb(deleteFiles) + shown + " ?")) return false;
    const bool testRun = ctx.State.TestRun;
    ReportWashAction(ctx, waBlur, testRun ? shown + " " + SizeToText(ClampToUInt32(size)) : shown);
    const bool showCursor = tally.Row == kNoRow;
    if (showCursor) ctx.Host.SetBusyCursor(true);
    const bool counted = testRun || Erasix::WipeFile(path, WipeSettings(ctx, deleteFiles));
    if (counted) CountItem(ctx, tally, size);
    if (showCursor) ctx.Host.SetBusyCursor(false);
    return counted;
}

// The files among the entries of `folder` that the walk's mask listed. A test
// run keeps the walk (not every file) as what it counted: all but `kept`.
void WashFiles(const WashContext& ctx, const std::wstring& folder, const std::vector<TEntry>& entries,
               const FolderWalk& walk, const std::string& lowerExclusions, WashTally& tally) {
    std::vector<std::string> kept;
    bool anyCounted = false;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const TEntry& entry = entries[at];
        if (!ctx.State.WashContinue) {
            // Stopped: what it did not reach was not counted.
            for (; at < entries.size(); ++at)
                kept.push_back(Erasix::Narrow(entries[at].Name));
            break;
        }
        if (Erasix::IsFolderEntry(entry) || Excluded(lowerExclusions, entry.Name)) continue;
        if (WashOneFile(ctx, folder + entry.Name, entry.Size, walk.DeleteFiles, tally))
            anyCounted = true;
        else
            kept.push_back(Erasix::Narrow(entry.Name));
    }
    if (ctx.State.TestRun && anyCounted)
        tally.GoneInTestRun.AddFiles(ShownPath(folder), folder, walk.Mask, lowerExclusions, kept);
}

// Removes an emptied folder, or a folder link as itself (never looking inside);
// counted without bytes. Declining the question is no failure.
bool RemoveFolder(const WashContext& ctx, const std::wstring& folder, bool isLink, bool deletes, WashTally& tally) {
    // As the engine would: a folder that still holds something stays, so it is
    // neither asked about nor listed (in a test run, without what the run
    // already counted as removed).
    if (!isLink && !ListEntries(ctx, tally, folder, L"*").empty()) return false;
    const std::string shown = ShownPath(folder);
    if (!AskToGoOn(ctx, tally, "Delete " + shown + " ?")) return true;
    if (ctx.State.TestRun) {
        ReportWashAction(ctx, waBlur, shown + " " + SizeToText(0) + " (folder)");
    } else {
        ReportWashAction(ctx, waBlur, shown);
        if (!Erasix::WipeFolder(folder, WipeSettings(ctx, deletes))) return false;
    }
    CountItem(ctx, tally, 0);
    MarkFolderGone(ctx, tally, ShownPath(WithoutTrailingBackslash(folder)));
    return true;
}

bool WashFolderAt(const WashContext& ctx, const std::wstring& folder, const FolderWalk& walk, WashTally& tally);

// The subfolders among the entries of `folder`, each washed with `inner`.
void WashSubfolders(const WashContext& ctx, const std::wstring& folder, const std::vector<TEntry>& entries,
                    const std::string& lowerExclusions, const FolderWalk& inner, WashTally& tally) {
    for (const auto& entry : entries) {
        if (!ctx.State.WashContinue) return;
        if (!Erasix::IsFolderEntry(entry) || Excluded(lowerExclusions, entry.Name)) continue;
        const std::wstring path = folder + entry.Name + L"\\";
        if (Erasix::IsLinkEntry(entry)) {
            // Never entered. It goes, as itself, only where everything in it would go.
            if (inner.DeleteFolder && (inner.Mask == "*.*" || inner.Mask == "*"))
                RemoveFolder(ctx, path, true, inner.DeleteFiles, tally);
            continue;
        }
        WashFolderAt(ctx, path, inner, tally);
    }
}

// Opened without following a link, so a link's own size is taken, not its target's.
std::uint64_t FileSizeOf(const std::wstring& path) {
    if (!Erasix::FileExists(path)) return 0;
    Erasix::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool IsDotName(const std::string& name) {
    return name == "." || name == "..";
}

bool WashFolderAt(const WashContext& ctx, const std::wstring& folder, const FolderWalk& walk, WashTally& tally) {
    const std::string lowerExclusions = AnsiLower(walk.Exclusions);
    const std::wstring mask = Erasix::Widen(walk.Mask);
    {
        // Entered only as itself, and held so while its entries go: the folder
        // cannot be renamed or replaced by a link under the walk meanwhile.
        const Erasix::UniqueHandle held = Erasix::HoldFolder(folder);
        if (held) {
            // With the mask "*.*" the listing for the subfolders lists the files
            // too: one serves both, as the subfolders' walks leave these files alone.
            const bool oneListing = walk.Recurse && walk.Mask == "*.*";
            std::vector<TEntry> all;
            if (walk.Recurse) {
                // Subfolders reached by recursion are removed (when empty) exactly when files are deleted.
                const FolderWalk sameMask{.Mask = walk.Mask,
                                          .Exclusions = walk.Exclusions,
                                          .Recurse = true,
                                          .DeleteFiles = walk.DeleteFiles,
                                          .DeleteFolder = walk.DeleteFiles};
                if (ctx.State.WashContinue) {
                    all = ListEntries(ctx, tally, folder, L"*");
                    WashSubfolders(ctx, folder, all, lowerExclusions, sameMask, tally);
                }
                if (!walk.Mask.empty() && walk.Mask != "*.*") {
                    const FolderWalk whole{
                        .Recurse = true, .DeleteFiles = walk.DeleteFiles, .DeleteFolder = walk.DeleteFiles};
                    WashSubfolders(ctx, folder, ListEntries(ctx, tally, folder, mask), lowerExclusions, whole, tally);
                }
            }
            if (ctx.State.WashContinue) {
                const std::vector<TEntry> files = oneListing ? std::move(all) : ListEntries(ctx, tally, folder, mask);
                WashFiles(ctx, folder, files, walk, lowerExclusions, tally);
            }
        }
    }

    if (!ctx.State.WashContinue || !walk.DeleteFolder) return true;
    if (!Erasix::FolderExists(folder)) return false;
    return RemoveFolder(ctx, folder, Erasix::IsReparsePoint(folder), walk.DeleteFiles, tally);
}

}  // namespace

bool WashFolder(const WashContext& ctx, const std::string& folderPath, const FolderWalk& walk, WashTally& tally) {
    // A mask names entries of this folder only, never a path elsewhere.
    if (!IsFullPath(folderPath) || walk.Mask.find_first_of("\\/") != std::string::npos) return false;
    const std::wstring folder = Erasix::LongPath(folderPath);
    if (folder.empty()) return false;
    return WashFolderAt(ctx, WithTrailingBackslash(folder), walk, tally);
}

bool WashFileList(const WashContext& ctx, const std::string& folder, const std::vector<std::string>& names,
                  bool deleteFiles, WashTally& tally) {
    bool result = false;
    for (const auto& name : names) {
        if (!ctx.State.WashContinue) break;
        const std::string shown = folder + name;
        if (name.empty() || IsDotName(name) || !IsFullPath(shown) || IsGone(ctx, tally, shown)) continue;
        const std::wstring path = Erasix::LongPath(shown);
        if (path.empty()) continue;

        const DWORD attrs = GetFileAttributesW(path.c_str());
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
            if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) {
                // A folder link is never entered; removed as itself at most.
                result = deleteFiles ? RemoveFolder(ctx, path + L"\\", true, true, tally) : true;
            } else {
                result =
                    WashFolderAt(ctx, path + L"\\",
                                 {.Recurse = true, .DeleteFiles = deleteFiles, .DeleteFolder = deleteFiles}, tally);
            }
            continue;
        }
        if (WashOneFile(ctx, path, FileSizeOf(path), deleteFiles, tally)) MarkGone(ctx, tally, shown);
    }
    return result;
}

}  // namespace Purlex
