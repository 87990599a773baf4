#include "Random.h"

#include <windows.h>

#include <chrono>

namespace Erasix {
namespace {

// RtlGenRandom, exported by advapi32 as SystemFunction036.
using RtlGenRandomFn = BOOLEAN(WINAPI*)(PVOID, ULONG);

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

struct Xoshiro128 {
    std::uint32_t s[4];

    Xoshiro128() {
        bool seeded = false;
        if (HMODULE advapi = LoadLibraryA("advapi32.dll")) {
            auto gen =
                reinterpret_cast<RtlGenRandomFn>(reinterpret_cast<void*>(GetProcAddress(advapi, "SystemFunction036")));
            seeded = gen && gen(s, sizeof s);
            FreeLibrary(advapi);
        }
        if (!seeded || (s[0] | s[1] | s[2] | s[3]) == 0) {
            std::uint64_t x =
                static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
            for (auto& word : s)
                word = SplitMix(x);
        }
    }

    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Xoshiro128& Generator() {
    static Xoshiro128 generator;
    return generator;
}

}  // namespace

std::uint32_t NextRandom() {
    return Generator().Next();
}

std::uint32_t RandomInRange(std::uint32_t lo, std::uint32_t hi) {
    const std::uint32_t span = hi - lo + 1;
    if (span == 0) return NextRandom();
    // Reject the top sliver so every value is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t r;
    do
        r = NextRandom();
    while (r >= limit);
    return lo + r % span;
}

}  // namespace Erasix
