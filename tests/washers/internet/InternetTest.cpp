/*
 * Saves, restores and deletes registry keys for the tests, and provides the same value helpers as
 * the fixture. SavedKey's constructor snapshots the key recursively with Take when it opens, then
 * deletes the whole tree, so a test starts with the key absent. Its destructor deletes whatever
 * the test left and, if the key had existed, writes the snapshot back with Put. DeleteKeyTreeBelow
 * removes subkeys depth-first before the key itself.
 */
#include "InternetTest.h"

namespace InternetTest {

namespace {

// Values and subkeys of an open key, read whole.
SavedKey::Snapshot Take(HKEY key) {
    SavedKey::Snapshot snapshot;
    for (DWORD i = 0;; ++i) {
        // 16384 characters leaves room for the longest value name the registry allows.
        char name[16384];
        DWORD nameSize = sizeof name, type = 0, size = 0;
        // Called with no data buffer, RegEnumValueA gives the name, type and data size. The loop
        // ends at the first failure, which past the last value is ERROR_NO_MORE_ITEMS.
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        SavedKey::Value value{type, std::string(size, '\0')};
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.Data.data()), &size);
        // Trimmed to the size the second query reports.
        value.Data.resize(size);
        snapshot.Values[name] = value;
    }
    for (DWORD i = 0;; ++i) {
        // Key names are limited to 255 characters, so 256 holds any name plus its terminator.
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        Erasix::RegKey sub;
        // Subkeys that cannot be opened are left out of the snapshot.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, sub.put()) == ERROR_SUCCESS)
            snapshot.Subkeys[name] = Take(sub.get());
    }
    return snapshot;
}

// Creates the key, writes each saved value with its original type, then recreates the subkeys
// under their full paths from the same root.
void Put(HKEY root, const std::string& path, const SavedKey::Snapshot& snapshot) {
    Erasix::RegKey key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return;
    for (const auto& [name, value] : snapshot.Values)
        RegSetValueExA(key.get(), name.c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(value.Data.data()),
                       static_cast<DWORD>(value.Data.size()));
    for (const auto& [name, sub] : snapshot.Subkeys) Put(root, path + "\\" + name, sub);
}

// Whether the key is gone afterwards.
bool DeleteKeyTreeBelow(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    const LONG opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    // A key that does not exist counts as gone; any other failure to open reports false.
    if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND;
    for (;;) {
        char name[256];
        DWORD nameSize = sizeof name;
        // Always enumerates index 0, because each deleted subkey shifts the rest down.
        if (RegEnumKeyExA(key.get(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // A subkey that stays would be met again and again.
        if (!DeleteKeyTreeBelow(root, path + "\\" + name)) return false;
    }
    // The handle is closed before the key itself is deleted.
    key.reset();
    return RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace

SavedKey::SavedKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {
    Erasix::RegKey key;
    existed_ = RegOpenKeyExA(root_, path_.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
    if (existed_) saved_ = Take(key.get());
    // The read handle is closed before the tree is deleted.
    key.reset();
    DeleteKeyTree(root_, path_);
}

SavedKey::~SavedKey() {
    // Deleting first removes values and subkeys the test added, which Put alone would leave beside
    // the restored ones.
    DeleteKeyTree(root_, path_);
    if (existed_) Put(root_, path_, saved_);
}

void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
    Erasix::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

void SetBinary(HKEY root, const std::string& path, const std::string& name, const std::string& bytes) {
    Erasix::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key.get(), name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
}

void DeleteValue(HKEY root, const std::string& path, const std::string& name) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, key.put()) == ERROR_SUCCESS)
        RegDeleteValueA(key.get(), name.c_str());
}

SavedKey::Value ReadValue(HKEY root, const std::string& path, const std::string& name) {
    Erasix::RegKey key;
    SavedKey::Value value;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return value;
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return value;
    value.Data.resize(size);
    RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.Data.data()), &size);
    value.Type = type;
    return value;
}

Names ValueNames(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    Names names;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return names;
    for (const auto& entry : Take(key.get()).Values) names.push_back(entry.first);
    return names;
}

// The result is dropped: a key that cannot be fully deleted is left as it is.
void DeleteKeyTree(HKEY root, const std::string& path) { DeleteKeyTreeBelow(root, path); }

bool KeyExists(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

}  // namespace InternetTest
