// Keeps the real RunOnce value "Brisq Action" of the sandbox's registry as it
// was before a test, and puts it back afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "TaskFile.h"
#include "WinHandle.h"

namespace ShredderTests {

struct RegistryString {
    DWORD type = 0;
    std::string data;
};

// A missing key or value gives nullopt. The first query gets the size in bytes, terminator
// included, and the second reads the data. The string is cut to the size actually returned and one
// trailing null is dropped, so it compares equal to a plain std::string.
inline std::optional<RegistryString> ReadRunOnceValue() {
    Erasix::RegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.get(), Shredder::kRunOnceValueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegQueryValueExA(key.get(), Shredder::kRunOnceValueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    if (!data.empty() && data.back() == '\0') data.pop_back();
    return RegistryString{type, data};
}

// Reads the value when constructed and puts it back when destroyed. A value absent at the start is
// deleted, and otherwise it is rewritten with its saved type and data plus the terminating null.
// If the key cannot be opened, nothing is restored.
class SavedRunOnceValue {
public:
    SavedRunOnceValue() : saved_(ReadRunOnceValue()) {}
    ~SavedRunOnceValue() {
        Erasix::RegKey key;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Shredder::kRunOnceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                            nullptr) != ERROR_SUCCESS)
            return;
        if (!saved_) {
            RegDeleteValueA(key.get(), Shredder::kRunOnceValueName);
            return;
        }
        RegSetValueExA(key.get(), Shredder::kRunOnceValueName, 0, saved_->type,
                       reinterpret_cast<const BYTE*>(saved_->data.c_str()), DWORD(saved_->data.size() + 1));
    }
    // Copying is deleted, so the saved value is restored only once, by the single owner.
    SavedRunOnceValue(const SavedRunOnceValue&) = delete;
    SavedRunOnceValue& operator=(const SavedRunOnceValue&) = delete;

private:
    std::optional<RegistryString> saved_;
};

}  // namespace ShredderTests
