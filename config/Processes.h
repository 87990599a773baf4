// Starting programs, waiting for them, and ending a running program by its file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace Purlex {

// How a wait lets the application live: `pumpMessages` runs its pending window
// messages (by default they are dispatched here, and a quit message ends the
// wait), `closing` says that the application is terminating.
struct WaitHooks {
    std::function<void()> pumpMessages;
    std::function<bool()> closing;
};

// Starts `program` through the shell (default verb, shown normally, owned by
// `owner`) and waits until it has ended or the application is closing. False
// when it cannot be started; no time limit.
bool RunAndWait(const std::string& program, const std::string& parameters, const WaitHooks& hooks = {},
                HWND owner = nullptr);
// The same without waiting; whether it started.
bool RunProgram(const std::string& program, const std::string& parameters, HWND owner = nullptr);

// Terminates the first running process whose program file is `path`, compared
// without regard to the case of A to Z; true when one was terminated. This
// process itself is never terminated.
bool KillProcessByPath(const std::string& path);

// The program file (full path) of the running process `pid`; empty when it
// cannot be asked.
std::string ProcessProgramFile(DWORD pid);
// The file name of a path: the text after its last backslash or slash.
std::string FileNameOfPath(const std::string& path);
// Whether a process other than this one runs a program file named `fileName`
// (a name alone, such as "chrome.exe"), compared without regard to the case
// of A to Z.
bool ProgramIsRunning(const std::string& fileName);

// The exit code given to a process ended by KillProcessByPath.
inline constexpr UINT kKilledExitCode = 1;

}  // namespace Purlex
