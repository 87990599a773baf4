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

// The exit code given to a process ended by KillProcessByPath.
inline constexpr UINT kKilledExitCode = 1;

}  // namespace Purlex
