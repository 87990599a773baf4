// The eight wash levels and the wipe-engine settings each one selects.
#pragma once

#include <array>
#include <string>

namespace Purlex {

struct TWashLevel {
    const char* ItemText;  // the level list's item
    int Method;            // Erasix::WipeMethod
    int Intensity;         // Erasix::WipeIntensity
};

inline constexpr int kNoWashLevel = -1;  // the level list has no selection

extern const std::array<TWashLevel, 8> WashLevels;

struct TWipeSettings {
    int Method;
    int Intensity;
};

// Levels 0-7 as in the table; no selection (or any other index) runs as "1 Delete".
TWipeSettings WashLevelSettings(int index);
// Sets the engine's method and intensity; WipeDeletes is left to the caller.
void ApplyWashLevel(int index);

// The text the "Wash Level:" label shows: the item up to the blank before its first "-".
std::string WashLevelLabel(const std::string& itemText);
// Empty for an index without a level.
std::string WashLevelLabel(int index);

}  // namespace Purlex
