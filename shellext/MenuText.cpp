/*
 * Looks up the shred command's text in the language file in the given folder, choosing the
 * language from the user's settings file there.
 */
#include "MenuText.h"

#include <windows.h>

#include "Localisation.h"
#include "Options.h"

namespace ShellExt {

namespace {

constexpr int kShredMenuTextNumber = 1019;
constexpr char kShredMenuDefault[] = "Shred with Purlex";

}  // namespace

std::string ShredMenuText(const std::string& folder) {
    // Without a folder neither file can be found, so the English default is used.
    if (folder.empty()) return kShredMenuDefault;
    const std::string settings = Purlex::SettingsFilePath(folder);
    const int lngID =
        static_cast<int>(GetPrivateProfileIntA(Purlex::OptionsSection(Purlex::ReadCurrentUserName()).c_str(), "LngID",
                                               Purlex::DefaultLngID(), settings.c_str()));
    return Purlex::GetText(kShredMenuTextNumber, Purlex::kMainFormName, folder + Purlex::kLanguageFileName, lngID,
                           kShredMenuDefault);
}

}  // namespace ShellExt
