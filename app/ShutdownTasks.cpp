/*
 * Turns an end-of-session query into a wash followed by the program's own log-off or power-off.
 * With the option on, QueryEnd refuses the first query and posts a shutdown wash. WashAndShutdown
 * runs that wash, or, while another wash runs, marks it waiting so that WashEnded posts it again.
 * Once a wash has run, or a query was let through, both flags are set and every later query
 * passes.
 */
#include "ShutdownTasks.h"

#include "WinHandle.h"

namespace Purlex {

UINT ExitWindowsFlags(TExitWindowsKind kind) {
    switch (kind) {
        case TExitWindowsKind::Shutdown:
            return EWX_SHUTDOWN;
        case TExitWindowsKind::PowerOff:
            return EWX_SHUTDOWN | EWX_POWEROFF;
        case TExitWindowsKind::Reboot:
            return EWX_REBOOT;
        case TExitWindowsKind::Logoff:
            break;
    }
    // Logoff, and any value outside the four kinds, gives a log-off.
    return EWX_LOGOFF;
}

bool EndWindows(TExitWindowsKind kind) {
    HANDLE raw = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
        const Erasix::UniqueHandle token(raw);
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    }
    // A failure while enabling the privilege is not reported; only ExitWindowsEx's answer decides
    // the result.
    return ExitWindowsEx(ExitWindowsFlags(kind), 0xFFFFFFFF) != FALSE;
}

void TShutdownTasks::SetBoth() {
    logoff_ = shutdown_ = true;
    if (actions_.WindowsEnding) actions_.WindowsEnding();
}

bool TShutdownTasks::QueryEnd(bool logoff) {
    // Once either flag is set, each later query is let through, so the program refuses at most one
    // query.
    if (!actions_.WashOnShutdown() || logoff_ || shutdown_) {
        SetBoth();
        return true;
    }
    logoff_ = logoff;
    shutdown_ = !logoff;
    actions_.PostShutdownWash();
    return false;
}

void TShutdownTasks::WashAndShutdown(bool fromButton) {
    if (actions_.Washing()) {
        // The button does nothing meanwhile; a refused end query must not be lost.
        if (!fromButton) waiting_ = true;
        return;
    }
    waiting_ = false;
    // The button always powers off; a posted wash logs off only when the refused query was for a
    // log-off.
    const bool logoffOnly = !fromButton && logoff_;
    if (actions_.ShutdownReason) actions_.ShutdownReason(true);
    actions_.RunWash();
    if (actions_.ShutdownReason) actions_.ShutdownReason(false);
    SetBoth();
    actions_.EndWindows(logoffOnly ? TExitWindowsKind::Logoff : TExitWindowsKind::PowerOff);
}

void TShutdownTasks::WashEnded() {
    if (waiting_) {
        waiting_ = false;
        actions_.PostShutdownWash();
    }
}

}  // namespace Purlex
