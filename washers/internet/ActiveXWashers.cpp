#include "ActiveXWashers.h"

#include <algorithm>

#include "ActiveXPrograms.h"
#include "ActiveXUnits.h"
#include "Erasix.h"
#include "FolderEntries.h"
#include "ObjectPresence.h"
#include "Processes.h"
#include "RegistryAccess.h"
#include "ShellFolders.h"
#include "TextCase.h"
#include "TextLines.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

constexpr char kLogName[] = " Washing: IE Downloaded Program Files";
constexpr char kAcceptedNote[] = "File is on Accepted Active X Component List ";

std::vector<WIN32_FIND_DATAA> Entries(const std::string& folder, const std::string& mask) {
    std::vector<WIN32_FIND_DATAA> entries;
    Erasix::ForEachEntry(folder, mask, [&](const WIN32_FIND_DATAA& entry) {
        entries.push_back(entry);
        return true;
    });
    return entries;
}

// The entry of one existing file (not a folder), as a folder listing gives it.
bool FileEntry(const std::string& path, WIN32_FIND_DATAA& entry) {
    if (!Erasix::FileExists(path)) return false;
    Erasix::FindHandle find(FindFirstFileA(path.c_str(), &entry));
    return find.valid() && !Erasix::IsFolderEntry(entry);
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('\\') + 1);
}

std::string LowerExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : AsciiLower(name.substr(dot));
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

bool HasDefaultUninstall(const std::string& infPath) {
    const auto sections = TSettingsFile(infPath).SectionNames();
    return std::any_of(sections.begin(), sections.end(),
                       [](const std::string& section) { return Shredder::SameText(section, "DefaultUninstall"); });
}

// "ModuleUsage\" + the server path as read; nothing when that would name the
// ModuleUsage key itself or a key beside it.
std::string ModuleUsageKey(const std::string& server) {
    if (server.empty() || server.front() == '\\') return {};
    return std::string(kModuleUsageKey) + "\\" + server;
}

// A cache folder that may be walked: never the Windows folders or a link.
bool WalkableCacheFolder(const std::string& folder) {
    return IsSafeFolder(folder) && IsFullPath(folder) && !Erasix::IsReparsePoint(folder);
}

class ActiveXWash {
public:
    ActiveXWash(WasherFrame& frame, const std::vector<std::string>& keepList)
        : frame_(frame), keepText_(AnsiLower(JoinedLines(keepList))) {}

    // The INF files of the cache folders: each runs its uninstall section and goes.
    void WashInfFiles() {
        for (const auto& folder : caches_) {
            if (!WalkableCacheFolder(folder)) continue;
            for (const auto& entry : Entries(folder, "*.inf"))
                if (!Erasix::IsFolderEntry(entry) && NotAccepted(folder + entry.cFileName))
                    WashActiveXCacheEntry(folder, entry);
        }
    }

    void WashRegisteredComponents() {
        for (const auto& unit : units_)
            if (unit.Osd.empty() && !unit.Inf.empty() && unit.HasServer) WashComponent(unit);
    }

    void WashCacheFolders() {
        for (const auto& folder : caches_) {
            if (!WalkableCacheFolder(folder)) continue;
            for (const auto& entry : Entries(folder, "*.*")) {
                // A stop ends the walk at its next entry, as it does every walk.
                if (!frame_.GoOn()) return;
                const std::string path = folder + entry.cFileName;
                if (NotAccepted(path))
                    WashActiveXCacheEntry(folder, entry);
                else
                    frame_.LogNote(kAcceptedNote + path);
            }
        }
    }

private:
    bool TestRun() const { return frame_.TestRun(); }
    const WashContext& Ctx() const { return frame_.Context(); }

    bool NotAccepted(const std::string& path) const { return keepText_.find(AnsiLower(path)) == std::string::npos; }

    bool InCacheFolders(const std::string& folder) const {
        return !folder.empty() && std::any_of(caches_.begin(), caches_.end(), [&](const std::string& cache) {
            return Shredder::SameText(cache, folder);
        });
    }

    void Run(const TProgramCall& call) const {
        if (!TestRun()) RunAndWaitFor(call);
    }

    void Unregister(const std::string& server) const {
        frame_.LogNote("Unregistering " + server);
        TProgramCall call;
        if (UnregisterServerCall(server, call)) Run(call);
    }

    // Reports the file and, outside a test run, wipes it; counted when gone.
    bool Wipe(const std::string& path, std::uint64_t size, const std::string& suffix = {}) {
        ReportWashAction(Ctx(), waBlur, TestRun() ? path + " " + SizeToText(ClampToUInt32(size)) + suffix : path);
        if (!TestRun() && !Erasix::WipeFile(path, WipeSettings(Ctx(), true))) return false;
        CountItem(Ctx(), frame_.Tally(), size);
        MarkGone(Ctx(), frame_.Tally(), path);
        return true;
    }

    // An emptied folder goes; in a test run it counts when everything in it was counted.
    void RemoveFolderIfEmptied(const std::string& folder) {
        ReportWashAction(Ctx(), waBlur, TestRun() ? folder + " " + SizeToText(0) + " (folder)" : folder);
        bool removed = false;
        if (TestRun()) {
            const auto left = Entries(folder, "*.*");
            removed = std::all_of(left.begin(), left.end(), [&](const WIN32_FIND_DATAA& entry) {
                return IsGone(Ctx(), frame_.Tally(), folder + entry.cFileName);
            });
        } else {
            removed = Erasix::WipeFolder(folder, WipeSettings(Ctx(), true));
        }
        if (removed) CountItem(Ctx(), frame_.Tally(), 0);
    }

    // A key removed counts; in a test run a key that is there counts.
    void DeleteKey(HKEY root, const std::string& key) {
        if (key.empty() || !RegistryKeyExists(root, key)) return;
        if (TestRun() || RegistryDeleteKeyIfExists(root, key)) CountItem(Ctx(), frame_.Tally(), 0);
    }

    void WashComponent(const TDistributionUnit& unit) {
        const std::string& inf = unit.Inf;
        const std::string& server = unit.Server;
        if (!NotAccepted(inf)) {
            frame_.LogNote(kAcceptedNote + inf);
            return;
        }
        // Only components whose INF file lies in a cache folder are taken off.
        if (!InCacheFolders(FolderOf(inf))) return;
        Unregister(server);
        frame_.LogNote("Deleting ActiveX file " + server);
        WIN32_FIND_DATAA entry;
        if (IsFullPath(server) && FileEntry(server, entry) && Wipe(server, Erasix::EntrySize(entry))) {
            const std::string folder = FolderOf(server);
            // A linked folder would go as itself, full or not: it is left alone.
            if (IsSafeFolder(folder) && !Erasix::IsReparsePoint(folder)) RemoveFolderIfEmptied(folder);
        }
        DeleteKey(HKEY_CLASSES_ROOT, "CLSID\\" + unit.Name);
        DeleteKey(HKEY_LOCAL_MACHINE, std::string(kDistributionUnitsKey) + "\\" + unit.Name);
        // Windows names the key with forward slashes; older entries may have backslashes.
        std::string slashed = server;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        DeleteKey(HKEY_LOCAL_MACHINE, ModuleUsageKey(slashed));
        DeleteKey(HKEY_LOCAL_MACHINE, ModuleUsageKey(server));
    }

    void UninstallInf(const std::string& path) {
        frame_.LogNote("Uninstalling INF file " + path);
        if (!Erasix::FileExists(path)) return;
        if (HasDefaultUninstall(path)) {
            frame_.LogNote("Default Uninstall Section Found in INF file " + path);
            if (TestRun()) {
                ReportWashAction(Ctx(), waNone, path + " .inf file with proper uninstall.");
            } else {
                TProgramCall call;
                if (DefaultUninstallCall(ShortPathOf(path), IsWindowsNT(), call)) Run(call);
            }
        } else {
            frame_.LogNote("Unable to find DefaultUninstall Section in INF file " + path);
            if (TestRun()) ReportWashAction(Ctx(), waNone, path + " .inf file with no proper uninstall.");
        }
    }

    // One entry of a cache folder.
    void WashActiveXCacheEntry(const std::string& folder, const WIN32_FIND_DATAA& entry) {
        const std::string name = entry.cFileName;
        const std::string path = folder + name;
        const std::uint64_t size = Erasix::EntrySize(entry);
        if (Erasix::IsFolderEntry(entry)) {
            frame_.LogNote("Deleting Directory " + path);
            // Washed whole and removed; a folder link goes as itself, never entered.
            frame_.FileList(folder, {name}, true);
            return;
        }
        if (AsciiLower(name) == "desktop.ini") return;
        // A file link goes as itself: nothing is run or read through it.
        const std::string extension = Erasix::IsLinkEntry(entry) ? std::string() : LowerExtension(name);
        if (extension == ".osd") {
            if (unitText_.find(path) != std::string::npos) {
                frame_.LogNote("Properly Installed OSD (" + path + ") Found");
                return;
            }
            frame_.LogNote("Deleting Unproperly Installed OSD (" + path + ") Found");
            Wipe(path, size, " (not properly installed)");
        } else if (extension == ".dll" || extension == ".ocx") {
            Unregister(path);
            frame_.LogNote("Deleting ActiveX file " + path);
            Wipe(path, size);
        } else if (extension == ".inf") {
            UninstallInf(path);
            frame_.LogNote("Deleting INF file " + path);
            Wipe(path, size, " (inf file)");
        } else {
            frame_.LogNote("Deleting " + path);
            if (extension == ".exe" && !TestRun()) KillProcessByPath(path);
            Wipe(path, size);
        }
    }

    WasherFrame& frame_;
    const std::string keepText_;
    const std::vector<TDistributionUnit> units_ = DistributionUnits();
    const std::string unitText_ = UnitListText(units_);
    const std::vector<std::string> caches_ = ActiveXCacheFolders();
};

// Closes the browsers outside a test run; true when none is left running.
bool BrowsersClosed(const WasherCall& call) {
    WashHost& host = call.Run.Host;
    if (!call.Run.State.TestRun && host.BrowserIsRunning()) {
        host.CloseBrowsers();
        host.ProcessMessages();
    }
    if (!host.BrowserIsRunning()) return true;
    if (call.Run.Options.LogActivities) {
        call.Run.Log.AppendLine(ClockText(LocalNow()) +
                                " Error: IE Downloaded Program Files cancelled, unable to close all browsers");
        call.Run.Log.Flush();
    }
    return false;
}

}  // namespace

bool WashIEDownloadedProgramFiles(const WasherCall& call, const std::vector<std::string>& keepList) {
    // Components in use cannot be removed: the object is not washed at all.
    if (!BrowsersClosed(call)) return false;
    const bool logging = call.Run.Options.LogActivities;
    WasherFrame frame(call, kLogName);
    frame.LogNote("");  // the heading is a line of its own; the counts close a line of their own
    ActiveXWash wash(frame, keepList);
    wash.WashInfFiles();
    wash.WashRegisteredComponents();
    if (!frame.TestRun()) wash.WashCacheFolders();
    if (logging) call.Run.Log.Append(ClockText(LocalNow()) + kLogName + " Complete");
    frame.Finish();
    return true;
}

void RegisterActiveXWashers(WasherTable& table, const TKeepLists& keepLists) {
    table.Register(
        wlitIE_Downloaded_Program_Files,
        [&accepted = keepLists.AcceptedActiveX](const WasherCall& call) {
            return WashIEDownloadedProgramFiles(call, accepted);
        },
        ActiveXCacheFolderExists);
}

}  // namespace Purlex
