// The shutdown tasks on the NT family of Windows (every Windows this program
// runs on): with "Wash On Windows Shutdown" ticked, the first query before a
// log-off or shutdown is refused, a wash runs from the message loop, and then
// the program logs off or shuts down Windows itself; "Wash And Shutdown
// Windows" washes and powers off on a click.
#pragma once

#include <windows.h>

#include <functional>

namespace Purlex {

// Posted to the main window by a refused end query: wash, then end Windows.
inline constexpr UINT WM_SHUTDOWN_WASH = 0x1401;

// ExitWindowsEx's flags by kind: shut down, power off, restart, log off.
enum class TExitWindowsKind { Shutdown = 0, PowerOff = 1, Reboot = 2, Logoff = 3 };
UINT ExitWindowsFlags(TExitWindowsKind kind);
// Enables the shutdown privilege of the process and asks Windows to end;
// true when Windows took the request.
bool EndWindows(TExitWindowsKind kind);

struct TShutdownActions {
    std::function<bool()> WashOnShutdown;  // the option
    std::function<bool()> Washing;
    std::function<void()> PostShutdownWash;
    std::function<void()> RunWash;  // shows the wash page and washes; returns when done
    std::function<bool(TExitWindowsKind)> EndWindows;
    // Told once either flag is set: the program ends with Windows.
    std::function<void()> WindowsEnding;
    // Why shutdown waits, shown by Windows while the wash runs; false: gone.
    std::function<void(bool washing)> ShutdownReason;
};

class TShutdownTasks {
public:
    explicit TShutdownTasks(TShutdownActions actions) : actions_(std::move(actions)) {}

    // WM_QUERYENDSESSION; true lets Windows go on, false refuses.
    bool QueryEnd(bool logoff);
    // The button (`fromButton`) or WM_SHUTDOWN_WASH. A shutdown wash asked for
    // during another wash waits for it to end (WashEnded).
    void WashAndShutdown(bool fromButton);
    // A wash has ended: runs a shutdown wash that waited for it.
    void WashEnded();

    bool LogoffRequested() const { return logoff_; }
    bool ShutdownRequested() const { return shutdown_; }

private:
    void SetBoth();

    TShutdownActions actions_;
    bool logoff_ = false;
    bool shutdown_ = false;
    bool waiting_ = false;
};

}  // namespace Purlex
