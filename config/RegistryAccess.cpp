/*
 * Reads and writes single registry values as text, converting between the text and a stored type
 * chosen by a field-type name: booleans and integers as DWORDs, dates and times as the 8 bytes of
 * a double, strings as REG_SZ. Each public operation normalises the path with ApiKeyPath, opens
 * its own key handle and closes it before returning. A write is judged by reading the value back
 * through ReadRegistryValue. Key deletion works depth first, opening each key as a link so that a
 * link is removed rather than followed.
 */
#include "RegistryAccess.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "DateText.h"
#include "RegistryNames.h"
#include "TextCase.h"
#include "WinHandle.h"

namespace Purlex {
namespace {

using Erasix::RegKey;

// "\Software\X\" and "Software\X" name the same key below the root.
std::string ApiKeyPath(const std::string& key) {
    // Drops one leading backslash and every trailing one, so "\Software\X\" becomes "Software\X";
    // a path of only backslashes becomes empty, which names the root itself.
    std::size_t first = 0, last = key.size();
    if (first < last && key[first] == '\\') ++first;
    while (last > first && key[last - 1] == '\\')
        --last;
    return key.substr(first, last - first);
}

RegKey OpenKey(HKEY root, const std::string& key, REGSAM access, DWORD options = 0) {
    RegKey k;
    // On failure the handle is reset, so callers test the returned key instead of a status code.
    if (RegOpenKeyExA(root, ApiKeyPath(key).c_str(), options, access, k.put()) != ERROR_SUCCESS) k.reset();
    return k;
}

bool QueryValue(HKEY key, const std::string& name, DWORD& type, std::vector<BYTE>& data) {
    DWORD size = 0;
    // The first call only asks for the type and size; a missing value fails here.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    // The value may grow between the two calls; ask again with what it needs.
    for (int attempt = 0; attempt < 4; ++attempt) {
        data.assign(size, 0);
        const LONG rc =
            RegQueryValueExA(key, name.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(), &size);
        if (rc == ERROR_SUCCESS) {
            // The successful call sets size to the bytes actually returned, which can be fewer
            // than were asked for.
            data.resize(size);
            return true;
        }
        if (rc != ERROR_MORE_DATA) return false;
    }
    // Four ERROR_MORE_DATA answers in a row make the read give up.
    return false;
}

bool ReadDword(HKEY key, const std::string& name, DWORD& out) {
    DWORD type = 0;
    std::vector<BYTE> data;
    // Only a REG_DWORD of exactly four bytes counts; any other type or size is treated as missing.
    if (!QueryValue(key, name, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD)) return false;
    std::memcpy(&out, data.data(), sizeof out);
    return true;
}

bool ReadDouble(HKEY key, const std::string& name, double& out) {
    DWORD type = 0;
    std::vector<BYTE> data;
    // A binary value of any length other than a double's is rejected.
    if (!QueryValue(key, name, type, data) || type != REG_BINARY || data.size() != sizeof(double)) return false;
    std::memcpy(&out, data.data(), sizeof out);
    return true;
}

bool ReadString(HKEY key, const std::string& name, std::string& out) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryValue(key, name, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    out.assign(reinterpret_cast<const char*>(data.data()), data.size());
    // Stored strings usually, but not always, carry their terminating zero.
    const std::size_t end = out.find('\0');
    if (end != std::string::npos) out.resize(end);
    return true;
}

void WriteDword(HKEY key, const std::string& name, DWORD value) {
    RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void WriteDouble(HKEY key, const std::string& name, double value) {
    RegSetValueExA(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Optional sign and decimal digits in the 32-bit range; anything else is no number.
bool ParseInteger(const std::string& text, long& value) {
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        at = 1;
    }
    if (at == text.size()) return false;
    // Accumulating in long long keeps the digits from overflowing, and the bound 2147483648 lets
    // the magnitude of INT_MIN through before the sign is applied: "-2147483648" passes, while
    // "2147483648" passes this loop and fails the range check below.
    long long v = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        v = v * 10 + (text[at] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<long>(v);
    return true;
}

TDateTextKind DateKind(TFieldType type) {
    return type == TFieldType::ftDate   ? TDateTextKind::Date
           : type == TFieldType::ftTime ? TDateTextKind::Time
                                        : TDateTextKind::DateTime;
}

using NtDeleteKeyFn = LONG(WINAPI*)(HANDLE);

// Deletes `name` below `parent` and everything under it. Every key is opened as
// itself (a link key is not followed), and removed through its own handle,
// since deleting by name would follow a link to its target.
bool DeleteKeyTree(HKEY parent, const std::string& name) {
    // Looked up once; when the export is missing, the key's handle is closed and the key is
    // deleted by name through its parent instead.
    static const auto ntDeleteKey = reinterpret_cast<NtDeleteKeyFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
    RegKey key;
    if (RegOpenKeyExA(parent, name.c_str(), REG_OPTION_OPEN_LINK, KEY_READ | DELETE, key.put()) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    // Children go first, because a key that still has subkeys cannot be deleted. Every child is
    // tried even after one has failed, and any failure leaves this key in place.
    for (const auto& s : SubkeyNames(key.get()))
        ok = DeleteKeyTree(key.get(), s) && ok;
    if (!ok) return false;
    // NtDeleteKey returns an NTSTATUS, zero on success, and removes the very key this handle
    // opened.
    if (ntDeleteKey) return ntDeleteKey(key.get()) == 0;
    key.reset();
    return RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

}  // namespace

TFieldType FieldTypeFromName(const std::string& name) {
    static const char* const kNames[] = {"ftbinarydata", "ftboolean", "ftcurrency", "ftdate", "ftdatetime",
                                         "ftfloat",      "ftinteger", "ftstring",   "fttime"};
    const std::string lower = AsciiLower(name);
    // The names follow the enum's order from ftBinaryData on, so index i maps to value i + 1:
    // "FTSTRING" lowers to the eighth name, index 7, and gives ftString = 8.
    for (int i = 0; i < 9; ++i)
        if (lower == kNames[i]) return static_cast<TFieldType>(i + 1);
    return TFieldType::ftUnknown;
}

std::string ReadRegistryValue(HKEY root, const std::string& key, const std::string& fieldTypeName,
                              const std::string& valueName) {
    const RegKey k = OpenKey(root, key, KEY_READ);
    if (!k) return {};
    switch (const TFieldType type = FieldTypeFromName(fieldTypeName)) {
        case TFieldType::ftBoolean: {
            DWORD v = 0;
            return ReadDword(k.get(), valueName, v) ? (v != 0 ? "1" : "0") : "";
        }
        case TFieldType::ftInteger: {
            DWORD v = 0;
            // The DWORD is reinterpreted as signed, so a stored 0xFFFFFFFF reads back as "-1".
            return ReadDword(k.get(), valueName, v) ? std::to_string(static_cast<long>(static_cast<LONG>(v))) : "";
        }
        case TFieldType::ftString: {
            std::string s;
            return ReadString(k.get(), valueName, s) ? s : "";
        }
        case TFieldType::ftDate:
        case TFieldType::ftDateTime:
        case TFieldType::ftTime: {
            double v = 0;
            return ReadDouble(k.get(), valueName, v) ? DateValueToText(v, DateKind(type)) : "";
        }
        default:
            return {};
    }
}

bool WriteRegistryValue(HKEY root, const std::string& key, const std::string& fieldTypeName, const std::string& text,
                        const std::string& valueName) {
    {
        RegKey k;
        if (RegCreateKeyExA(root, ApiKeyPath(key).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, k.put(),
                            nullptr) != ERROR_SUCCESS)
            return false;
        switch (const TFieldType type = FieldTypeFromName(fieldTypeName)) {
            case TFieldType::ftBoolean:
                // Any text other than "1" or "0" writes nothing, so the read-back fails unless an
                // equal value was already stored.
                if (text == "1" || text == "0") WriteDword(k.get(), valueName, text == "1" ? 1 : 0);
                break;
            case TFieldType::ftInteger: {
                long v = 0;
                // Text that is not a number stores 0, and the read-back then reports the mismatch;
                // a negative value is stored as its two's-complement DWORD.
                if (!ParseInteger(text, v)) v = 0;
                WriteDword(k.get(), valueName, static_cast<DWORD>(v));
                break;
            }
            case TFieldType::ftString:
                RegSetValueExA(k.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.size() + 1));
                break;
            case TFieldType::ftDate:
            case TFieldType::ftDateTime:
            case TFieldType::ftTime: {
                double v = 0;
                // Text that DateValueFromText cannot parse leaves the stored value as it was.
                if (DateValueFromText(text, DateKind(type), v)) WriteDouble(k.get(), valueName, v);
                break;
            }
            default:
                break;
        }
    }
    // Success means the stored form reproduces exactly the same text, so an integer written as
    // "+5" is stored but reports false, because it reads back as "5".
    return ReadRegistryValue(root, key, fieldTypeName, valueName) == text;
}

bool RegistryKeyExists(HKEY root, const std::string& key) {
    return bool(OpenKey(root, key, KEY_READ));
}

bool RegistryValueExists(HKEY root, const std::string& key, const std::string& valueName) {
    const RegKey k = OpenKey(root, key, KEY_READ);
    return k && RegQueryValueExA(k.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryHasMatchingName(HKEY root, const std::string& key, const std::string& text) {
    const RegKey k = OpenKey(root, key, KEY_READ);
    if (!k) return false;
    // A plain substring search with case; an empty text matches as soon as the key holds any
    // subkey or value.
    auto contains = [&](const std::string& name) { return name.find(text) != std::string::npos; };
    const auto subkeys = SubkeyNames(k.get());
    if (std::any_of(subkeys.begin(), subkeys.end(), contains)) return true;
    const auto values = ValueNames(k.get());
    return std::any_of(values.begin(), values.end(), contains);
}

bool RegistryDeleteValue(HKEY root, const std::string& key, const std::string& valueName, bool deleteEmptyKey) {
    bool empty = false;
    {
        const RegKey k = OpenKey(root, key, KEY_READ | KEY_SET_VALUE);
        // A key that does not open is treated as already lacking the value.
        if (!k) return true;
        // The value is deleted only when present, so an absent value is not an error.
        if (RegQueryValueExA(k.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
            RegDeleteValueA(k.get(), valueName.c_str()) != ERROR_SUCCESS)
            return false;
        DWORD subkeys = 0, values = 0;
        // A failed query leaves empty false, and the key is then kept.
        empty = RegQueryInfoKeyA(k.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                 nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                subkeys == 0 && values == 0;
    }
    // The root itself is never removed.
    const std::string path = ApiKeyPath(key);
    // Failures of RegDeleteKeyA are ignored; the result speaks only for the value.
    if (deleteEmptyKey && empty && !path.empty()) RegDeleteKeyA(root, path.c_str());
    return true;
}

bool RegistryDeleteKeyIfExists(HKEY root, const std::string& key) {
    const std::string path = ApiKeyPath(key);
    if (path.empty()) return false;
    if (!RegistryKeyExists(root, path)) {
        // A dangling link does not open, but is there: remove it as itself.
        RegKey link;
        // Neither a normal open nor a link open succeeded, so nothing is there, which counts as
        // gone.
        if (RegOpenKeyExA(root, path.c_str(), REG_OPTION_OPEN_LINK, KEY_READ, link.put()) != ERROR_SUCCESS) return true;
    }
    return DeleteKeyTree(root, path);
}

}  // namespace Purlex
