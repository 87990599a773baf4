// Shared fixture of the Internet washer tests: a recording host, fresh wash
// flags and options, an activity log in a scratch folder, and the lock that
// test programs changing the sandbox's machine state (registry, user folders,
// the URL cache) take, so programs running side by side never meet.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ActivityLog.h"
#include "Erasix.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "MachineLock.h"
#include "WashLevels.h"
#include "Washer.h"
#include "WinHandle.h"

namespace InternetTest {

using Names = std::vector<std::string>;

using MachineLock = TestSupport::MachineLock;

// A real key (with its values and subkeys) kept aside for the test: the
// test sees it missing, and afterwards whatever the test left is removed and
// the old key comes back.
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

private:
    HKEY root_;
    std::string path_;
    bool existed_ = false;
    Snapshot saved_;
};

// Writes a value, making the key.
void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text);
void SetBinary(HKEY root, const std::string& path, const std::string& name, const std::string& bytes);
void DeleteValue(HKEY root, const std::string& path, const std::string& name);
// Type and data; REG_NONE when the value is missing.
SavedKey::Value ReadValue(HKEY root, const std::string& path, const std::string& name);
Names ValueNames(HKEY root, const std::string& path);
bool KeyExists(HKEY root, const std::string& path);
// Removes a key with everything below it.
void DeleteKeyTree(HKEY root, const std::string& path);

class WasherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Erasix::ResetWipeSettings();
        Purlex::ApplyWashLevel(0);
    }
    void TearDown() override { Erasix::ResetWipeSettings(); }

    Purlex::WasherCall Call() const { return {run_, item_, 0}; }
    void MakeTestRun() {
        state_.TestRun = true;
        host_.TestWindowOpen = true;
    }
    // The object's final "Entries/Size" cell.
    std::string Entries() { return host_.RowEntries[0]; }
    Names LinesWith(const std::string& part) const {
        Names found;
        for (const auto& line : host_.TestLines)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }
    std::string Log() const { return TestSupport::ReadBytes(log_.Path()); }

    MachineLock lock_;
    TestSupport::ScratchDir dir_{"internet washers"};
    Purlex::RecordingWashHost host_;
    Purlex::WashState state_;
    Purlex::ActivityLog log_{dir_ / Purlex::kLogFileName};
    Purlex::TWashOptions options_;
    Purlex::WashRun run_{host_, state_, log_, options_};
    Purlex::TWashListItem item_;
};

}  // namespace InternetTest
