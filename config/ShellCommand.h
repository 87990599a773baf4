// Building command lines for programs started with a file or web address.
#pragma once

#include <string>

namespace Purlex {

// `argument` in double quotes so that the usual command-line parsing gives it
// back as exactly one argument (backslashes before the closing quote are
// doubled). False, and nothing written, when it holds a double quote or a
// control character, which could end the argument or the command early.
bool QuoteArgument(const std::string& argument, std::string& quoted);

// A web address made fit for QuoteArgument: double quotes and control
// characters are percent-encoded, as they are not allowed in an address anyway.
std::string EscapeAddress(const std::string& address);

struct ProgramCommand {
    std::string program;     // empty when no program was found
    std::string parameters;  // the command's own parameters, without placeholders
};

// Splits an association's command line after its placeholders ("%1", "%L" ...)
// and double quotes are removed: the program runs up to and including the
// first ".BAT", ".EXE" or ".COM" (tried in that order, any letter case) that
// ends the text or is followed by a blank; the parameters are what follows that blank.
ProgramCommand SplitProgramCommand(const std::string& commandLine);

// True for a batch file, whose arguments the command interpreter expands ("%").
bool IsBatchProgram(const std::string& program);

}  // namespace Purlex
