// Pseudo-random source for overwrite patterns and scrambled names:
// xoshiro128** seeded once from the operating system's entropy source.
#pragma once

#include <cstdint>

namespace Erasix {

std::uint32_t NextRandom();
// Uniform in lo..hi (inclusive), without modulo bias.
std::uint32_t RandomInRange(std::uint32_t lo, std::uint32_t hi);

}  // namespace Erasix
