// The browsers' own settings that make them close without asking and keep
// their traces for the washers: written every time the settings are loaded.
#pragma once

#include <string>

namespace Purlex {

// Writes the two Internet Explorer values always, and each other browser's
// values only when its folder exists under `appData` (the user's
// application-data folder, with a trailing backslash). Registry values go to
// HKEY_CURRENT_USER. Writes that fail are ignored.
void AdjustBrowserSettings(const std::string& appData);
// The same for the current user's application-data folder.
void AdjustBrowserSettings();

}  // namespace Purlex
