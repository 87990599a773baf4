// A real registry key kept aside for a test: the test sees it missing, and
// afterwards whatever the test left there is removed and the old key, with
// its values and subkeys, comes back.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace TestSupport {

class SavedKey {
public:
    SavedKey(HKEY root, std::string path);
    ~SavedKey();
    SavedKey(const SavedKey&) = delete;
    SavedKey& operator=(const SavedKey&) = delete;

    struct Value {
        DWORD Type = REG_NONE;
        std::string Data;
    };
    struct Snapshot {
        std::map<std::string, Value> Values;
        std::map<std::string, Snapshot> Subkeys;
    };
    // Values and subkeys of an open key, read whole.
    static Snapshot Take(HKEY key);

private:
    HKEY root_;
    std::string path_;
    bool existed_ = false;
    Snapshot saved_;
};

bool KeyExists(HKEY root, const std::string& path);
// Removes a key with everything below it.
void DeleteKeyTree(HKEY root, const std::string& path);

}  // namespace TestSupport
