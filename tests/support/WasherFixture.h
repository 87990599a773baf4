// Washer tests on the sandbox's real keys and folders: each holds the machine
// lock and puts back what it changed.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ActivityLog.h"
#include "MachineState.h"
#include "WashLevels.h"
#include "WashRunFixture.h"

namespace WashTest {

using Names = std::vector<std::string>;

// A real key made empty for the test: what was there is kept aside and put
// back afterwards, and what the test left is removed.
class FreshKey {
public:
    FreshKey(HKEY root, const std::string& path);

    const std::string& path() const { return path_; }
    // Sets a value of the key or of a subkey (made when missing).
    void SetString(const std::string& name, const std::string& text, const std::string& sub = "");
    void SetDword(const std::string& name, DWORD number, const std::string& sub = "");
    void SetBinary(const std::string& name, const std::string& bytes, const std::string& sub = "");
    // Sorted value names of the key or a subkey; empty when it does not open.
    Names Values(const std::string& sub = "") const;

private:
    HKEY root_;
    std::string path_;
    HiddenKey hidden_;    // put back last
    PlantedKey planted_;  // removes the test's key first
};

// One value of a key that stays (a machine setting): its old data, or its
// absence, comes back afterwards.
class KeptValue {
public:
    KeptValue(HKEY root, std::string path, std::string name);
    ~KeptValue();
    KeptValue(const KeptValue&) = delete;
    KeptValue& operator=(const KeptValue&) = delete;

private:
    HKEY root_;
    std::string path_, name_;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

// Type and data of a value; REG_NONE when it is missing.
DWORD ValueType(HKEY root, const std::string& path, const std::string& name);
std::string ValueBytes(HKEY root, const std::string& path, const std::string& name);

// The washers a test program's WasherFixture registers: each program that
// uses the fixture defines it once, with the families it tests.
void RegisterFixtureWashers(Purlex::WasherTable& table);

// Runs the registered washers as the driver does, with the machine lock held.
class WasherFixture : public WashRunFixture {
protected:
    void SetUp() override {
        WashRunFixture::SetUp();
        RegisterFixtureWashers(table_);
        state_.Wipe = Purlex::WashLevelSettings(0);
    }

    bool Wash(Purlex::TWashListItemType type) { return CallWasher(BuiltIn(type)); }
    bool TestRunOf(Purlex::TWashListItemType type) {
        state_.TestRun = true;
        host_.TestWindowOpen = true;
        return Wash(type);
    }
    // The object's final "Entries/Size" cell.
    std::string Entries() const;
    // Every test-window line that contains `part`.
    Names LinesWith(const std::string& part) const;

    MachineLock lock_;
};

}  // namespace WashTest
