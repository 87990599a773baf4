/*
 * Builds a command line that runs the shredder in "/v" mode on one path and starts it from this
 * library's own folder, using that folder as its working directory. The call returns as soon as
 * the process has started, and the new process keeps running on its own.
 */
#include "ShredderStart.h"

#include <windows.h>

#include "ShellExtensionServer.h"

namespace ShellExt {

namespace {

constexpr wchar_t kShredderFile[] = L"BrisqAction.exe";

std::wstring Quoted(const std::wstring& word) {
    return L"\"" + word + L"\"";
}

}  // namespace

std::wstring ShredderCommandLine(const std::wstring& program, const std::wstring& path) {
    // The program name is rejected for the same reason as the path: wrapping a word in quotes
    // cannot carry an embedded double quote.
    if (program.empty() || path.empty() || path.find(L'"') != std::wstring::npos ||
        program.find(L'"') != std::wstring::npos)
        return {};
    // For example, program "C:\A\BrisqAction.exe" and path "D:\x y" give "C:\A\BrisqAction.exe"
    // "/v" "D:\x y", with each of the three words in quotes.
    return Quoted(program) + L" " + Quoted(L"/v") + L" " + Quoted(path);
}

bool StartShredder(const std::wstring& path) {
    const std::wstring folder = ModuleFolderW();
    if (folder.empty()) return false;
    const std::wstring program = folder + kShredderFile;
    // This is a mutable string because CreateProcessW may write into its command-line buffer.
    std::wstring line = ShredderCommandLine(program, path);
    if (line.empty()) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program is named whole: nothing is looked up on the search path.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return false;
    // Both handles are closed straight away; the shredder is never waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace ShellExt
