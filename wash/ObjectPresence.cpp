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

std::vector<std::string> NamesBelow(HKEY root, const std::string& path, bool subkeys) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return subkeys ? SubkeyNames(key.get()) : ValueNames(key.get());
}

std::string WithBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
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

}  // namespace Purlex
