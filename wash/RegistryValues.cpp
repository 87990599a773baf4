/*
 * Opens keys for the walk, and reads, describes and clears registry values for the walker and the
 * list washers. ReadRegistryValueData fills a TRegistryValue, which ValueString, ValueDetailText
 * and ClearedSize only inspect. ClearValue writes the cleared form whose size ClearedSize gives,
 * so a caller can count the bytes a clear frees.
 */
#include "RegistryValues.h"

#include <cstring>

#include "WashTexts.h"

namespace Purlex {

namespace {

bool IsString(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

bool SetValue(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
    return RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

}  // namespace

Erasix::RegKey OpenWalkKey(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    // An empty path is refused because RegOpenKeyExA with an empty subkey opens a new handle to
    // the root itself.
    if (!path.empty() && RegOpenKeyExA(root, path.c_str(), 0, kWalkAccess, key.put()) != ERROR_SUCCESS) key.reset();
    return key;
}

bool ReadRegistryValueData(HKEY key, const std::string& name, TRegistryValue& value) {
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    std::string data(size, '\0');
    LONG status = ERROR_MORE_DATA;
    // The value can grow between queries, so the read repeats while the buffer is too small. The
    // buffer takes the reported size, or twice its size plus one when the reported size is no
    // larger; for example 0 becomes 1.
    while (status == ERROR_MORE_DATA) {
        size = static_cast<DWORD>(data.size());
        status = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA) data.resize(size > data.size() ? size : data.size() * 2 + 1);
    }
    if (status != ERROR_SUCCESS) return false;
    // Trimmed to the bytes actually returned, which can be fewer than the first query reported.
    data.resize(size);
    value = {type, static_cast<std::uint32_t>(size), std::move(data)};
    return true;
}

std::string ValueString(const TRegistryValue& value) {
    return IsString(value.Type) ? value.Data.substr(0, value.Data.find('\0')) : std::string();
}

std::string ValueDetailText(const TRegistryValue& value) {
    std::string stored;
    bool quoted = false;
    if (IsString(value.Type)) {
        stored = ValueString(value);
        quoted = true;
    } else if (value.Type == REG_DWORD && value.Data.size() >= sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, value.Data.data(), sizeof number);
        stored = std::to_string(number);
        quoted = true;
    }
    std::string text;
    if (quoted) text.append(" \"").append(stored).append("\"");
    return text.append(" ").append(SizeToText(value.Size));
}

std::uint32_t ClearedSize(const TRegistryValue& value) {
    // Worked example: a 20-byte string cleared to "" keeps 1 byte, so the walker counts 19; a type
    // that ClearValue leaves alone keeps its size and counts 0.
    if (IsString(value.Type)) return 1;  // the terminating zero of ""
    if (value.Type == REG_DWORD) return sizeof(DWORD);
    if (value.Type == REG_BINARY) return 1;
    return value.Size;
}

bool ClearValue(HKEY key, const std::string& name, const TRegistryValue& value) {
    if (IsString(value.Type)) return SetValue(key, name, REG_SZ, "", 1);
    if (value.Type == REG_DWORD) {
        const DWORD zero = 0;
        return SetValue(key, name, REG_DWORD, &zero, sizeof zero);
    }
    if (value.Type == REG_BINARY) {
        const BYTE zero = 0;
        return SetValue(key, name, REG_BINARY, &zero, 1);
    }
    // Other types are left untouched and still count as cleared.
    return true;
}

}  // namespace Purlex
