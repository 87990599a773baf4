/*
 * Test helpers that change the registry and the disk and undo the change when they are destroyed.
 * PlantedKey makes a key path, remembers each value before SetString overwrites it, puts the old
 * values back in its destructor, and then deletes the outermost key it had to create. HiddenKey
 * copies an existing key into a per-process backup under HKEY_CURRENT_USER and deletes it; its
 * destructor copies the backup back and removes it. Both directions use CopyTree. PlantedFolder
 * makes a folder path and later removes only the outermost folder it created.
 */
#include "MachineState.h"

#include <stdexcept>

#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "Scratch.h"

namespace WashTest {
namespace {

// Copies the values and subkeys of `from` into `to` (both open).
bool CopyTree(HKEY from, HKEY to) {
    // Values are copied first, then each subkey recursively. The first failing call returns false
    // at once and leaves a partial copy behind.
    for (const auto& name : Purlex::ValueNames(from)) {
        DWORD type = 0, size = 0;
        // The first query has no buffer and only learns the type and size.
        if (RegQueryValueExA(from, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
        // The extra byte keeps the buffer non-empty when a value is zero bytes long. The write
        // below uses the size from the second query.
        std::vector<BYTE> data(size + 1);
        if (RegQueryValueExA(from, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
            RegSetValueExA(to, name.c_str(), 0, type, data.data(), size) != ERROR_SUCCESS)
            return false;
    }
    for (const auto& name : Purlex::SubkeyNames(from)) {
        Erasix::RegKey source, target;
        if (RegOpenKeyExA(from, name.c_str(), 0, KEY_READ, source.put()) != ERROR_SUCCESS ||
            RegCreateKeyExA(to, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.put(), nullptr) !=
                ERROR_SUCCESS ||
            !CopyTree(source.get(), target.get()))
            return false;
    }
    return true;
}

}  // namespace

// The lock's name is shared with the config tests.
bool KeyExists(HKEY root, const std::string& path) {
    // The key is opened for reading only. Any failure, such as access denied, counts as missing.
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Trailing backslashes are stripped so the prefix walk and the final create see no empty last
// part.
PlantedKey::PlantedKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {
    while (!path_.empty() && path_.back() == '\\') path_.pop_back();
    // The loop walks the path's prefixes: "Software\A\B" gives "Software", then "Software\A", then
    // the whole path. The first missing prefix becomes created_, the only key the destructor
    // deletes. If every prefix exists, created_ stays empty.
    for (std::size_t at = 0; at != std::string::npos;) {
        at = path_.find('\\', at + 1);
        const std::string part = path_.substr(0, at);
        if (!KeyExists(root_, part)) {
            created_ = part;
            break;
        }
    }
    Erasix::RegKey key;
    // Creating the full path also makes every missing level above it. The throw stops a test from
    // running against a key that is not there.
    if (RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot make " + path_);
}

PlantedKey::~PlantedKey() {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_ALL_ACCESS, key.put()) == ERROR_SUCCESS)
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->existed)
                RegSetValueExA(key.get(), it->name.c_str(), 0, it->type, it->data.data(),
                               static_cast<DWORD>(it->data.size()));
            else
                RegDeleteValueA(key.get(), it->name.c_str());
        }
    // The handle is closed before the created subtree is deleted.
    key.reset();
    if (!created_.empty()) Purlex::RegistryDeleteKeyIfExists(root_, created_);
}

// Each call records the value's earlier state, or its absence, before overwriting it.
void PlantedKey::SetString(const std::string& name, const std::string& text) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + path_);
    Saved saved;
    saved.name = name;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &saved.type, nullptr, &size) == ERROR_SUCCESS) {
        saved.existed = true;
        saved.data.resize(size);
        RegQueryValueExA(key.get(), name.c_str(), nullptr, &saved.type, saved.data.data(), &size);
    }
    saved_.push_back(saved);
    // The size includes the terminating NUL that a REG_SZ value carries.
    RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

HiddenKey::HiddenKey(HKEY root, std::string path)
    : root_(root), path_(std::move(path)) {
    static int made = 0;
    // The process id and counter make each backup name unique per process and per object. The
    // backup always goes under HKEY_CURRENT_USER, whatever root_ is.
    backup_ = "Software\\PurlexTestHidden\\" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    // If the key is absent, no backup is made, and the destructor later returns at once.
    if (!KeyExists(root_, path_)) return;
    Erasix::RegKey source, target;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, source.put()) != ERROR_SUCCESS ||
        RegCreateKeyExA(HKEY_CURRENT_USER, backup_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.put(),
                        nullptr) != ERROR_SUCCESS ||
        !CopyTree(source.get(), target.get()))
        throw std::runtime_error("cannot keep " + path_ + " aside");
    source.reset();
    if (!Purlex::RegistryDeleteKeyIfExists(root_, path_)) throw std::runtime_error("cannot hide " + path_);
}

HiddenKey::~HiddenKey() {
    // With no backup, anything a test created at path_ is left in place.
    if (!KeyExists(HKEY_CURRENT_USER, backup_)) return;
    Erasix::RegKey source, target;
    // RegCreateKeyExA opens the key if a test recreated it, so the backup merges into it.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, backup_.c_str(), 0, KEY_READ, source.put()) == ERROR_SUCCESS &&
        RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.put(), nullptr) ==
            ERROR_SUCCESS)
        CopyTree(source.get(), target.get());
    source.reset();
    Purlex::RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, backup_);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\PurlexTestHidden");  // only once empty
}

PlantedFolder::PlantedFolder(const std::string& base, const std::string& relative) : path_(base + relative) {
    if (!path_.empty() && path_.back() != '\\') path_ += '\\';
    // The scan starts at base.size(), so only folders under base can be recorded. For base "C:\s\"
    // and relative "a\b", the first candidate is "C:\s\a".
    for (std::size_t at = base.size(); at < path_.size(); ++at) {
        if (path_[at] != '\\') continue;
        const std::string part = path_.substr(0, at);
        if (!TestSupport::Exists(part)) {
            created_ = part;
            break;
        }
    }
    TestSupport::MakeFolders(path_);
}

PlantedFolder::~PlantedFolder() {
    // Folders that existed before construction are never removed.
    if (!created_.empty()) TestSupport::RemoveTree(created_);
}

}  // namespace WashTest
