/*
 * PlantedKey and PlantedFolder give a test a registry key or folder and undo it afterwards. Each
 * remembers the topmost part of its path that did not exist yet and removes the whole subtree from
 * that part in its destructor, so nothing is removed if the full path already existed. PlantedKey
 * also records, before each SetString, whether the value existed and what type and data it held;
 * the destructor writes the records back in reverse order, so a value set twice ends with the
 * state it had before the first set.
 */
#include "MachineState.h"

#include <stdexcept>

#include "RegistryAccess.h"
#include "Scratch.h"

namespace WashTest {

PlantedKey::PlantedKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {
    // Trailing backslashes are trimmed so that the last part found by the scan below is the key
    // itself.
    while (!path_.empty() && path_.back() == '\\')
        path_.pop_back();
    // The scan checks each prefix ending at a backslash, then the whole path once find returns
    // npos; for "Software\\A\\B" where only Software exists, it stops at "Software\\A".
    for (std::size_t at = 0; at != std::string::npos;) {
        at = path_.find('\\', at + 1);
        const std::string part = path_.substr(0, at);
        if (!KeyExists(root_, part)) {
            created_ = part;
            break;
        }
    }
    Erasix::RegKey key;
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
    // The key is closed before its tree may be deleted.
    key.reset();
    if (!created_.empty()) Purlex::RegistryDeleteKeyIfExists(root_, created_);
}

void PlantedKey::SetString(const std::string& name, const std::string& text) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root_, path_.c_str(), 0, KEY_ALL_ACCESS, key.put()) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open " + path_);
    Saved saved;
    saved.name = name;
    DWORD size = 0;
    // The first query only fetches the type and size; the second one fills the buffer sized from
    // it.
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &saved.type, nullptr, &size) == ERROR_SUCCESS) {
        saved.existed = true;
        saved.data.resize(size);
        RegQueryValueExA(key.get(), name.c_str(), nullptr, &saved.type, saved.data.data(), &size);
    }
    saved_.push_back(saved);
    // The size includes the terminating NUL, as REG_SZ data needs it.
    RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

PlantedFolder::PlantedFolder(const std::string& base, const std::string& relative) : path_(base + relative) {
    if (!path_.empty() && path_.back() != '\\') path_ += '\\';
    // The scan starts at base.size(), so base itself is assumed to exist and only the folders
    // added by `relative` can be recorded as created.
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
    // Removing the whole tree from the topmost created folder also removes whatever the test left
    // inside it.
    if (!created_.empty()) TestSupport::RemoveTree(created_);
}

}  // namespace WashTest
