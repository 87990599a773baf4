/*
 * Registry helpers for the Internet washer tests. SetString and SetBinary create the key when
 * needed and write one value, and DeleteValue removes a value only if its key opens. ReadValue
 * returns a value's type and bytes, and ValueNames lists a key's value names through
 * SavedKey::Take.
 */
#include "InternetFixture.h"

namespace InternetTest {

void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text) {
    Erasix::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    // The size includes the terminator, so "stays" is stored as 6 bytes.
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
    // A first query with no buffer gets the size. A missing key or value returns the default
    // Value, which the header gives as REG_NONE.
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
    for (const auto& entry : SavedKey::Take(key.get()).Values)
        names.push_back(entry.first);
    return names;
}

}  // namespace InternetTest
