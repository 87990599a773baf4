#include "Processes.h"

#include <shellapi.h>
#include <tlhelp32.h>
#include <psapi.h>

#include "TextCase.h"
#include "WinHandle.h"

#ifndef PROCESS_QUERY_LIMITED_INFORMATION
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#endif

namespace Purlex {
namespace {

using Erasix::UniqueHandle;

bool Launch(const std::string& program, const std::string& parameters, HWND owner, UniqueHandle* process) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // Failures come back as false, never as a box of the shell's own.
    info.fMask = SEE_MASK_FLAG_NO_UI | (process ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.hwnd = owner;
    info.lpFile = program.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) return false;
    if (process) process->reset(info.hProcess);
    return true;
}

// Returns false when a quit message arrived: the application is closing.
bool DispatchPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the main loop
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

bool StillActive(HANDLE process) {
    DWORD code = 0;
    return GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
}

// Calls visit(entry) for each running process other than this one until it
// returns true; whether it did.
bool AnyOtherProcess(const std::function<bool(const PROCESSENTRY32&)>& visit) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        // A process without threads has ended (handles to it keep it listed).
        if (entry.th32ProcessID == self || entry.th32ProcessID == 0 || entry.cntThreads == 0) continue;
        if (visit(entry)) return true;
    }
    return false;
}

}  // namespace

std::string ProcessProgramFile(DWORD pid) {
    using QueryNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);
    // Also answers for 64-bit processes seen from a 32-bit one (Vista and later).
    static const auto queryName = reinterpret_cast<QueryNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
    char path[MAX_PATH + 1];
    if (queryName) {
        UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
        DWORD size = sizeof path;
        if (process && queryName(process.get(), 0, path, &size)) return std::string(path, size);
    }
    UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!process) return {};
    const DWORD n = GetModuleFileNameExA(process.get(), nullptr, path, sizeof path);
    return n > 0 && n < sizeof path ? std::string(path, n) : std::string();
}

std::string FileNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ProgramIsRunning(const std::string& fileName) {
    if (fileName.empty()) return false;
    const std::string wanted = AsciiLower(fileName);
    // The snapshot names the program file; some systems give its whole path.
    return AnyOtherProcess(
        [&](const PROCESSENTRY32& entry) { return AsciiLower(FileNameOfPath(entry.szExeFile)) == wanted; });
}

bool RunAndWait(const std::string& program, const std::string& parameters, const WaitHooks& hooks, HWND owner) {
    UniqueHandle process;
    if (!Launch(program, parameters, owner, &process)) return false;
    if (!process) return true;  // handed to a running program: nothing of ours to wait for
    while (StillActive(process.get())) {
        if (hooks.closing && hooks.closing()) break;
        if (hooks.pumpMessages)
            hooks.pumpMessages();
        else if (!DispatchPendingMessages())
            break;
        // Sleeps until the program ends or a message arrives; the bound lets a
        // closing flag set elsewhere be seen.
        HANDLE handle = process.get();
        MsgWaitForMultipleObjects(1, &handle, FALSE, 100, QS_ALLINPUT);
    }
    return true;
}

bool RunProgram(const std::string& program, const std::string& parameters, HWND owner) {
    return Launch(program, parameters, owner, nullptr);
}

bool KillProcessByPath(const std::string& path) {
    if (path.empty()) return false;
    const std::string wanted = AsciiLower(path);
    bool killed = false;
    AnyOtherProcess([&](const PROCESSENTRY32& entry) {
        if (AsciiLower(ProcessProgramFile(entry.th32ProcessID)) != wanted) return false;
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        killed = process && TerminateProcess(process.get(), kKilledExitCode);
        return true;
    });
    return killed;
}

}  // namespace Purlex
