#include "OfficeWashers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ObjectPresence.h"
#include "RegistryAccess.h"
#include "RegistryLists.h"
#include "RegistryNames.h"
#include "ShellFolders.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

const std::string kOffice = "Software\\Microsoft\\Office";
const std::string kPhotoEditor = "Software\\Microsoft\\Photo Editor";
const std::string kFrontPageLists = "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\";
const std::string kRecentDocs = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
constexpr char kOfficeRecent[] = "Microsoft\\Office\\Recent";  // ftAppData

// The subkey names of an HKCU key opened for reading; empty when it does not open.
std::vector<std::string> SubkeysOf(const std::string& path) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return SubkeyNames(key.get());
}

// What an object washes in one of its keys (a full HKCU path).
using KeyWork = void (*)(WasherFrame& frame, const std::string& key);

// Every value of the key deleted; its subkeys and the key stay.
void DeleteValues(WasherFrame& frame, const std::string& key) {
    frame.RegistryKey(HKEY_CURRENT_USER, key + "\\", {.Mask = "*"});
}

// The keys of an object for one version key: `keys` below the version's key,
// or as they are when the object's keys do not depend on the version.
std::vector<std::string> KeysOf(const std::vector<std::string>& keys, bool perVersion, const std::string& version) {
    std::vector<std::string> full;
    for (const auto& key : keys)
        full.push_back(perVersion ? kOffice + "\\" + version + "\\" + key : key);
    return full;
}

// An Office object: the work on each of its keys for every Office version
// (every subkey counts as a version, whatever its name), on one set of
// counters. Present when, for some version, one of its keys exists: even the
// objects whose keys do not depend on the version need one.
void RegisterOffice(WasherTable& table, TWashListItemType type, std::string logName, std::vector<std::string> keys,
                    KeyWork work, bool perVersion = true) {
    table.Register(
        type,
        [logName = std::move(logName), keys, work, perVersion](const WasherCall& call) {
            WasherFrame frame(call, logName);
            for (const auto& version : OfficeVersions()) {
                if (!frame.GoOn()) break;
                for (const auto& key : KeysOf(keys, perVersion, version))
                    if (frame.GoOn()) work(frame, key);
            }
            return true;
        },
        [keys, perVersion] {
            const auto versions = OfficeVersions();
            return std::any_of(versions.begin(), versions.end(), [&](const std::string& version) {
                const auto full = KeysOf(keys, perVersion, version);
                return std::any_of(full.begin(), full.end(),
                                   [](const std::string& key) { return RegistryKeyExists(HKEY_CURRENT_USER, key); });
            });
        });
}

// The recent documents of Windows and Office's own recent folder, once per
// version key (the keys name no part of them).
bool WashOfficeRecent(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Office");
    const std::size_t versions = OfficeVersions().size();
    for (std::size_t i = 0; i < versions; ++i) {
        if (!frame.GoOn()) break;
        DeleteValues(frame, kRecentDocs);
        if (frame.GoOn()) frame.Folder(GetShellFolder(ftAppData) + kOfficeRecent + "\\", {});
    }
    return true;
}

bool OfficeRecentPresent() {
    return !OfficeVersions().empty() &&
           (RegistryKeyExists(HKEY_CURRENT_USER, kRecentDocs) || ShellSubfolderExists(ftAppData, kOfficeRecent));
}

// Photo Editor keeps its lists below a key of its own per version.
std::string PhotoEditorList(const std::string& version) {
    return kPhotoEditor + "\\" + version + "\\Microsoft Photo Editor";
}

bool WashPhotoEditor(const WasherCall& call) {
    WasherFrame frame(call, " Washing: MS Photo Editor");
    for (const auto& name : ListSubkeys(HKEY_CURRENT_USER, kPhotoEditor)) {
        if (!frame.GoOn()) break;
        WashNumberedPairs(frame.Context(), HKEY_CURRENT_USER, PhotoEditorList(name), "LastFile", "LastType", ldText,
                          frame.Tally());
    }
    return true;
}

bool PhotoEditorPresent() {
    const auto versions = SubkeysOf(kPhotoEditor);
    return std::any_of(versions.begin(), versions.end(), [](const std::string& version) {
        return RegistryKeyExists(HKEY_CURRENT_USER, PhotoEditorList(version));
    });
}

}  // namespace

std::vector<std::string> OfficeVersions() {
    return SubkeysOf(kOffice);
}

void RegisterOfficeWashers(WasherTable& table) {
    table.Register(wlitMS_Office, WashOfficeRecent, OfficeRecentPresent);
    RegisterOffice(table, wlitMS_Access, " Washing: MS Access", {"Access\\Settings"},
                   [](WasherFrame& frame, const std::string& key) {
                       WashNumberedPairs(frame.Context(), HKEY_CURRENT_USER, key, "MRU", "MRUFlags", ldSize,
                                         frame.Tally());
                   });
    RegisterOffice(table, wlitMS_Excel, " Washing: MS Excel", {"Excel\\Recent File List"},
                   [](WasherFrame& frame, const std::string& key) {
                       WashNumberedList(frame.Context(), HKEY_CURRENT_USER, key, "File", 1, frame.Tally());
                   });
    RegisterOffice(table, wlitMS_FrontPage, " Washing: MS FrontPage",
                   {kFrontPageLists + "Recent File List", kFrontPageLists + "Recent Page List",
                    kFrontPageLists + "Recent Web List"},
                   DeleteValues, false);
    RegisterOffice(table, wlitMS_InfoPath, " Washing: MS InfoPath",
                   {"InfoPath\\Recent File List", "InfoPath\\Recent Templates"}, DeleteValues);
    table.Register(wlitMS_Photo_Editor, WashPhotoEditor, PhotoEditorPresent);
    RegisterOffice(table, wlitMS_PowerPoint, " Washing: MS PowerPoint", {"PowerPoint\\Recent File List"}, DeleteValues);
    RegisterOffice(table, wlitMS_Publisher, " Washing: MS Publisher", {"Publisher\\Recent File List"}, DeleteValues);
    RegisterOffice(table, wlitMS_Visio, " Washing: MS Visio", {"Visio\\Application"},
                   [](WasherFrame& frame, const std::string& key) {
                       frame.RegistryKey(HKEY_CURRENT_USER, key + "\\", {.Mask = "LastFile*"});
                   });
    RegisterOffice(table, wlitMS_Word, " Washing: MS Word", {"Word\\Data"},
                   [](WasherFrame& frame, const std::string& key) {
                       WashListValue(frame.Context(), HKEY_CURRENT_USER, key, "Settings", frame.Tally());
                   });
}

}  // namespace Purlex
