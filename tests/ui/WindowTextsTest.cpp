// Every text the main window shows exists in every shipped language, so no
// English leaks into a translated window.
#include <windows.h>

#include <gtest/gtest.h>

#include "Localisation.h"
#include "MainForm.h"
#include "ProgramFolder.h"

namespace {

TEST(ShippedWindowTexts, EveryLanguageHasEveryNumberTheMainWindowUses) {
    const std::vector<int> numbers = Purlex::MainWindowTextNumbers();
    ASSERT_GT(numbers.size(), 50u);
    for (const int lngID : {31, 33, 39, 44, 49}) {
        Purlex::TLanguageTexts texts;
        ASSERT_TRUE(texts.Open(Erasix::ProgramFolder() + Purlex::kLanguageFileName, lngID, Purlex::kMainFormName))
            << lngID;
        for (const int number : numbers)
            EXPECT_NE(texts.FindTag(number), 0) << "language " << lngID << " lacks text " << number;
    }
}

}  // namespace
