// What one overwrite pass leaves in a real file.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTest.h"
#include "WinHandle.h"

namespace {

using EngineTest::EngineFixture;
using EngineTest::ExpectedPassBytes;
using EngineTest::FileSize;
using Erasix::TPassPattern;
using Erasix::UniqueHandle;

// Adds nothing to EngineFixture; the tests use its scratch folder dir_.
class OverwritePass : public EngineFixture {};

// Its three-byte cycle does not divide 4096, so a restart at each block boundary shows up in the
// bytes.
TPassPattern ThreeBytePattern() {
    TPassPattern pattern;
    Erasix::FillPassPattern(4, 7, pattern);  // 0x92 0x49 0x24 repeated
    return pattern;
}

// 5000 bytes are one full 4096-byte block plus 904 bytes. Byte 4095 is pattern[4095], and 4095 mod
// 3 = 0 gives 0x92. A continuous run would put pattern[4096] = 0x49 at byte 4096, but the restart
// puts pattern[0] = 0x92 there.
TEST_F(OverwritePass, EveryBlockStartsAtThePatternStart) {
    const std::string file = dir_ / "data.bin";
    TestSupport::WriteSized(file, 5000, 'x');
    const TPassPattern pattern = ThreeBytePattern();

    UniqueHandle handle(OpenForOverwrite(file));
    ASSERT_TRUE(handle);
    EXPECT_TRUE(Erasix::OverwritePass(handle.get(), pattern));
    handle.reset();

    const std::string bytes = TestSupport::ReadBytes(file);
    ASSERT_EQ(bytes.size(), 5000u);
    // 4096 is not a multiple of 3: the second block restarts the sequence.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 4096, pattern.begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
    // The 904 tail bytes must match the pattern from its start, not continue from index 4096.
    EXPECT_TRUE(std::equal(bytes.begin() + 4096, bytes.end(), pattern.begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
    EXPECT_EQ(static_cast<unsigned char>(bytes[4095]), 0x92);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4096]), 0x92);
}

// Random patterns show any misplaced block; the last size spans more than one
// write chunk.
TEST_F(OverwritePass, CoversTheWholeFileWithoutChangingItsLength) {
    // Covers an empty file (nothing to write), one byte, exactly one block, a block plus a partial
    // block, and a size larger than a single write chunk.
    for (std::size_t size :
         {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(5000), std::size_t(3 * 1024 * 1024 + 5000)}) {
        SCOPED_TRACE(size);
        const std::string file = dir_ / ("size" + std::to_string(size));
        TestSupport::WriteSized(file, size, '\0');
        TPassPattern pattern;
        Erasix::FillPassPattern(3, 1, pattern);

        UniqueHandle handle(OpenForOverwrite(file));
        ASSERT_TRUE(handle);
        EXPECT_TRUE(Erasix::OverwritePass(handle.get(), pattern));
        handle.reset();

        // The length must not change, so the last partial block is written only up to the file's
        // end, not padded to 4096 bytes.
        EXPECT_EQ(FileSize(file), size);
        EXPECT_TRUE(TestSupport::ReadBytes(file) == ExpectedPassBytes(pattern, size));
    }
}

// The file starts as zeros and random passes draw bytes from 1 to 255. No zero left after a pass
// means every byte was overwritten. The same handle serves both passes, so each pass must start
// again from offset 0.
TEST_F(OverwritePass, RandomPassesNeverWriteZero) {
    const std::string file = dir_ / "random.bin";
    TestSupport::WriteSized(file, 5000, '\0');
    UniqueHandle handle(OpenForOverwrite(file));
    ASSERT_TRUE(handle);
    for (int method : {3, 4}) {
        TPassPattern pattern;
        Erasix::FillPassPattern(method, 1, pattern);
        ASSERT_TRUE(Erasix::OverwritePass(handle.get(), pattern));
        const std::string bytes = TestSupport::ReadBytes(file);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 0) << "method " << method;
    }
}

// An invalid handle and a read-only handle must both fail. The content is compared after the
// read-only handle is closed, to show that no partial write happened.
TEST_F(OverwritePass, FailsWithoutAWritableHandle) {
    const std::string file = dir_ / "kept.bin";
    TestSupport::WriteBytes(file, "unchanged");
    const TPassPattern pattern = ThreeBytePattern();
    EXPECT_FALSE(Erasix::OverwritePass(INVALID_HANDLE_VALUE, pattern));

    UniqueHandle readOnly(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(Erasix::OverwritePass(readOnly.get(), pattern));
    readOnly.reset();
    EXPECT_EQ(TestSupport::ReadBytes(file), "unchanged");
}

// A pass covers the whole file, not only the low 32 bits of its size.
TEST_F(OverwritePass, CoversFilesOfFourGibibytesAndMore) {
    // 4 GiB + 5000 needs more than 32 bits. A pass that used only the low half of the size would
    // cover just 5000 bytes.
    constexpr unsigned long long kFourGiB = 4ull << 30;
    constexpr unsigned long long kSize = kFourGiB + 5000;
    ULARGE_INTEGER freeBytes{};
    ASSERT_TRUE(GetDiskFreeSpaceExA(dir_.path().c_str(), &freeBytes, nullptr, nullptr));
    if (freeBytes.QuadPart < (12ull << 30)) GTEST_SKIP() << "needs 12 GiB free on the scratch drive";

    const std::string file = dir_ / "large.bin";
    UniqueHandle handle(CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(handle);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(kSize);
    ASSERT_TRUE(SetFilePointerEx(handle.get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(handle.get()));

    const TPassPattern pattern = ThreeBytePattern();
    EXPECT_TRUE(Erasix::OverwritePass(handle.get(), pattern));
    EXPECT_EQ(FileSize(file), kSize);

    // On a failed seek or read, the lambda returns fewer bytes, possibly none, so the comparison
    // fails instead of passing on unread data.
    auto readAt = [&](unsigned long long offset, DWORD count) {
        std::string bytes(count, '\0');
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD got = 0;
        if (!SetFilePointerEx(handle.get(), at, nullptr, FILE_BEGIN) ||
            !ReadFile(handle.get(), bytes.data(), count, &got, nullptr))
            got = 0;
        bytes.resize(got);
        return bytes;
    };
    // Each block restarts the pattern, so the byte at an absolute offset is pattern[offset %
    // 4096]. 4 GiB is a multiple of 4096, so kFourGiB starts a block.
    auto expectedAt = [&](unsigned long long offset, DWORD count) {
        std::string bytes(count, '\0');
        for (DWORD i = 0; i < count; ++i)
            bytes[i] = static_cast<char>(pattern[(offset + i) % 4096]);
        return bytes;
    };
    // The offsets read the last 8192 bytes below 4 GiB, then 5000 bytes from 4 GiB, then 904 bytes
    // from kFourGiB + 4096, the final partial block. The count is clipped by kSize - offset.
    for (unsigned long long offset : {kFourGiB - 8192, kFourGiB, kSize - 5000, kSize - 904}) {
        const DWORD count = static_cast<DWORD>(std::min<unsigned long long>(8192, kSize - offset));
        EXPECT_TRUE(readAt(offset, count) == expectedAt(offset, count)) << "at " << offset;
    }
}

}  // namespace
