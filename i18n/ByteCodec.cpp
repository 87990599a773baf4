#include "ByteCodec.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Purlex {

float GetSingle(const unsigned char* p) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(GetLE(p, 4)));
}

double GetDouble(const unsigned char* p) {
    return std::bit_cast<double>(GetLE(p, 8));
}

void PutSingle(std::string& out, float v) {
    PutLE(out, std::bit_cast<std::uint32_t>(v), 4);
}

void PutDouble(std::string& out, double v) {
    PutLE(out, std::bit_cast<std::uint64_t>(v), 8);
}

long double GetReal48(const unsigned char* p) {
    const int e = p[0];
    if (e == 0) return 0;
    const std::uint64_t f = GetLE(p + 1, 5) & ((std::uint64_t{1} << 39) - 1);
    const bool negative = (p[5] & 0x80) != 0;
    const long double m = 1 + std::ldexp(static_cast<long double>(f), -39);
    const long double v = std::ldexp(m, e - 129);
    return negative ? -v : v;
}

bool PutReal48(std::string& out, long double v) {
    if (!std::isfinite(v)) return false;
    if (v == 0) {
        PutLE(out, 0, 6);
        return true;
    }
    const bool negative = v < 0;
    int k = 0;
    const long double m = std::frexp(std::fabs(v), &k);  // m in [0.5, 1)
    long double fraction = std::round(std::ldexp(2 * m - 1, 39));
    int e = k + 128;
    if (fraction >= std::ldexp(1.0L, 39)) {  // rounding carried into the next power
        fraction = 0;
        ++e;
    }
    if (e < 1 || e > 255) return false;
    std::uint64_t bits = static_cast<std::uint64_t>(fraction);
    if (negative) bits |= std::uint64_t{1} << 39;
    PutLE(out, static_cast<std::uint64_t>(e) | (bits << 8), 6);
    return true;
}

long double GetExtended(const unsigned char* p) {
    const std::uint64_t mantissa = GetLE(p, 8);
    const unsigned top = static_cast<unsigned>(GetLE(p + 8, 2));
    const bool negative = (top & 0x8000) != 0;
    const int exponent = static_cast<int>(top & 0x7FFF);
    long double v;
    if (exponent == 0x7FFF) {
        v = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // Exponent 0 holds denormals, scaled like exponent 1.
        v = std::ldexp(static_cast<long double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    }
    return negative ? -v : v;
}

void PutExtended(std::string& out, long double v) {
    std::uint64_t mantissa = 0;
    unsigned top = std::signbit(v) ? 0x8000u : 0u;
    if (std::isnan(v)) {
        mantissa = 0xC000000000000000ull;
        top |= 0x7FFF;
    } else if (std::isinf(v)) {
        mantissa = 0x8000000000000000ull;
        top |= 0x7FFF;
    } else if (v != 0) {
        int k = 0;
        const long double m = std::frexp(std::fabs(v), &k);  // m in [0.5, 1)
        int exponent = k - 1 + 16383;
        int shift = 64;
        if (exponent < 1) {  // denormal: keep exponent field 0, shift the mantissa down
            shift += exponent - 1;
            exponent = 0;
        }
        if (exponent >= 0x7FFF) {
            mantissa = 0x8000000000000000ull;
            exponent = 0x7FFF;
        } else if (shift > 0) {
            mantissa = static_cast<std::uint64_t>(std::ldexp(m, shift));
        }
        top |= static_cast<unsigned>(exponent);
    }
    PutLE(out, mantissa, 8);
    PutLE(out, top, 2);
}

}  // namespace Purlex
