// Shared fixture for the engine tests: a scratch folder and the engine's
// process-wide settings put back to their defaults around every test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Erasix.h"
#include "Scratch.h"

namespace EngineTest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Erasix::ResetWipeSettings(); }
    void TearDown() override { Erasix::ResetWipeSettings(); }

    static void Use(int method, int intensity, bool deletes) {
        Erasix::WipeMethod = method;
        Erasix::WipeIntensity = intensity;
        Erasix::WipeDeletes = deletes;
    }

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
