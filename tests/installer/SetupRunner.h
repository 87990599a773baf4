// Runs the built setup program and its uninstaller in the sandbox as Windows
// runs them, and the programs they meet there.
#pragma once

#include <windows.h>

#include <string>

#include "WinHandle.h"

namespace InstallerTest {

// The x64 setup program of this build, and the folder of the files it ships.
std::string SetupProgram();
std::string ShippedFolder();

struct ProgramRun {
    bool finished = false;  // ended within the (generous) safety limit
    DWORD exitCode = 0;
};

// A setup or uninstaller started as given (`commandLine`) and followed with
// every program it starts: the uninstaller copies itself away, starts the
// copy and ends at once. Ended with the test at the latest.
class SetupProcess {
public:
    explicit SetupProcess(const std::string& commandLine);
    ~SetupProcess();
    SetupProcess(const SetupProcess&) = delete;
    SetupProcess& operator=(const SetupProcess&) = delete;

    // Waits until all of them have ended; the exit code is the first one's.
    ProgramRun Wait();

private:
    Erasix::UniqueHandle job_, port_, process_;
    bool ended_ = false;
};

ProgramRun RunToTheEnd(const std::string& commandLine);

// A visible top-level window (a setup page, a message box) with a control
// whose text holds `text`; null when none comes.
HWND WaitForDialogWithText(const std::string& text);
// What a click on the dialog's button `id` sends.
void ClickButton(HWND dialog, int id);

// A program started for a test and ended with it at the latest.
class ChildProgram {
public:
    explicit ChildProgram(const std::string& commandLine);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool HasEnded(DWORD waitMs = 0) const;
    DWORD ExitCode() const;

private:
    Erasix::UniqueHandle process_;
};

// Waits until a top-level window of the class exists (hidden ones count).
bool WaitForWindowClass(const char* className);

// The program a shortcut starts; empty when it cannot be read.
std::string LinkTarget(const std::string& link);
void MakeLink(const std::string& link, const std::string& target);

}  // namespace InstallerTest
