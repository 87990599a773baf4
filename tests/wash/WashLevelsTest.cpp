// Wash levels: engine settings and the texts of the level list and label.
#include <gtest/gtest.h>

#include "Erasix.h"
#include "WashLevels.h"

namespace {

using namespace Purlex;

// One row of the table: a stored wash level index, the method and intensity that WashLevelSettings
// must give for it, and the label that WashLevelLabel must give.
struct LevelCase {
    int index;
    int method;
    int intensity;
    const char* label;
};

// Rows 0 to 7 are the listed levels. The last two rows show that kNoWashLevel and index 8, one
// past the list, both give method 1, intensity 1 and an empty label.
const LevelCase kLevels[] = {
    {0, 1, 1, "1 Delete"},
    {1, 2, 3, "2 #0 Overwrite & Delete"},
    {2, 3, 1, "3L US DoD, NSA Overwrite & Delete"},
    {3, 3, 2, "3M US DoD, NSA Overwrite & Delete"},
    {4, 3, 3, "3H US DoD, NSA Overwrite & Delete"},
    {5, 4, 1, "4L Secure Deletion, Dr Gutmann full 39 steps"},
    {6, 4, 2, "4M Secure Deletion, Dr Gutmann full 39 steps"},
    {7, 4, 3, "4H Secure Deletion, Dr Gutmann full 39 steps"},
    {kNoWashLevel, 1, 1, ""},
    {8, 1, 1, ""},  // a stored index beyond the list runs like no selection
};

TEST(WashLevels, EachIndexSetsTheEngine) {
    for (const auto& level : kLevels) {
        // Every row shares one test body, so the trace adds the row's index to any failure
        // message.
        SCOPED_TRACE(level.index);
        const Erasix::TWipeSettings settings = WashLevelSettings(level.index);
        EXPECT_EQ(settings.Method, level.method);
        EXPECT_EQ(settings.Intensity, level.intensity);
        EXPECT_TRUE(settings.Deletes);  // each walk says whether it deletes
        EXPECT_EQ(WashLevelLabel(level.index), level.label);
    }
}

TEST(WashLevels, ItemTexts) {
    // Each item text is the label followed by " - Recoverability N%". The high levels (4 and 7)
    // also add "(High, Slow)".
    EXPECT_STREQ(WashLevels[0].ItemText, "1 Delete - Recoverability 100%");
    EXPECT_STREQ(WashLevels[4].ItemText, "3H US DoD, NSA Overwrite & Delete - Recoverability 50% (High, Slow)");
    EXPECT_STREQ(WashLevels[7].ItemText,
                 "4H Secure Deletion, Dr Gutmann full 39 steps - Recoverability 0% (High, Slow)");
    // The string overload returns its argument unchanged. It does not look anything up.
    EXPECT_EQ(WashLevelLabel(std::string("Plain text")), "Plain text");
}

}  // namespace
