#include "ObjectPresence.h"

#include <windows.h>

#include <algorithm>

#include "Erasix.h"
#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "ShellFolders.h"
#include "WinHandle.h"

namespace Purlex {
namespace {

constexpr char kActiveXCacheKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";
constexpr char kOfficeKey[] = "Software\\Microsoft\\Office";
constexpr char kPhotoEditorKey[] = "Software\\Microsoft\\Photo Editor";
constexpr char kRecentDocsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
constexpr char kFrontPageLists[] = "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\";

std::vector<std::string> NamesBelow(HKEY root, const std::string& path, bool subkeys) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return subkeys ? SubkeyNames(key.get()) : ValueNames(key.get());
}

bool UserKeyExists(const std::string& path) {
    return RegistryKeyExists(HKEY_CURRENT_USER, path);
}

std::string WithBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// The work of an Office type for one version V: does its key exist?
bool OfficeVersionHas(TWashListItemType type, const std::string& version) {
    const std::string v = std::string(kOfficeKey) + "\\" + version + "\\";
    switch (type) {
        case wlitMS_Office:
            return UserKeyExists(kRecentDocsKey) || ShellSubfolderExists(ftAppData, "Microsoft\\Office\\Recent");
        case wlitMS_Access:
            return UserKeyExists(v + "Access\\Settings");
        case wlitMS_Excel:
            return UserKeyExists(v + "Excel\\Recent File List");
        case wlitMS_FrontPage:
            return UserKeyExists(std::string(kFrontPageLists) + "Recent File List") ||
                   UserKeyExists(std::string(kFrontPageLists) + "Recent Page List") ||
                   UserKeyExists(std::string(kFrontPageLists) + "Recent Web List");
        case wlitMS_InfoPath:
            return UserKeyExists(v + "InfoPath\\Recent File List") || UserKeyExists(v + "InfoPath\\Recent Templates");
        case wlitMS_PowerPoint:
            return UserKeyExists(v + "PowerPoint\\Recent File List");
        case wlitMS_Publisher:
            return UserKeyExists(v + "Publisher\\Recent File List");
        case wlitMS_Visio:
            return UserKeyExists(v + "Visio\\Application");
        case wlitMS_Word:
            return UserKeyExists(v + "Word\\Data");
        default:
            return false;
    }
}

}  // namespace

bool ShellSubfolderExists(int kind, const std::string& relative) {
    const std::string folder = GetShellFolder(kind);
    return folder != kNoSuchFolder && Erasix::FolderExists(folder + relative);
}

bool ShellFileExists(int kind, const std::string& relative) {
    const std::string folder = GetShellFolder(kind);
    return folder != kNoSuchFolder && Erasix::FileExists(folder + relative);
}

std::vector<std::string> ActiveXCacheFolders() {
    std::vector<std::string> folders;
    for (const auto& name : NamesBelow(HKEY_LOCAL_MACHINE, kActiveXCacheKey, false)) {
        const std::string folder = ReadRegistryValue(HKEY_LOCAL_MACHINE, kActiveXCacheKey, "ftString", name);
        if (!folder.empty()) folders.push_back(WithBackslash(folder));
    }
    return folders;
}

bool ActiveXCacheFolderExists() {
    const auto folders = ActiveXCacheFolders();
    return std::any_of(folders.begin(), folders.end(), [](const std::string& f) { return Erasix::FolderExists(f); });
}

std::string OutlookExpressIdentity() {
    return ReadRegistryValue(HKEY_CURRENT_USER, "Identities", "ftString", "Default User ID");
}

std::vector<std::string> OutlookExpressStoreRoots(const std::string& identity) {
    std::vector<std::string> roots;
    if (identity.empty()) return roots;
    const std::string versions = "Identities\\" + identity + "\\Software\\Microsoft\\Outlook Express";
    for (const auto& version : NamesBelow(HKEY_CURRENT_USER, versions, true)) {
        std::string root = ReadRegistryValue(HKEY_CURRENT_USER, versions + "\\" + version, "ftString", "Store Root");
        if (!root.empty()) roots.push_back(std::move(root));
    }
    return roots;
}

std::string OutlookExpressIdentityFolder(const std::string& identity) {
    return "Identities\\" + identity + "\\Microsoft\\Outlook Express\\";
}

bool OutlookExpressStoreExists() {
    const std::string identity = OutlookExpressIdentity();
    if (identity.empty()) return false;
    const auto roots = OutlookExpressStoreRoots(identity);
    if (std::any_of(roots.begin(), roots.end(), [](const std::string& r) { return Erasix::FolderExists(r); }))
        return true;
    return ShellSubfolderExists(ftLocalAppData, OutlookExpressIdentityFolder(identity));
}

std::vector<std::string> OfficeVersions() {
    return NamesBelow(HKEY_CURRENT_USER, kOfficeKey, true);
}

bool OfficeAppPresent(TWashListItemType type) {
    if (type < wlitMS_Office || type > wlitMS_Word) return false;
    if (type == wlitMS_Photo_Editor) {
        const auto versions = NamesBelow(HKEY_CURRENT_USER, kPhotoEditorKey, true);
        return std::any_of(versions.begin(), versions.end(), [](const std::string& v) {
            return UserKeyExists(std::string(kPhotoEditorKey) + "\\" + v + "\\Microsoft Photo Editor");
        });
    }
    // Even the objects whose keys do not depend on the version need one.
    const auto versions = OfficeVersions();
    return std::any_of(versions.begin(), versions.end(),
                       [type](const std::string& v) { return OfficeVersionHas(type, v); });
}

}  // namespace Purlex
