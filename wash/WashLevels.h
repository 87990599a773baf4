// The eight wash levels and the wipe-engine settings each one selects.
#pragma once

#include <array>
#include <string>

#include "Erasix.h"

namespace Purlex {

struct TWashLevel {
    const char* ItemText;  // the level list's item
    int Method;            // Erasix::TWipeSettings::Method
    int Intensity;         // Erasix::TWipeSettings::Intensity
};

inline constexpr int kNoWashLevel = -1;  // the level list has no selection

extern const std::array<TWashLevel, 8> WashLevels;

// Levels 0-7 as in the table; no selection (or any other index) runs as "1 Delete".
// Deletes is true: each walk says whether it deletes or clears.
Erasix::TWipeSettings WashLevelSettings(int index);

// The text the "Wash Level:" label shows: the item up to the blank before its first "-".
std::string WashLevelLabel(const std::string& itemText);
// Empty for an index without a level.
std::string WashLevelLabel(int index);

}  // namespace Purlex
