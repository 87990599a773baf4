#include "ActiveXPrograms.h"

#include <windows.h>

#include <vector>

#include "Processes.h"
#include "ShellCommand.h"

namespace Purlex {

namespace {

// A program of the system by its full path, so one of the same name in the
// current folder is never started instead.
std::string SystemProgram(bool windowsFolder, const char* name) {
    char folder[MAX_PATH];
    const UINT length = windowsFolder ? GetWindowsDirectoryA(folder, MAX_PATH) : GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return name;
    return std::string(folder, length) + "\\" + name;
}

}  // namespace

bool UnregisterServerCall(const std::string& serverPath, TProgramCall& call) {
    std::string quoted;
    if (serverPath.empty() || !QuoteArgument(serverPath, quoted)) return false;
    call = {SystemProgram(false, "regsvr32.exe"), "/u /s " + quoted};
    return true;
}

bool DefaultUninstallCall(const std::string& shortInfPath, bool windowsNT, TProgramCall& call) {
    // Quoting only checks here: the installer would take the quotes as part of the path.
    std::string quoted;
    if (shortInfPath.empty() || !QuoteArgument(shortInfPath, quoted)) return false;
    const std::string section = "InstallHinfSection DefaultUninstall 132 " + shortInfPath;
    // Windows 95, 98 and Me keep rundll.exe in the Windows folder.
    call = windowsNT ? TProgramCall{SystemProgram(false, "rundll32.exe"), "setupapi," + section}
                     : TProgramCall{SystemProgram(true, "rundll.exe"), "setupx.dll," + section};
    return true;
}

bool IsWindowsNT() {
    // The high bit of the version is set on Windows 95, 98 and Me only.
    return (GetVersion() & 0x80000000u) == 0;
}

std::string ShortPathOf(const std::string& path) {
    const DWORD needed = GetShortPathNameA(path.c_str(), nullptr, 0);
    if (needed == 0) return path;
    std::vector<char> buffer(needed);
    const DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), needed);
    if (length == 0 || length >= needed) return path;
    return std::string(buffer.data(), length);
}

bool RunAndWaitFor(const TProgramCall& call) {
    return RunAndWait(call.Program, call.Parameters);
}

}  // namespace Purlex
