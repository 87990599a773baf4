// Little-endian integers and the store's float formats, read from and written
// to byte buffers. Portable: no host byte order or long double layout assumed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Purlex {

inline std::uint64_t GetLE(const unsigned char* p, std::size_t bytes) {
    std::uint64_t v = 0;
    for (std::size_t i = bytes; i-- > 0;)
        v = (v << 8) | p[i];
    return v;
}

inline void PutLE(std::string& out, std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i, v >>= 8)
        out.push_back(static_cast<char>(v & 0xFF));
}

inline std::int32_t GetI32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLE(p, 4)));
}

float GetSingle(const unsigned char* p);
double GetDouble(const unsigned char* p);
void PutSingle(std::string& out, float v);
void PutDouble(std::string& out, double v);

// 48-bit real: byte 0 exponent (0 = zero), bytes 1..5 a 39-bit fraction with
// the sign in the top bit of byte 5; value (-1)^s (1 + f/2^39) 2^(e-129).
long double GetReal48(const unsigned char* p);
// False when the value is out of the format's range or not finite.
bool PutReal48(std::string& out, long double v);

// 80-bit extended: 64-bit mantissa with explicit integer bit, then 15-bit
// exponent (bias 16383) and sign.
long double GetExtended(const unsigned char* p);
void PutExtended(std::string& out, long double v);

}  // namespace Purlex
