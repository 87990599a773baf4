// purlex.exe. The window program is still to come; until then the program
// runs the command line alone.
#include <windows.h>

#include "CommandLineWash.h"
#include "ProgramArguments.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const Purlex::ConsoleOutput console;
    return Purlex::RunPurlexCommand(Purlex::ParsePurlexCommand(Erasix::ProgramArguments()), console);
}
