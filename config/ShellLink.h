// Shell link files (".LNK"), made through the shell's own link object.
#pragma once

#include <string>

namespace Purlex {

struct TShellLink {
    std::string Target;         // the program the link starts
    std::string WorkingFolder;  // empty: the target's folder
    std::string Arguments;
    std::string IconFile;  // empty: none set
    int ShowCommand = 1;   // SW_SHOWNORMAL
};

// Saves `link` as folder + name + ".LNK", making the folder when it is
// missing (`folder` ends with a backslash). An existing link of that name is
// replaced: its attributes are first reset to "archive" alone, so a read-only,
// hidden or system link can go. False when the link could not be saved.
bool CreateShortcutFile(const std::string& folder, const std::string& name, const TShellLink& link);

// The file a link points at, as stored (environment variables unexpanded);
// empty when the link does not exist or cannot be read.
std::string ShortcutTarget(const std::string& linkFile);

}  // namespace Purlex
