/*
 * Keeps a registry key aside while a test runs. The constructor reads the key's whole tree into a
 * Snapshot of values and subkeys and then deletes the key. The destructor deletes whatever the
 * test left at that path and rebuilds the saved tree with Put. Take recurses through open subkey
 * handles, Put recurses by path, and DeleteKeyTreeBelow removes children before the key itself.
 */
#include "SavedKey.h"

#include "WinHandle.h"

namespace TestSupport {

namespace {

// Recreates a snapshot at root\path: it makes or opens the key, writes each saved value with its
// original type and raw bytes, then recurses into each subkey by extending the path. If the key
// cannot be made, nothing below it is written.
void Put(HKEY root, const std::string& path, const SavedKey::Snapshot& snapshot) {
    Erasix::RegKey key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return;
    for (const auto& [name, value] : snapshot.Values)
        RegSetValueExA(key.get(), name.c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(value.Data.data()),
                       static_cast<DWORD>(value.Data.size()));
    for (const auto& [name, sub] : snapshot.Subkeys)
        Put(root, path + "\\" + name, sub);
}

// Whether the key is gone afterwards.
bool DeleteKeyTreeBelow(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    const LONG opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    // A key that is already missing counts as gone; any other open failure reports false.
    if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND;
    // Always enumerates index 0, because each deleted subkey shifts the rest down; the loop ends
    // when enumeration fails, as it does once no subkeys remain.
    for (;;) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key.get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // A subkey that stays would be met again and again.
        if (!DeleteKeyTreeBelow(root, path + "\\" + name)) return false;
    }
    // The handle is closed before the key is deleted through root and path.
    key.reset();
    return RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace

SavedKey::Snapshot SavedKey::Take(HKEY key) {
    Snapshot snapshot;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameSize = sizeof name, type = 0, size = 0;
        // The first call passes no data buffer, only the size; the query below fills a string of
        // that size and the resize keeps the byte count it reports.
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        Value value{type, std::string(size, '\0')};
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.Data.data()), &size);
        value.Data.resize(size);
        snapshot.Values[name] = value;
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        Erasix::RegKey sub;
        // Subkeys that cannot be opened for reading are left out of the snapshot.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, sub.put()) == ERROR_SUCCESS) snapshot.Subkeys[name] = Take(sub.get());
    }
    return snapshot;
}

SavedKey::SavedKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {
    Erasix::RegKey key;
    existed_ = RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
    if (existed_) saved_ = Take(key.get());
    key.reset();
    // When the key was absent, the delete finds nothing to open and returns.
    DeleteKeyTree(root_, path_);
}

SavedKey::~SavedKey() {
    // Clearing first means no value or subkey made during the test survives next to the restored
    // ones.
    DeleteKeyTree(root_, path_);
    if (existed_) Put(root_, path_, saved_);
}

bool KeyExists(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

void DeleteKeyTree(HKEY root, const std::string& path) {
    DeleteKeyTreeBelow(root, path);
}

}  // namespace TestSupport
