// Shared fixture for the engine tests: a scratch folder and the settings the
// engine calls of a test run with.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Erasix.h"
#include "LongPath.h"
#include "Scratch.h"

namespace EngineTest {

class EngineFixture : public ::testing::Test {
protected:
    void Use(int method, int intensity, bool deletes) { settings_ = {method, intensity, deletes}; }

    // The engine's steps on code-page paths, as the tests name their files.
    bool WipeFileAt(const std::string& path) const { return Erasix::WipeFile(path, settings_); }
    bool WipeFolderAt(const std::string& path) const { return Erasix::WipeFolder(path, settings_); }
    std::string ScrambleFileName(const std::string& path) const {
        return Erasix::ShownPath(Erasix::ScrambleFileName(Erasix::LongPath(path), settings_));
    }
    std::string ScrambleFolderName(const std::string& path) const {
        return Erasix::ShownPath(Erasix::ScrambleFolderName(Erasix::LongPath(path), settings_));
    }
    bool DeleteFileReset(const std::string& path) const {
        return Erasix::DeleteFileReset(Erasix::LongPath(path), settings_);
    }
    bool RemoveFolderReset(const std::string& path) const {
        return Erasix::RemoveFolderReset(Erasix::LongPath(path), settings_);
    }
    static HANDLE OpenForOverwrite(const std::string& path) { return Erasix::OpenForOverwrite(Erasix::LongPath(path)); }

    Erasix::TWipeSettings settings_;

    TestSupport::ScratchDir dir_{"engine"};
};

inline unsigned long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return ~0ull;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

inline DWORD Attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

// What a pass with `pattern` leaves in a file of `size` bytes: every 4096-byte
// block starts again at the start of the pattern.
inline std::string ExpectedPassBytes(const Erasix::TPassPattern& pattern, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(pattern[i % Erasix::kBlockSize]);
    return bytes;
}

}  // namespace EngineTest
