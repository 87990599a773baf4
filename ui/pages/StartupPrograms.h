// The "Startup Programs" tab without its window: everything Windows starts by
// itself (the values of the Run, RunOnce and RunOnceEx keys of the machine and
// of the user, and the entries of both start-up folders), stopped for good by
// Delete or switched off and on again through the "StartupApproved" values
// that Windows' own start-up manager keeps.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Erasix.h"

namespace Purlex {

enum class TStartupSource { Registry, File };

struct TStartupLine {
    // name " (" data in lower case ")" "=" location: a registry line's location
    // is root "\" key "@" value name, a file's its full path.
    std::string Text;
    bool Checked = false;
    bool Disabled = false;  // switched off through its StartupApproved value
    TStartupSource Source = TStartupSource::Registry;
    // Where it lives: a registry value (root, key, value name) or a file (Path).
    HKEY Root = nullptr;
    std::string Key, ValueName, Path;
    // Its StartupApproved value; an empty key: it cannot be switched off
    // (RunOnce and RunOnceEx run once and are gone).
    HKEY ApprovedRoot = nullptr;
    std::string ApprovedKey, ApprovedName;
};

// What the list shows of a line: the part before the "=" that starts its location.
std::string StartupLineCaption(const TStartupLine& line);

// The lines anew, all unticked: the six keys (and, in a 64-bit program, the
// machine's 32-bit view of its three), then the user's and the all-users
// start-up folders; a line already listed is not listed twice.
std::vector<TStartupLine> ReadStartupPrograms();

// Stops one entry from running at Windows start: a registry value is deleted,
// a file in a start-up folder wiped with `wipe` (a link goes, never what it
// points at). True when it is gone.
bool StopStartupProgram(const TStartupLine& line, const Erasix::TWipeSettings& wipe);

// "Delete": every ticked line from the last to the first, each after `ask`
// (its caption) says yes; a line that went leaves the list, one that could
// not go stays ticked.
void DeleteTickedStartupPrograms(std::vector<TStartupLine>& lines, const Erasix::TWipeSettings& wipe,
                                 const std::function<bool(const std::string& caption)>& ask);

// "Disable" and "Enable" of the ticked lines that can be switched: their
// StartupApproved value is written as Windows writes it; the entry itself
// stays where it is. The lines stay ticked.
void SetTickedStartupProgramsEnabled(std::vector<TStartupLine>& lines, bool enabled);

}  // namespace Purlex
