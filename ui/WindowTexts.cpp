/*
 * Keeps the window language in one file-level value and looks up texts and hints in the language
 * file under the main form's name.
 */
#include "WindowTexts.h"

#include "Localisation.h"

namespace Purlex {

namespace {
int g_lngID = kEnglishLngID;
}  // namespace

void SetWindowLanguage(int lngID) {
    g_lngID = lngID;
}

int WindowLanguage() {
    return g_lngID;
}

std::string WindowText(int number, const std::string& defaultText) {
    return GetText(number, kMainFormName, LanguageFile(), g_lngID, defaultText);
}

std::string WindowHint(int number, const std::string& defaultText) {
    TLanguageTexts texts;
    // The language file is opened again on each call.
    if (!texts.Open(LanguageFile(), g_lngID, kMainFormName)) return defaultText;
    return texts.Hint(texts.FindTag(number)).value_or(defaultText);
}

}  // namespace Purlex
