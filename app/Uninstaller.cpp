/*
 * Reads the uninstall command that setup registered under HKEY_LOCAL_MACHINE, splits it into
 * program and parameters, and starts it through the shell with the program's folder as working
 * directory.
 */
#include "Uninstaller.h"

#include <windows.h>

#include <shellapi.h>

#include "RegistryAccess.h"

namespace Purlex {

TUninstallCommand SplitUninstallString(const std::string& text) {
    if (!text.empty() && text[0] == '"') {
        const std::size_t close = text.find('"', 1);
        if (close == std::string::npos) return {text.substr(1), ""};
        // For "C:\x.exe" /S the closing quote is at 9, so the program is C:\x.exe and the
        // parameters start at 11, giving /S. When the text ends at that quote, close + 2 passes
        // its size and the parameters are empty.
        return {text.substr(1, close - 1), close + 2 <= text.size() ? text.substr(close + 2) : ""};
    }
    const std::size_t split = text.find(" \"");
    if (split == std::string::npos) return {text, ""};
    return {text.substr(0, split), text.substr(split + 1)};
}

bool RunUninstaller() {
    const std::string text = ReadRegistryValue(HKEY_LOCAL_MACHINE, kUninstallKey, "ftString", "UninstallString");
    if (text.empty()) return false;
    const TUninstallCommand command = SplitUninstallString(text);
    if (command.Program.empty()) return false;
    const std::size_t slash = command.Program.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? std::string() : command.Program.substr(0, slash);
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(GetDesktopWindow(), nullptr, command.Program.c_str(),
                                                command.Parameters.empty() ? nullptr : command.Parameters.c_str(),
                                                folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace Purlex
