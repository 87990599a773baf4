#include "ShellOpen.h"

#include <windows.h>
#include <shellapi.h>

#include "ShellCommand.h"
#include "PathMacros.h"
#include "RegistryAccess.h"
#include "TextCase.h"

namespace Purlex {
namespace {

// The open command registered for a file class key such as ".txt"; empty when none.
std::string OpenCommandOf(const std::string& extensionKey) {
    const std::string fileClass = ReadRegistryValue(HKEY_CLASSES_ROOT, extensionKey, "ftString", "");
    if (fileClass.empty()) return {};
    return ReadRegistryValue(HKEY_CLASSES_ROOT, fileClass + "\\Shell\\Open\\Command", "ftString", "");
}

// Our own macros, then the system's variables ("%ProgramFiles%"), which a
// command stored as an expandable string may hold. Placeholders such as "%1"
// are no variables and stay.
std::string ExpandCommand(const std::string& command) {
    const std::string expanded = ExpandPathMacros(command);
    char buffer[4096];
    const DWORD n = ExpandEnvironmentStringsA(expanded.c_str(), buffer, sizeof buffer);
    return n > 0 && n <= sizeof buffer ? std::string(buffer) : expanded;
}

bool Start(const std::string& program, const std::string& parameters, const std::string& folder) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;  // failures come back as false, never as a box of the shell's own
    info.hwnd = GetDesktopWindow();
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info) != FALSE;
}

// The command's parameters followed by the argument, quoted, as the last one.
bool StartWithArgument(const ProgramCommand& command, const std::string& argument, const std::string& folder) {
    std::string quoted;
    if (!QuoteArgument(argument, quoted)) return false;
    // The command interpreter expands "%" even inside quotes.
    if (IsBatchProgram(command.program) && argument.find('%') != std::string::npos) return false;
    const std::string parameters = command.parameters.empty() ? quoted : command.parameters + " " + quoted;
    return Start(command.program, parameters, folder);
}

}  // namespace

bool OpenWithAssociatedProgram(const std::string& extension, const std::string& file) {
    if (file.empty()) return false;
    const std::string key = extension.rfind('.', 0) == 0 ? extension : "." + extension;
    const std::string folder = file.substr(0, file.rfind('\\') + 1);
    const ProgramCommand command = SplitProgramCommand(ExpandCommand(OpenCommandOf(key)));
    if (command.program.empty()) {
        // No usable association: a program file is started itself.
        const bool runnable =
            EndsWithNoCase(file, ".BAT") || EndsWithNoCase(file, ".EXE") || EndsWithNoCase(file, ".COM");
        return runnable && Start(file, "", folder);
    }
    return StartWithArgument(command, file, folder);
}

bool OpenUrlInBrowser(const std::string& address) {
    if (address.empty()) return false;
    std::string command;
    for (const char* key : {".HTML", ".HTM", ".SHTML", ".SHTM"}) {
        if (!RegistryKeyExists(HKEY_CLASSES_ROOT, key)) continue;
        command = OpenCommandOf(key);
        break;
    }
    const ProgramCommand program = SplitProgramCommand(ExpandCommand(command));
    return !program.program.empty() && StartWithArgument(program, EscapeAddress(address), "");
}

}  // namespace Purlex
