// purlex.exe as a user has it: copied with its language file and hook library into a program
// folder whose path has blanks, its settings written beside it; run from a
// console or a script (standard output and error redirected), or started as
// the window program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Scratch.h"

namespace TestSupport {

struct PurlexRun {
    bool finished = false;  // ended by itself within the (generous) safety limit
    DWORD exitCode = 0;
    std::vector<std::string> out, err;  // lines without their CR LF
};

class InstalledPurlex {
public:
    // Every built-in object unselected, browsers left open, logging on,
    // wash level "1 Delete".
    InstalledPurlex();

    const std::string& folder() const { return dir_.path(); }
    std::string log() const { return dir_ / "purlex.log"; }

    // Installed as without the hook library Purlex.dll.
    bool RemoveHookLibrary() const;
    // A key of the current user's options section.
    void SetOption(const std::string& key, const std::string& value) const;
    // The next user object.
    void AddUserObject(const std::string& name, const std::string& folder, const std::string& fileList,
                       bool includeSubfolders = false, bool promptOnDelete = false, bool selected = true);

    // `arguments` follow the quoted program path.
    PurlexRun Run(const std::string& arguments) const;
    // Starts the program without waiting (the window program); the caller
    // owns the handles.
    PROCESS_INFORMATION Start(const std::string& arguments = "") const;

private:
    void Put(const std::string& section, const std::string& key, const std::string& value) const;

    TestSupport::ScratchDir dir_{"Purlex Program"};
    int userObjects_ = 0;
    mutable int runs_ = 0;
};

}  // namespace TestSupport
