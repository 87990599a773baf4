/*
 * Helpers that turn a file or web address into the one argument passed to a program, and cut an
 * association's command line into program and parameters. QuoteArgument and EscapeAddress prepare
 * that argument. SplitProgramCommand first cleans the command with WithoutPlaceholdersAndQuotes
 * and TrimBlanks, then cuts it.
 */
#include "ShellCommand.h"

#include <cstdio>

#include "TextCase.h"

namespace Purlex {
namespace {

bool IsControl(char c) {
    // The cast makes bytes above 0x7F, such as code-page letters, count as printable.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

std::string WithoutPlaceholdersAndQuotes(const std::string& command) {
    std::string out;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '%') {
            ++i;  // the placeholder's letter or digit goes with it
            continue;
        }
        if (command[i] != '"') out += command[i];
    }
    return out;
}

std::string TrimBlanks(const std::string& text) {
    // Only spaces are trimmed; tabs stay.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool QuoteArgument(const std::string& argument, std::string& quoted) {
    for (char c : argument)
        if (c == '"' || IsControl(c)) return false;
    std::size_t trailing = 0;
    // Trailing backslashes are written twice, so that 2n backslashes before the closing quote read
    // back as n; "C:\dir\" is quoted as "C:\dir\\" inside the quotes.
    while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == '\\')
        ++trailing;
    quoted = "\"" + argument + std::string(trailing, '\\') + "\"";
    return true;
}

std::string EscapeAddress(const std::string& address) {
    std::string out;
    for (char c : address) {
        if (c == '"' || IsControl(c)) {
            char hex[4];
            // "%%%02X" writes a percent sign and two upper-case hex digits, three characters plus
            // the terminator, which fit in hex[4]; a double quote becomes "%22".
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

ProgramCommand SplitProgramCommand(const std::string& commandLine) {
    const std::string command = TrimBlanks(WithoutPlaceholdersAndQuotes(commandLine));
    // The appended blank lets an extension at the very end of the command match ".EXE " too.
    const std::string upper = AsciiUpper(command) + " ";
    for (const char* extension : {".BAT ", ".EXE ", ".COM "}) {
        const std::size_t at = upper.find(extension);
        if (at == std::string::npos) continue;
        // Example: "notepad.exe /p %1" cleans to "notepad.exe /p". ".EXE " is found at 7, so end
        // is 11, and the parameters start at 12, past the blank, giving "/p". For "x.exe" alone,
        // end equals the size and the parameters are empty.
        const std::size_t end = at + 4;
        return {command.substr(0, end), end < command.size() ? command.substr(end + 1) : std::string()};
    }
    return {};
}

bool IsBatchProgram(const std::string& program) {
    return EndsWithNoCase(program, ".bat") || EndsWithNoCase(program, ".cmd");
}

}  // namespace Purlex
