/*
 * Finds out, without changing anything, whether the mail program runs and where its stores lie.
 * The default identity's ID, read from HKCU "Identities", leads to the "Store Root" of every
 * version subkey and to a folder below the local application data. OutlookExpressStoreFolders
 * merges those with the old program's root and the application-data mail folder. Through AddFolder
 * it keeps only usable folders, each once whatever its case. The presence tests reuse the same
 * lookups.
 */
#include "OutlookExpress.h"

#include <windows.h>

#include <algorithm>

#include "Erasix.h"
#include "ObjectPresence.h"
#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "ShellFolders.h"
#include "TextCase.h"
#include "WalkSteps.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

constexpr char kOldProgramKey[] = "Software\\Microsoft\\Outlook Express";
constexpr char kStoreRoot[] = "Store Root";
constexpr char kMailFolder[] = "Microsoft\\Outlook Express\\Mail\\";  // ftAppData

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// Strips every trailing backslash, so "C:\Store\\" followed by "\Mail\" gives "C:\Store\Mail\".
std::string WithoutBackslash(std::string folder) {
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::vector<std::string> SubkeysOf(const std::string& path) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return SubkeyNames(key.get());
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
    // The folder is tested before any backslash is added, so an empty or relative name is never
    // stored.
    if (!IsUsableStoreFolder(folder)) return;
    const std::string path = WithBackslash(folder);
    // Matching is done on lowercased text, so "C:\Mail\" and "c:\MAIL\" count as one entry, and
    // the spelling added first is the one kept.
    const std::string key = AnsiLower(path);
    if (std::none_of(folders.begin(), folders.end(), [&](const std::string& known) { return AnsiLower(known) == key; }))
        folders.push_back(path);
}

}  // namespace

bool IsOutlookExpressRunning() {
    HWND window = FindWindowA(kMailWindowClass, nullptr);
    // Tries the newer window class first, then the older one. IsWindow then confirms that the
    // handle found still names a window.
    if (!window) window = FindWindowA(kOldMailWindowClass, nullptr);
    return window && IsWindow(window);
}

std::string OutlookExpressIdentity() {
    return ReadRegistryValue(HKEY_CURRENT_USER, "Identities", "ftString", "Default User ID");
}

std::vector<std::string> OutlookExpressStoreRoots(const std::string& identity) {
    std::vector<std::string> roots;
    if (identity.empty()) return roots;
    const std::string versions = "Identities\\" + identity + "\\Software\\Microsoft\\Outlook Express";
    // Every subkey counts as a version, whatever its name. A key that does not open yields no
    // roots.
    for (const auto& version : SubkeysOf(versions)) {
        std::string root = ReadRegistryValue(HKEY_CURRENT_USER, versions + "\\" + version, "ftString", kStoreRoot);
        // Roots are kept as read, unexpanded and unchecked, and only empty values are dropped.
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
    // Returns as soon as one root exists. The local identity folder is checked only when none of
    // them does.
    if (std::any_of(roots.begin(), roots.end(), [](const std::string& r) { return Erasix::FolderExists(r); }))
        return true;
    return ShellSubfolderExists(ftLocalAppData, OutlookExpressIdentityFolder(identity));
}

bool IsUsableStoreFolder(const std::string& folder) {
    // The full-path test comes first, so a relative name never reaches the file-system checks.
    return IsFullPath(folder) && Erasix::FolderExists(folder) && !Erasix::IsReparsePoint(folder);
}

std::vector<std::string> OutlookExpressStoreFolders() {
    std::vector<std::string> folders;
    const std::string identity = OutlookExpressIdentity();
    for (const auto& root : OutlookExpressStoreRoots(identity))
        AddFolder(folders, root);
    if (!identity.empty()) {
        const std::string local = GetShellFolder(ftLocalAppData);
        if (local != kNoSuchFolder) AddFolder(folders, local + OutlookExpressIdentityFolder(identity));
    }
    // The old program's root is used even when there is no identity.
    const std::string oldRoot = ReadRegistryValue(HKEY_CURRENT_USER, kOldProgramKey, "ftString", kStoreRoot);
    if (!oldRoot.empty()) AddFolder(folders, WithoutBackslash(oldRoot) + "\\Mail\\");
    const std::string appData = GetShellFolder(ftAppData);
    if (appData != kNoSuchFolder) AddFolder(folders, appData + kMailFolder);
    return folders;
}

bool OutlookExpressPresent() {
    // Looser than the store list: the old key's "Store Root" value counts when it merely exists,
    // whether or not its folder does.
    return OutlookExpressStoreExists() || RegistryValueExists(HKEY_CURRENT_USER, kOldProgramKey, kStoreRoot) ||
           ShellSubfolderExists(ftAppData, kMailFolder);
}

bool IsProgramStoreFile(const std::string& fileName) {
    // Names are compared after lowercasing, so "Folders.DBX" matches too.
    const std::string name = AnsiLower(fileName);
    return name == "folders.dbx" || name == "offline.dbx" || name == "pop3uidl.dbx";
}

}  // namespace Purlex
