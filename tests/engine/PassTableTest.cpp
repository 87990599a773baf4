// Pass counts, flush schedules and the byte and name patterns of each pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Erasix.h"

namespace {

using Erasix::FillNamePattern;
using Erasix::FillPassPattern;
using Erasix::TNamePattern;
using Erasix::TPassPattern;

// Returns {1, ..., count}, the flush set expected when every pass flushes.
std::set<int> AllPasses(int count) {
    std::set<int> passes;
    for (int p = 1; p <= count; ++p)
        passes.insert(p);
    return passes;
}

// One row holds a method and intensity, the pass count PassCount must report, and the passes after
// which FlushAfterPass must return true.
struct Schedule {
    int method;
    int intensity;
    int passes;
    std::set<int> flushed;
};

// The pass count depends only on the method. Intensity 3 flushes after every pass. For methods 2
// and 3, intensity 1 never flushes; method 4 still flushes after passes 9 and 25 at that
// intensity.
TEST(PassTable, PassCountAndFlushScheduleForEveryMethodAndIntensity) {
    const Schedule table[] = {
        {2, 1, 3, {}},
        {2, 2, 3, {2}},
        {2, 3, 3, AllPasses(3)},
        {3, 1, 7, {}},
        {3, 2, 7, {4}},
        {3, 3, 7, AllPasses(7)},
        {4, 1, 35, {9, 25}},
        {4, 2, 35, {4, 9, 25, 31}},
        {4, 3, 35, AllPasses(35)},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << " intensity " << row.intensity);
        EXPECT_EQ(Erasix::PassCount(row.method), row.passes);
        std::set<int> flushed;
        for (int pass = 1; pass <= row.passes; ++pass)
            if (Erasix::FlushAfterPass(row.method, row.intensity, pass)) flushed.insert(pass);
        EXPECT_EQ(flushed, row.flushed);
    }
}

// Methods outside 2 to 4 report zero passes and never flush at any intensity.
TEST(PassTable, MethodsWithoutPassesNeverFlush) {
    for (int method : {-1, 0, 1, 5}) {
        EXPECT_EQ(Erasix::PassCount(method), 0) << method;
        for (int intensity = 1; intensity <= 3; ++intensity)
            EXPECT_FALSE(Erasix::FlushAfterPass(method, intensity, 1)) << method;
    }
}

// The pattern repeated over the whole 4097-byte buffer.
template <typename Buffer>
::testing::AssertionResult Repeats(const Buffer& buffer, std::vector<unsigned char> pattern) {
    // Compares byte i with pattern[i % size] and reports the first mismatch with its index and
    // value.
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const auto got = static_cast<unsigned char>(buffer[i]);
        if (got != pattern[i % pattern.size()])
            return ::testing::AssertionFailure() << "byte " << i << " is 0x" << std::hex << int(got);
    }
    return ::testing::AssertionSuccess();
}

TEST(PassTable, ZeroMethodWritesZerosInEveryPass) {
    TPassPattern pattern;
    for (int pass = 1; pass <= 3; ++pass) {
        // The buffer is refilled with 0x5A before each pass, so any byte FillPassPattern leaves
        // untouched fails the zero check.
        pattern.fill(0x5A);
        FillPassPattern(2, pass, pattern);
        EXPECT_TRUE(Repeats(pattern, {0x00})) << "pass " << pass;
    }
}

// Only the listed passes of method 4 are fixed patterns checked here. The random passes are tested
// further below.
TEST(PassTable, PatternMethodDataPasses) {
    const struct {
        int pass;
        std::vector<unsigned char> bytes;
    } table[] = {
        {5, {0x55}},
        {6, {0xAA}},
        {7, {0x92, 0x49, 0x24}},
        {8, {0x49, 0x24, 0x92}},
        {9, {0x24, 0x92, 0x49}},
        {10, {0x00}},
        {11, {0x11}},
        {12, {0x22}},
        {18, {0x88}},
        {24, {0xEE}},
        {25, {0xFF}},
        {26, {0x92, 0x49, 0x24}},
        {28, {0x24, 0x92, 0x49}},
        {29, {0x6D, 0xB6, 0xDB}},
        {30, {0xB6, 0xDB, 0x6D}},
        {31, {0xDB, 0x6D, 0xB6}},
    };
    TPassPattern pattern;
    for (const auto& row : table) {
        FillPassPattern(4, row.pass, pattern);
        EXPECT_TRUE(Repeats(pattern, row.bytes)) << "pass " << row.pass;
    }
}

// FillNamePattern takes only a pass number. Where its pattern matches the data pattern, as in
// passes 7 and 9, the same bytes are expected.
TEST(PassTable, PatternMethodNamePasses) {
    const struct {
        int pass;
        std::vector<unsigned char> chars;
    } table[] = {
        {5, {'U'}},
        {6, {0xAA}},
        {7, {0x92, 0x49, 0x24}},
        {9, {0x24, 0x92, 0x49}},
        // Names take these where the data passes write 0x00, 0x11 and 0x22.
        {10, {0xCC}},
        {11, {0xDD}},
        {12, {0xEE}},
        {13, {'3'}},
        {14, {'D'}},
        {15, {'U'}},
        {16, {'f'}},
        {17, {'w'}},
        {25, {0xFF}},
        {27, {0x49, 0x24, 0x92}},
        {29, {0x6D, 0xB6, 0xDB}},
        {31, {0xDB, 0x6D, 0xB6}},
    };
    TNamePattern pattern;
    for (const auto& row : table) {
        FillNamePattern(row.pass, pattern);
        EXPECT_TRUE(Repeats(pattern, row.chars)) << "pass " << row.pass;
    }
}

// Passes 1 to 4 draw from 'A' to 'Z', and passes 32 to 35 from 'a' to 'z'. The count check rejects
// a buffer filled with one repeated letter.
TEST(PassTable, RandomNamePassesUseLettersOfTheirCase) {
    TNamePattern pattern;
    for (int pass : {1, 2, 3, 4, 32, 33, 34, 35}) {
        const char first = pass <= 4 ? 'A' : 'a';
        FillNamePattern(pass, pattern);
        EXPECT_TRUE(std::all_of(pattern.begin(), pattern.end(), [&](char c) { return c >= first && c <= first + 25; }))
            << "pass " << pass;
        // 384 random letters are not all the same.
        EXPECT_NE(std::count(pattern.begin(), pattern.end(), pattern[0]), std::ptrdiff_t(pattern.size()));
    }
}

// Random passes of methods 3 and 4: bytes 1..255, drawn afresh for every pass.
TEST(PassTable, RandomDataPassesAreFreshAndNeverZero) {
    const struct {
        int method;
        std::vector<int> passes;
    } table[] = {{3, {1, 2, 3, 4, 5, 6, 7}}, {4, {1, 2, 3, 4, 32, 33, 34, 35}}};
    for (const auto& row : table) {
        TPassPattern previous{};
        for (int pass : row.passes) {
            SCOPED_TRACE(testing::Message() << "method " << row.method << " pass " << pass);
            TPassPattern pattern;
            // A zero fill makes any byte left unwritten count as a zero.
            pattern.fill(0);
            FillPassPattern(row.method, pass, pattern);
            EXPECT_EQ(std::count(pattern.begin(), pattern.end(), 0), 0);
            // Differing from the previous pass shows each pass draws new values instead of reusing
            // the last buffer.
            EXPECT_NE(pattern, previous);
            // 4097 draws over 255 values reach both ends of the range.
            EXPECT_EQ(*std::min_element(pattern.begin(), pattern.end()), 1);
            EXPECT_EQ(*std::max_element(pattern.begin(), pattern.end()), 255);
            previous = pattern;
        }
    }
}

}  // namespace
