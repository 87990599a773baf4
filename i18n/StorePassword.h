// The password block of a store: a version marker, a random salt and a
// PBKDF2-HMAC-SHA-256 key of the password, never the password itself.
// Portable (no Win32).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Purlex {

using TQBPasswordBlock = std::array<unsigned char, 256>;
using TQBSalt = std::array<unsigned char, 16>;

// The block for `password` with `salt`; an empty password gives the
// all-zero block that marks a store without password.
TQBPasswordBlock MakePasswordBlock(const std::string& password, const TQBSalt& salt);
// A fresh random salt.
TQBSalt RandomSalt();
// True when the block marks a password (its first number is not zero).
bool HasPassword(const TQBPasswordBlock& block);
// True when `password` is the one the block was made for; false for a block
// in an encoding this program does not know.
bool CheckPassword(const TQBPasswordBlock& block, const std::string& password);

// Exposed for tests against published vectors.
std::array<unsigned char, 32> Sha256(const std::string& data);
std::array<unsigned char, 32> Pbkdf2Sha256(const std::string& password, const std::string& salt,
                                           std::uint32_t iterations);

}  // namespace Purlex
