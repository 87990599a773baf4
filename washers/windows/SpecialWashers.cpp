#include "SpecialWashers.h"

#include <shellapi.h>

#include <vector>

#include "DriveRoots.h"
#include "Drives.h"
#include "Erasix.h"
#include "FolderEntries.h"
#include "RegistryAccess.h"
#include "RegistryValues.h"
#include "ShellFolders.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

constexpr char kRecycleBinOn[] = "Recycle Bin on ";
constexpr char kMemoryManagement[] = "System\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr char kSwapFileText[] = "Windows Swap File";
constexpr char kSwapFileCleared[] = "prepared to be cleared on Windows shutdown";

bool WashClipboard(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Clipboard");
    ReportWashAction(frame.Context(), waBlur, "Clipboard");
    if (!frame.TestRun() && OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    return true;  // nothing is counted: the clipboard has no entries to show
}

// The shell's record is packed: 20 bytes in the 32-bit program.
static_assert(sizeof(void*) != 4 || sizeof(SHQUERYRBINFO) == 20);

// The shell's count of a drive's recycle bin; false when the query fails.
bool QueryRecycleBin(const std::string& root, SHQUERYRBINFO& contents) {
    contents = {};
    contents.cbSize = sizeof contents;
    return SUCCEEDED(SHQueryRecycleBinA(root.c_str(), &contents));
}

bool EmptyRecycleBin(const std::string& root) {
    return SUCCEEDED(SHEmptyRecycleBinA(nullptr, root.c_str(), SHERB_NOCONFIRMATION));
}

// The fixed drives whose bin holds something, with what it holds.
template <typename Visit>
void ForEachFullRecycleBin(const WasherFrame& frame, Visit&& visit) {
    for (const auto& root : FixedDriveRoots()) {
        if (!frame.GoOn()) return;
        SHQUERYRBINFO contents;
        if (QueryRecycleBin(root, contents) && contents.i64NumItems > 0) visit(root, contents);
    }
}

bool WashRecycleBins(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Recycle Bins");
    ForEachFullRecycleBin(frame, [&](const std::string& root, const SHQUERYRBINFO& contents) {
        ReportWashAction(frame.Context(), waClear, kRecycleBinOn + root);
        if (!frame.TestRun() && !EmptyRecycleBin(root)) return;
        CountItems(frame.Context(), frame.Tally(), static_cast<std::uint64_t>(contents.i64NumItems),
                   static_cast<std::uint64_t>(contents.i64Size));
    });
    return true;
}

// "Recycler\" on NTFS, "Recycled\" on every other file system.
std::string RecycleBinFolder(const std::string& root) {
    return root + (AsciiLower(GetDriveInfo(root).fileSystem) == "ntfs" ? "Recycler\\" : "Recycled\\");
}

bool WashRecycleBinFiles(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Recycle Bins Wash");
    // The bins' own desktop.ini files stay; the per-user folders stay too.
    const std::string keep = "desktop.ini\r\n";
    ForEachFullRecycleBin(frame, [&](const std::string& root, const SHQUERYRBINFO&) {
        if (!frame.TestRun()) ReportWashAction(frame.Context(), waDelete, kRecycleBinOn + root);
        const std::string bin = RecycleBinFolder(root);
        // A bin folder that is a link leads off the drive's bin: left to the shell.
        if (!Erasix::IsReparsePoint(bin)) {
            std::vector<std::string> users;
            Erasix::ForEachEntry(bin, "*.*", [&](const WIN32_FIND_DATAA& entry) {
                if (Erasix::IsFolderEntry(entry) && !Erasix::IsLinkEntry(entry))
                    users.push_back(bin + entry.cFileName + "\\");
                return true;
            });
            for (const auto& folder : users) {
                if (!frame.GoOn()) break;
                frame.Folder(folder, {.Exclusions = keep, .Recurse = true});
            }
            if (frame.GoOn()) frame.Folder(bin, {.Exclusions = keep});
        }
        // Removes what the walk left and resets the bin's own index.
        if (frame.GoOn() && !frame.TestRun()) EmptyRecycleBin(root);
    });
    return true;
}

bool WashSwapFile(const WasherCall& call) {
    WasherFrame frame(call, " Washing: Windows Swap File");
    const WashContext& ctx = frame.Context();
    const Erasix::RegKey key = OpenWalkKey(HKEY_LOCAL_MACHINE, kMemoryManagement);
    if (!key) return true;
    const std::string plain = std::string(kSwapFileText) + " " + kSwapFileCleared;
    if (!frame.TestRun()) ReportWashAction(ctx, waClear, plain);

    const std::string root = WindowsDriveRoot();
    const std::string path = root.empty() ? std::string() : AnsiLower(root + "pagefile.sys");
    WIN32_FILE_ATTRIBUTE_DATA file{};
    std::uint64_t size = 0;
    const bool exists =
        !path.empty() && Erasix::FileExists(path) && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file);
    if (exists) size = (std::uint64_t{file.nFileSizeHigh} << 32) | file.nFileSizeLow;
    if (frame.TestRun()) {
        ReportWashAction(ctx, waClear,
                         exists ? std::string(kSwapFileText) + " \"" + path + "\" " + kSwapFileCleared + " " +
                                      SizeToText(ClampToUInt32(size))
                                : plain);
    } else {
        // Windows clears the swap file at its next shutdown; the setting stays.
        const DWORD clear = 1;
        if (RegSetValueExA(key.get(), "ClearPageFileAtShutdown", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&clear),
                           sizeof clear) != ERROR_SUCCESS)
            return true;
    }
    CountItem(ctx, frame.Tally(), size);
    return true;
}

}  // namespace

void RegisterSpecialWashers(WasherTable& table) {
    const auto always = [] { return true; };
    table.Register(wlitWin_Clipboard, WashClipboard, always);
    table.Register(wlitWin_RecycleBins, WashRecycleBins, always);
    table.Register(wlitWin_RecycleBins_Wash, WashRecycleBinFiles, always);
    table.Register(wlitWin_Swap_File, WashSwapFile,
                   [] { return RegistryKeyExists(HKEY_LOCAL_MACHINE, kMemoryManagement); });
}

}  // namespace Purlex
