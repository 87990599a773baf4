// purlex.exe: the window program, or with "/wash" or "/preview" (or any other
// switch) the command line.
#include <windows.h>

#include "CommandLineWash.h"
#include "ProgramArguments.h"
#include "WindowProgram.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::vector<std::string> arguments = Erasix::ProgramArguments();
    const bool commandLine = !arguments.empty() && Purlex::IsCommandLineRun(arguments);
    if (!commandLine) return Purlex::RunWindowProgram(Purlex::WindowStartOf(arguments));
    const Purlex::ConsoleOutput console;
    return Purlex::RunPurlexCommand(Purlex::ParsePurlexCommand(arguments), console);
}
