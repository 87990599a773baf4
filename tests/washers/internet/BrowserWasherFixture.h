// Fixture of the browser washer tests: profiles are built in the sandbox's
// real application-data folders (roaming and local) and registry, and
// removed afterwards. The sandbox starts without any of these browsers.
#pragma once

#include <string>
#include <vector>

#include "InternetFixture.h"
#include "RegistryAccess.h"
#include "ShellFolders.h"

namespace BrowserWasherTest {

using InternetTest::Names;

class BrowserWasherFixture : public InternetTest::WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        // Level 2 overwrites, so a cleared file is left with length zero.
        state_.Wipe = Purlex::WashLevelSettings(1);
        ASSERT_NE(appData_, Purlex::kNoSuchFolder);
        ASSERT_NE(local_, Purlex::kNoSuchFolder);
        if (!plantedOutside_) {
            for (const auto& folder : Trees())
                ASSERT_FALSE(TestSupport::Exists(folder)) << "left over in the sandbox: " << folder;
        }
        options_.LogActivities = true;
        log_.Start();
    }
    void TearDown() override {
        for (const auto& folder : Trees())
            TestSupport::RemoveTree(folder);
        for (const char* key :
             {"Software\\Enigma Browser", "Software\\Stilesoft", "Software\\FlashPeak", "Software\\Maxthon"})
            Purlex::RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, key);
        Purlex::RegistryDeleteKeyIfExists(HKEY_LOCAL_MACHINE, "Software\\Enigma Browser");
        WasherFixture::TearDown();
    }

    std::vector<std::string> Trees() const {
        std::vector<std::string> trees{local_ + "Mozilla\\"};
        for (const char* folder : {"Google\\", "Microsoft\\Edge\\", "BraveSoftware\\", "Vivaldi\\", "Opera Software\\"})
            trees.push_back(local_ + folder);
        trees.push_back(appData_ + "Opera Software\\");
        for (const char* folder : {"Mozilla\\", "Netscape\\", "Opera\\", "Advanced Browser\\", "Avant Browser\\",
                                   "Enigma Browser\\", "Stilesoft\\", "SlimBrowser\\"})
            trees.push_back(appData_ + folder);
        return trees;
    }

    // Runs a washer for one object as the wash driver does, on row 0.
    bool Wash(const Purlex::Washer& washer, Purlex::TWashListItemType type) {
        item_.ItemType = type;
        return washer(Call());
    }

    // A file of `size` bytes, its folders made first.
    static void Plant(const std::string& path, unsigned long long size = 10) {
        TestSupport::MakeFolders(path.substr(0, path.rfind('\\') + 1));
        TestSupport::WriteSized(path, size);
    }
    static long long SizeOf(const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
        return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    // The paths of the test window's lines ("BLR path size"), in order.
    Names TestPaths() const {
        Names paths;
        for (std::string line : host_.TestLines) {
            if (line.rfind("BLR ", 0) != 0) continue;
            line = line.substr(4);
            for (int blank = 0; blank < 2 && line.rfind(' ') != std::string::npos; ++blank)
                line.erase(line.rfind(' '));
            paths.push_back(line);
        }
        return paths;
    }

    // Set by a test whose profiles were partly planted before it started.
    bool plantedOutside_ = false;
    const std::string appData_ = Purlex::GetShellFolder(Purlex::ftAppData);
    const std::string local_ = Purlex::GetShellFolder(Purlex::ftLocalAppData);
};

}  // namespace BrowserWasherTest
