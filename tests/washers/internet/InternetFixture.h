// Shared fixture of the Internet washer tests: the wash-run fixture of
// tests/support and the lock that test programs changing the sandbox's
// machine state (registry, user folders, the URL cache) take, so programs
// running side by side never meet.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ActivityLog.h"
#include "Erasix.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "MachineLock.h"
#include "SavedKey.h"
#include "WashLevels.h"
#include "WashRunFixture.h"
#include "Washer.h"
#include "WinHandle.h"

namespace InternetTest {

using Names = std::vector<std::string>;

using MachineLock = TestSupport::MachineLock;

using TestSupport::DeleteKeyTree;
using TestSupport::KeyExists;
using TestSupport::SavedKey;

// Writes a value, making the key.
void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text);
void SetBinary(HKEY root, const std::string& path, const std::string& name, const std::string& bytes);
void DeleteValue(HKEY root, const std::string& path, const std::string& name);
// Type and data; REG_NONE when the value is missing.
SavedKey::Value ReadValue(HKEY root, const std::string& path, const std::string& name);
Names ValueNames(HKEY root, const std::string& path);

// The wash-run fixture of tests/support with one entry of the test's own,
// run on row 0, and the machine lock held.
class WasherFixture : public WashTest::WashRunFixture {
protected:
    void SetUp() override {
        WashRunFixture::SetUp();
        state_.Wipe = Purlex::WashLevelSettings(0);
    }

    Purlex::WasherCall Call() const { return {run_, item_, 0}; }
    void MakeTestRun() {
        state_.TestRun = true;
        host_.TestWindowOpen = true;
    }
    // The object's final "Entries/Size" cell.
    std::string Entries() { return host_.RowEntries[0]; }
    Names LinesWith(const std::string& part) const { return WashTest::LinesWith(host_.TestLines, part); }
    std::string Log() const { return TestSupport::ReadBytes(log_.Path()); }

    MachineLock lock_;
    Purlex::TWashListItem item_;
};

}  // namespace InternetTest
