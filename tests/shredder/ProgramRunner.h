// Runs the built BrisqAction.exe as a user would: copied into a program folder
// whose path has blanks, started with CreateProcess, its questions answered
// by clicking the buttons of its dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Scratch.h"

namespace ShredderTests {

// The BrisqAction.exe that the build made (beside the other programs).
std::string BuiltShredder();

struct RunResult {
    bool finished = false;  // ended by itself within the (generous) safety limit
    DWORD exitCode = 0;
    std::vector<std::string> questions;  // texts of the dialogs it showed, in order
};

class InstalledShredder {
public:
    InstalledShredder();
    const std::string& folder() const { return dir_.path(); }
    std::string exe() const { return dir_ / "BrisqAction.exe"; }
    std::string taskFile() const { return dir_ / "brisqaction.tsk"; }
    std::string log() const { return dir_ / "brisqaction.log"; }

    // `arguments` follow the quoted program path. Each dialog the program
    // shows is answered with the next of `buttons` (IDYES, IDNO, IDCANCEL,
    // IDC_ALL); a dialog beyond them is recorded and cancelled.
    RunResult Run(const std::string& arguments, const std::vector<int>& buttons = {}) const;

private:
    TestSupport::ScratchDir dir_;
};

// Starts `commandLine` as given and waits for it, answering as above.
RunResult RunCommandLine(const std::string& commandLine, const std::vector<int>& buttons = {});

std::string Quoted(const std::string& text);

}  // namespace ShredderTests
