// Constants of the build that name this program.
#pragma once

namespace Purlex {

inline constexpr char kProgramTitle[] = "Purlex";
inline constexpr char kProgramLabel[] = "purlex";
inline constexpr char kProgramTag[] = "plx";
inline constexpr char kProgramVersion[] = "2.4.3.1";
inline constexpr int kProgramVersionNumber = 2431;

}  // namespace Purlex
