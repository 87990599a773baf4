/*
 * Decides once, at construction, where each of the two text streams goes and how it is written.
 * Each inherited standard handle that still leads to a pipe, file or console is kept. A missing
 * one is filled with the parent's console, opened as CONOUT$ after attaching to it. Write then
 * uses console writes for console handles and file writes for all others.
 */
#include "ConsoleOutput.h"

namespace Purlex {

namespace {

// A handle the process inherited and that still leads somewhere.
HANDLE InheritedHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    // FILE_TYPE_UNKNOWN marks a handle that leads nowhere usable, so it counts as none and the
    // parent's console may take its place.
    return GetFileType(handle) == FILE_TYPE_UNKNOWN ? nullptr : handle;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, which tells a console apart from a pipe or
    // a file.
    return handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

ConsoleOutput::ConsoleOutput() {
    out_ = InheritedHandle(STD_OUTPUT_HANDLE);
    err_ = InheritedHandle(STD_ERROR_HANDLE);
    // Started from a console without redirection: write into that console.
    if ((!out_ || !err_) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        console_.reset(CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
        if (console_) {
            if (!out_) out_ = console_.get();
            if (!err_) err_ = console_.get();
        }
    }
    outIsConsole_ = IsConsole(out_);
    errIsConsole_ = IsConsole(err_);
}

void ConsoleOutput::Write(HANDLE handle, bool isConsole, const std::string& text) {
    // With neither an inherited handle nor an attached console the text is dropped; write failures
    // are not reported either.
    if (handle == nullptr) return;
    DWORD written = 0;
    if (isConsole)
        WriteConsoleA(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    else
        WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace Purlex
