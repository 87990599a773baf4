// purlex.exe started as a window program: one instance per session, "/s"
// starts hidden in the tray, "uninstall" closes a running instance and starts
// the uninstaller.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

enum class TWindowStart { Show, Hidden, Uninstall };

// The first argument, compared without case: "uninstall", "/s"; others show.
TWindowStart WindowStartOf(const std::vector<std::string>& arguments);

// Runs the program's window until it closes; the exit code.
int RunWindowProgram(TWindowStart start);

}  // namespace Purlex
