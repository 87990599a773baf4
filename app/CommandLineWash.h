// purlex.exe's command line: a wash or a test run of the current user's
// selected objects, without a window, for scripts and scheduled tasks.
//
//     purlex.exe /wash              wash at the saved wash level
//     purlex.exe /preview [file]    test run; results into the file or to
//                                   standard output
//
// Switches are compared without case. Each washed object gets one line with
// its name and entries text ("IE Cache: 12/340 Kb").
#pragma once

#include <string>
#include <vector>

#include "ConsoleOutput.h"
#include "ProgramIdentity.h"

namespace Purlex {

enum class TCommandKind { ckUsage, ckWash, ckPreview, ckInvalid };

struct TPurlexCommand {
    TCommandKind Kind = TCommandKind::ckUsage;
    std::string ResultsFile;  // /preview's file; empty for standard output
    std::string Problem;      // ckInvalid: what is wrong, one line
};

// Whether the arguments ask for the command line rather than the window:
// anything but nothing, "/s" and "uninstall" (compared without case).
bool IsCommandLineRun(const std::vector<std::string>& arguments);

// No arguments, "/?" or "/help": the usage. Anything that is not exactly one
// of the two forms is invalid.
TPurlexCommand ParsePurlexCommand(const std::vector<std::string>& arguments);

enum TExitCode : int {
    ecSuccess = 0,
    ecUsage = 1,             // unknown switch or extra arguments
    ecAlreadyRunning = 2,    // the window or another command-line run
    ecStopped = 3,           // Ctrl+C or Ctrl+Break
    ecNotAllWashed = 4,      // a washer refused its object (its program runs)
    ecResultsNotWritten = 5  // the results file could not be written
};

// Runs the command with the settings, language file and activity log of the
// program folder. Reasons for a non-zero code go to standard error.
int RunPurlexCommand(const TPurlexCommand& command, const ConsoleOutput& console);

}  // namespace Purlex
