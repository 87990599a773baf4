// Helpers for tests that change the sandbox's real registry and user folders:
// everything planted is taken away again, and tests of other programs that
// change the same machine values wait their turn.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MachineLock.h"
#include "SavedKey.h"
#include "WinHandle.h"

namespace WashTest {

// Held while a test changes or depends on the machine's shell folders, keys
// and folders; the same named lock the config tests take, so test programs
// running side by side never see each other's changes.
using MachineLock = TestSupport::MachineLock;

// A registry key made where it is missing, with string values set in it. On
// destruction the values get back their old data (or go), and the first key
// of the path that had to be made goes with everything below it.
class PlantedKey {
public:
    PlantedKey(HKEY root, std::string path);
    ~PlantedKey();
    PlantedKey(const PlantedKey&) = delete;
    PlantedKey& operator=(const PlantedKey&) = delete;

    void SetString(const std::string& name, const std::string& text);

private:
    struct Saved {
        std::string name;
        bool existed = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    HKEY root_;
    std::string path_, created_;
    std::vector<Saved> saved_;
};

// A real registry key kept aside for the life of the object, so the key is
// missing, and put back afterwards.
using HiddenKey = TestSupport::SavedKey;
using TestSupport::KeyExists;

// A folder made below `base` (which exists and ends with a backslash); the
// first folder of `relative` that had to be made is removed afterwards.
class PlantedFolder {
public:
    PlantedFolder(const std::string& base, const std::string& relative);
    ~PlantedFolder();
    PlantedFolder(const PlantedFolder&) = delete;
    PlantedFolder& operator=(const PlantedFolder&) = delete;
    const std::string& path() const { return path_; }  // with a trailing backslash

private:
    std::string path_, created_;
};

}  // namespace WashTest
