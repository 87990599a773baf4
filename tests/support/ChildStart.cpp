/*
 * Starts a child process from a command line, making one more try after 250 ms when the first
 * fails, and throws with the last system error code if both fail.
 */
#include "ChildStart.h"

#include <stdexcept>

namespace TestSupport {

PROCESS_INFORMATION StartChild(const std::string& commandLine, DWORD flags, STARTUPINFOA* startup, bool inheritHandles,
                               const char* folder) {
    STARTUPINFOA plain{};
    plain.cb = sizeof plain;
    // Without the caller's startup info, a zeroed one with only its size set is used.
    if (!startup) startup = &plain;
    DWORD error = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) Sleep(250);
        // A fresh copy is taken for each attempt, so a second try never starts from a buffer the
        // first one changed.
        std::string line = commandLine;  // CreateProcessA may write into it
        PROCESS_INFORMATION info{};
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE, flags, nullptr,
                           folder, startup, &info))
            return info;
        // The error of the last failed attempt is the one reported.
        error = GetLastError();
    }
    throw std::runtime_error("cannot start " + commandLine + " (error " + std::to_string(error) + ")");
}

}  // namespace TestSupport
