/*
 * Builds and checks the 256-byte password block of a store: a single-precision marker at byte 0, a
 * 16-byte salt at byte 4 and a 32-byte PBKDF2-HMAC-SHA-256 key at byte 20; all other bytes stay
 * zero. Sha256State hashes a stream in 64-byte blocks, HmacSha256 keeps the two keyed states
 * ready, and Pbkdf2Sha256 derives one 32-byte output block from them. MakePasswordBlock writes a
 * block, and CheckPassword recomputes the key from the stored salt and compares it with the stored
 * key.
 */
#include "StorePassword.h"

#include "ByteCodec.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace Purlex {
namespace {

// Layout inside the block. The first 4 bytes are the single-precision marker
// (position 1 of the block's numbers): 1.0 names this encoding.
constexpr std::size_t kMarker = 0, kSalt = 4, kKey = 20;
constexpr float kMarkerValue = 1.0f;
// The count is not stored in the block, so changing it makes every existing block fail
// CheckPassword.
constexpr std::uint32_t kIterations = 20000;

class Sha256State {
public:
    // Bytes collect in block_ and each full 64-byte block is compressed at once. length_ counts
    // every byte, which is why Finish reads it before padding.
    void Update(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            block_[used_++] = data[i];
            if (used_ == 64) {
                Compress();
                used_ = 0;
            }
        }
        length_ += size;
    }
    void Update(const std::string& s) { Update(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }

    std::array<unsigned char, 32> Finish() {
        // Taken before padding, because the padding bytes also pass through Update and raise
        // length_.
        const std::uint64_t bits = length_ * 8;
        const unsigned char pad = 0x80, zero = 0;
        Update(&pad, 1);
        // Pads to 56 bytes in the block, leaving 8 for the length. A 3-byte message gets the 0x80
        // byte, then 52 zeros. A 56-byte message reaches 57 after the 0x80 byte, so its zeros fill
        // that block and run on to 56 in a new one. Finish must be the last call on a state.
        while (used_ != 56)
            Update(&zero, 1);
        unsigned char len[8];
        // The bit length is written big-endian, most significant byte first.
        for (int i = 0; i < 8; ++i)
            len[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        Update(len, 8);
        std::array<unsigned char, 32> out{};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j)
                out[4 * i + j] = static_cast<unsigned char>(h_[i] >> (24 - 8 * j));
        return out;
    }

private:
    // Every shift used lies between 2 and 25, so neither shift here is by 32.
    static std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void Compress() {
        static constexpr std::uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = (std::uint32_t{block_[4 * i]} << 24) | (std::uint32_t{block_[4 * i + 1]} << 16) |
                   (std::uint32_t{block_[4 * i + 2]} << 8) | block_[4 * i + 3];
        // Extends the 16 big-endian words of the block to the 64-word message schedule.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char block_[64] = {};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

using Digest = std::array<unsigned char, 32>;

// HMAC with the key's inner and outer states prepared once, as PBKDF2 reuses them.
class HmacSha256 {
public:
    explicit HmacSha256(const std::string& key) {
        // Per HMAC, a key longer than the 64-byte block is first hashed to 32 bytes; every key is
        // then zero-padded to 64.
        std::string k = key.size() > 64 ? ToString(Sha256(key)) : key;
        k.resize(64, '\0');
        std::string ipad(64, '\0'), opad(64, '\0');
        for (int i = 0; i < 64; ++i) {
            ipad[i] = static_cast<char>(k[i] ^ 0x36);
            opad[i] = static_cast<char>(k[i] ^ 0x5c);
        }
        // Each pad is exactly one block, so it is compressed here and each Mac starts from a state
        // copied after it.
        inner_.Update(ipad);
        outer_.Update(opad);
    }
    Digest Mac(const unsigned char* data, std::size_t size) const {
        // Copying the prepared states keeps Mac const and lets PBKDF2 call it thousands of times
        // without rehashing the key.
        Sha256State in = inner_;
        in.Update(data, size);
        const Digest d = in.Finish();
        Sha256State out = outer_;
        out.Update(d.data(), d.size());
        return out.Finish();
    }
    static std::string ToString(const Digest& d) { return std::string(d.begin(), d.end()); }

private:
    Sha256State inner_, outer_;
};

}  // namespace

std::array<unsigned char, 32> Sha256(const std::string& data) {
    Sha256State s;
    s.Update(data);
    return s.Finish();
}

std::array<unsigned char, 32> Pbkdf2Sha256(const std::string& password, const std::string& salt,
                                           std::uint32_t iterations) {
    const HmacSha256 hmac(password);
    // Only output block 1 is made. Its 32 bytes equal one SHA-256 digest, which is the key length
    // the block stores.
    std::string first = salt + std::string("\0\0\0\1", 4);  // block index 1, big-endian
    Digest u = hmac.Mac(reinterpret_cast<const unsigned char*>(first.data()), first.size());
    Digest result = u;
    // Computes U_i = HMAC(U_{i-1}) and XORs each into the result. An iteration count of 0 or 1
    // both yield U_1 alone.
    for (std::uint32_t i = 1; i < iterations; ++i) {
        u = hmac.Mac(u.data(), u.size());
        for (std::size_t j = 0; j < result.size(); ++j)
            result[j] ^= u[j];
    }
    return result;
}

TQBPasswordBlock MakePasswordBlock(const std::string& password, const TQBSalt& salt) {
    TQBPasswordBlock block{};
    if (password.empty()) return block;
    std::string marker;
    PutSingle(marker, kMarkerValue);
    std::copy(marker.begin(), marker.end(), block.begin() + kMarker);
    // Copies the 16 salt bytes to bytes 4..19, ending where the key starts at 20.
    std::copy(salt.begin(), salt.end(), block.begin() + kSalt);
    const Digest key = Pbkdf2Sha256(password, std::string(salt.begin(), salt.end()), kIterations);
    std::copy(key.begin(), key.end(), block.begin() + kKey);
    return block;
}

TQBSalt RandomSalt() {
    std::random_device device;
    TQBSalt salt{};
    for (auto& b : salt)
        b = static_cast<unsigned char>(device() & 0xFF);
    return salt;
}

bool HasPassword(const TQBPasswordBlock& block) {
    // Any non-zero marker counts as a password, including an unknown encoding. CheckPassword then
    // refuses every password, so a store with such a block does not open.
    return GetSingle(block.data() + kMarker) != 0.0f;
}

bool CheckPassword(const TQBPasswordBlock& block, const std::string& password) {
    // An empty password is refused even when the marker is known.
    if (GetSingle(block.data() + kMarker) != kMarkerValue || password.empty()) return false;
    const std::string salt(block.begin() + kSalt, block.begin() + kKey);
    const Digest key = Pbkdf2Sha256(password, salt, kIterations);
    unsigned char diff = 0;  // compare all bytes, whatever the first mismatch
    for (std::size_t i = 0; i < key.size(); ++i)
        diff |= key[i] ^ block[kKey + i];
    return diff == 0;
}

}  // namespace Purlex
