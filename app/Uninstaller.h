// "purlex.exe uninstall": starts the uninstaller that the setup registered.
#pragma once

#include <string>

namespace Purlex {

inline constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Purlex";

struct TUninstallCommand {
    std::string Program;
    std::string Parameters;
};

// Splits an "UninstallString": a quoted program is the text between the first
// pair of quotes and its parameters follow the closing quote and one more
// character; otherwise the program ends before the first blank-and-quote and
// the parameters start at that quote.
TUninstallCommand SplitUninstallString(const std::string& text);

// Reads "UninstallString" of the Uninstall key (HKEY_LOCAL_MACHINE) and starts
// it; nothing when it is missing or empty. Whether a program was started.
bool RunUninstaller();

}  // namespace Purlex
