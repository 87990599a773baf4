// The words of a program's command line, shared by both programs.
#pragma once

#include <string>
#include <vector>

namespace Erasix {

// Splits a command line into words: blanks and tabs separate them outside
// double quotes, quotes group and are dropped. A backslash is an ordinary
// character, so a quoted folder "C:\My Files\" keeps its trailing backslash.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// The arguments after the program name, in the system's ANSI code page.
std::vector<std::string> ProgramArguments();

}  // namespace Erasix
