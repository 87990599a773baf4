// Starting the programs under test as child processes.
#pragma once

#include <windows.h>

#include <string>

namespace TestSupport {

// Starts `commandLine` (program and arguments) or throws std::runtime_error
// naming it and the system's error code. Under Wine, CreateProcess has been
// seen to fail at once, now and then, while another test program of the
// prefix starts a child of its own; one more try after a moment tells that
// apart from a program that really cannot start.
PROCESS_INFORMATION StartChild(const std::string& commandLine, DWORD flags = 0, STARTUPINFOA* startup = nullptr,
                               bool inheritHandles = false, const char* folder = nullptr);

}  // namespace TestSupport
