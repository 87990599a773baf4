/*
 * Holds the table of wash levels, each with its list text and the engine's method and intensity,
 * and turns a list index into wipe settings or into the short text of the "Wash Level:" label.
 * Both index lookups go through ValidLevel, so kNoWashLevel and any other out-of-range index take
 * the fallback path.
 */
#include "WashLevels.h"

namespace Purlex {

const std::array<TWashLevel, 8> WashLevels = {{
    {"1 Delete - Recoverability 100%", 1, 1},
    {"2 #0 Overwrite & Delete - Recoverability 100%", 2, 3},
    {"3L US DoD, NSA Overwrite & Delete - Recoverability 100% (Low, Fast)", 3, 1},
    {"3M US DoD, NSA Overwrite & Delete - Recoverability 90% (Medium, Average)", 3, 2},
    {"3H US DoD, NSA Overwrite & Delete - Recoverability 50% (High, Slow)", 3, 3},
    {"4L Secure Deletion, Dr Gutmann full 39 steps - Recoverability 5% (Low, Fast)", 4, 1},
    {"4M Secure Deletion, Dr Gutmann full 39 steps - Recoverability 1% (Medium, Average)", 4, 2},
    {"4H Secure Deletion, Dr Gutmann full 39 steps - Recoverability 0% (High, Slow)", 4, 3},
}};

namespace {

bool ValidLevel(int index) {
    return index >= 0 && index < static_cast<int>(WashLevels.size());
}

}  // namespace

Erasix::TWipeSettings WashLevelSettings(int index) {
    // The fallback gives the same method and intensity as row 0, "1 Delete".
    if (!ValidLevel(index)) return {.Method = 1, .Intensity = 1, .Deletes = true};
    return {.Method = WashLevels[index].Method, .Intensity = WashLevels[index].Intensity, .Deletes = true};
}

std::string WashLevelLabel(const std::string& itemText) {
    std::size_t cut = itemText.find('-');
    if (cut == std::string::npos) return itemText;
    // For "3H US DoD, NSA Overwrite & Delete - Recoverability 50% (High, Slow)", cut first lands
    // on the '-'. It then steps back over the blank, leaving "3H US DoD, NSA Overwrite & Delete".
    if (cut > 0 && itemText[cut - 1] == ' ') --cut;
    return itemText.substr(0, cut);
}

std::string WashLevelLabel(int index) {
    return ValidLevel(index) ? WashLevelLabel(WashLevels[index].ItemText) : std::string();
}

}  // namespace Purlex
