// Text output of a program built for the windows subsystem, which gets no
// console of its own: lines go to the standard handles it inherited when they
// were redirected (a pipe or a file), else to the console of the program that
// started it, else nowhere.
#pragma once

#include <windows.h>

#include <string>

#include "WinHandle.h"

namespace Purlex {

class ConsoleOutput {
public:
    ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // The text and CR LF; text in the system's ANSI code page.
    void Out(const std::string& line) const { Write(out_, outIsConsole_, line + "\r\n"); }
    void Err(const std::string& line) const { Write(err_, errIsConsole_, line + "\r\n"); }
    // Text as it is, line ends included.
    void OutText(const std::string& text) const { Write(out_, outIsConsole_, text); }
    // Whether standard output is a console window rather than a file or pipe.
    bool OutIsConsole() const { return outIsConsole_; }

private:
    static void Write(HANDLE handle, bool isConsole, const std::string& text);

    HANDLE out_ = nullptr;
    HANDLE err_ = nullptr;
    // Asked once per handle, not before every write.
    bool outIsConsole_ = false;
    bool errIsConsole_ = false;
    Erasix::UniqueHandle console_;  // the parent's console, when attached to it
};

}  // namespace Purlex
