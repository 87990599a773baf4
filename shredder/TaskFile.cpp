/*
 * Keeps the deferred deletion task: the list is read and written as text lines, and new paths are
 * merged into it without duplicates. It also writes and removes the RunOnce value whose command
 * runs the shredder on that file.
 */
#include "TaskFile.h"

#include <windows.h>

#include <algorithm>

#include "TextLines.h"
#include "WinHandle.h"

namespace Shredder {

std::optional<std::vector<std::string>> LoadTaskFile(const std::string& path) {
    return ReadTextLines(path);
}

void MergeTaskPaths(std::vector<std::string>& lines, const std::vector<std::string>& newPaths) {
    // The header and blank lines are removed even when there are no new paths.
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line == kTaskFileHeader; });
    for (const auto& path : newPaths) {
        if (path.empty() || path == kTaskFileHeader) continue;
        // Because each added path joins `lines`, repeats within newPaths are dropped as well. For
        // example, {"C:\a"} merged with {"c:\A", "C:\b", "C:\B"} gives {"C:\a", "C:\b"}.
        const bool known =
            std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return SameText(line, path); });
        if (!known) lines.push_back(path);
    }
}

bool SaveTaskFile(const std::string& path, const std::vector<std::string>& lines) {
    return WriteTextLines(path, lines);
}

std::string DeferredTaskCommand(const std::string& programFolder) {
    auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    return quoted(programFolder + kShredderExeName) + " " + quoted("/t") + " " + quoted(programFolder + kTaskFileName);
}

bool RegisterDeferredTask(const std::string& programFolder) {
    Erasix::RegKey key;
    // The key is created if it is missing, and only the right to set values is requested.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::string command = DeferredTaskCommand(programFolder);
    // The size passed includes the terminating null, as REG_SZ data carries it.
    return RegSetValueExA(key.get(), kRunOnceValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                          static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

bool UnregisterDeferredTask() {
    Erasix::RegKey key;
    const LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, KEY_SET_VALUE, key.put());
    // A missing key holds no value, so there is nothing to remove.
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    const LONG deleted = RegDeleteValueA(key.get(), kRunOnceValueName);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

}  // namespace Shredder
