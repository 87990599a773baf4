// The store's byte formats: floats, scrambling and the password hash.
#include "ByteCodec.h"
#include "StorePassword.h"
#include "TableStoreFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Purlex;

namespace {

// Two lowercase digits per byte, high half first: 0xa0 gives "a0".
std::string Hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Same hex form for a string of raw bytes.
std::string Hex(const std::string& bytes) {
    return Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Real48, KnownEncodings) {
    struct Case {
        long double value;
        const char* hex;
    } cases[] = {
        {0, "000000000000"},
        {1, "810000000000"},
        {-2.5, "8200000000a0"},
        {0.75, "800000000040"},  // 1.5 * 2^-1
        {std::ldexp(1.0L, 126), "ff0000000000"},
    };
    // Each value must encode to exactly the listed bytes and decode back to the same value, so the
    // writer and the reader are checked against each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        std::string bytes;
        ASSERT_TRUE(PutReal48(bytes, c.value));
        EXPECT_EQ(Hex(bytes), c.hex);
        EXPECT_EQ(GetReal48(reinterpret_cast<const unsigned char*>(bytes.data())), c.value);
    }
}

TEST(Real48, ExponentZeroIsZeroWhateverTheFraction) {
    // The first byte is zero and every other byte is 0xFF: the reader must still return 0.
    const unsigned char bytes[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(GetReal48(bytes), 0);
}

TEST(Real48, RefusesWhatItCannotHold) {
    std::string bytes;
    // 2^126 is accepted in KnownEncodings; 2^127 is too large and 2^-129 too small, so these
    // return false, as do infinity and NaN.
    EXPECT_FALSE(PutReal48(bytes, std::ldexp(1.0L, 127)));
    EXPECT_FALSE(PutReal48(bytes, std::ldexp(1.0L, -129)));
    EXPECT_FALSE(PutReal48(bytes, INFINITY));
    EXPECT_FALSE(PutReal48(bytes, NAN));
}

TEST(Real48, KeepsThirtyNineBitsOfFraction) {
    // 1 + 2^-39 survives the round trip only if the lowest of the 39 fraction bits is stored.
    const long double value = 1 + std::ldexp(1.0L, -39);
    std::string bytes;
    ASSERT_TRUE(PutReal48(bytes, value));
    EXPECT_EQ(GetReal48(reinterpret_cast<const unsigned char*>(bytes.data())), value);
}

TEST(Extended, KnownEncodings) {
    struct Case {
        long double value;
        const char* hex;
    } cases[] = {
        {0, "00000000000000000000"},    {1, "0000000000000080ff3f"},        {-2, "000000000000008000c0"},
        {0.1L, "cdccccccccccccccfb3f"}, {INFINITY, "0000000000000080ff7f"},
    };
    // Ten bytes per value, compared as hex, then decoded back; infinity encodes like any other
    // value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        std::string bytes;
        PutExtended(bytes, c.value);
        EXPECT_EQ(Hex(bytes), c.hex);
        EXPECT_EQ(GetExtended(reinterpret_cast<const unsigned char*>(bytes.data())), c.value);
    }
}

TEST(Extended, NanAndDenormalSurvive) {
    std::string bytes;
    PutExtended(bytes, NAN);
    // NaN never compares equal to itself, so it is checked with isnan.
    EXPECT_TRUE(std::isnan(GetExtended(reinterpret_cast<const unsigned char*>(bytes.data()))));
    // 2^-16400 is below the smallest normal 80-bit value, so in that format it is denormal. Where
    // long double is narrower it underflows to zero and the rest of the test is skipped.
    const long double tiny = std::ldexp(1.0L, -16400);
    if (tiny == 0) GTEST_SKIP() << "long double is narrower than 80 bits here";
    bytes.clear();
    PutExtended(bytes, tiny);
    EXPECT_EQ(GetExtended(reinterpret_cast<const unsigned char*>(bytes.data())), tiny);
}

TEST(Scramble, IsAByteBijectionThatHidesText) {
    std::set<int> images;
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t s = ScrambleByte(static_cast<std::uint8_t>(b));
        images.insert(s);
        EXPECT_EQ(UnscrambleByte(s), b);
    }
    // 256 distinct images of the 256 inputs, together with exact inversion, make the scramble a
    // bijection.
    EXPECT_EQ(images.size(), 256u);
    EXPECT_NE(ScrambleByte(0), 0);
    EXPECT_NE(ScrambleByte('a'), 'a');
}

// Compares the results of Sha256 and of Pbkdf2Sha256 at 1, 4096 and 2 iterations with fixed hex
// digests.
TEST(PasswordHash, MatchesPublishedVectors) {
    EXPECT_EQ(Hex(Sha256("abc").data(), 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(Sha256(std::string(1000, 'a')).data(), 32),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    EXPECT_EQ(Hex(Pbkdf2Sha256("password", "salt", 1).data(), 32),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(Hex(Pbkdf2Sha256("password", "salt", 4096).data(), 32),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // A key longer than a hash block is hashed first.
    EXPECT_EQ(Hex(Pbkdf2Sha256(std::string(100, 'k'), "salt", 2).data(), 32),
              "2c1357648009149f57e4d5544c3435bbca87a6b231300fa3abb2a89b50f56ec3");
}

TEST(PasswordBlock, HoldsNoPasswordInTheClearAndChecksIt) {
    const TQBSalt salt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // The block is built from the password and a 16-byte salt.
    const TQBPasswordBlock block = MakePasswordBlock("secret", salt);
    EXPECT_TRUE(HasPassword(block));
    const std::string raw(block.begin(), block.end());
    EXPECT_EQ(raw.find("secret"), std::string::npos);
    EXPECT_TRUE(CheckPassword(block, "secret"));
    // Case, a trailing space, a missing letter and an empty string must all fail.
    for (const char* wrong : {"Secret", "secret ", "secre", ""})
        EXPECT_FALSE(CheckPassword(block, wrong)) << wrong;
    EXPECT_NE(MakePasswordBlock("secret", TQBSalt{}), block);  // the salt matters

    // An empty password makes a block that reports no password.
    EXPECT_FALSE(HasPassword(MakePasswordBlock("", salt)));
}

TEST(PasswordBlock, ZeroInTheFirstPositionMeansNone) {
    TQBPasswordBlock block{};
    // Byte 10 lies outside the leading value, so setting it alone still means no password.
    block[10] = 0x55;
    EXPECT_FALSE(HasPassword(block));
    block[3] = 0x80;  // -0.0 is zero too
    EXPECT_FALSE(HasPassword(block));
    block[3] = 0x40;  // 2.0: a password in an encoding this reader does not know
    EXPECT_TRUE(HasPassword(block));
    // A block that reports a password but was not made here matches no password at all.
    EXPECT_FALSE(CheckPassword(block, "anything"));
}

}  // namespace
