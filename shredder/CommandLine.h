// BrisqAction.exe's command line: mode ("/v" or "/t") and a path.
#pragma once

#include <string>
#include <vector>

namespace Shredder {

enum class TShredMode { smNone, smPath, smTaskFile };

struct TShredCommand {
    TShredMode Mode = TShredMode::smNone;
    std::string Path;
};

// Splits a command line into words: blanks and tabs separate them outside
// double quotes, quotes group and are dropped. A backslash is an ordinary
// character, so a quoted folder "C:\My Files\" keeps its trailing backslash.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// The arguments after the program name, in the system's ANSI code page.
std::vector<std::string> ProgramArguments();

// "/v" path or "/t" task file, either case; anything else, or fewer than two
// arguments, is nothing to do.
TShredCommand ParseShredCommand(const std::vector<std::string>& arguments);

}  // namespace Shredder
