// The program's two shortcuts, "Purlex.LNK" on the desktop and in the
// start-up folder. They belong in the all-users folders; a user who may not
// write there gets the link in their own folder instead, and either counts.
#pragma once

#include <string>

namespace Purlex {

enum class TProgramShortcut { Desktop, Startup };

// The all-users folder and the user's own, in that order.
std::string ShortcutFolder(TProgramShortcut shortcut, bool allUsers);
bool ProgramShortcutExists(TProgramShortcut shortcut);
// A link to `program` (its icon, its folder as working folder) in the
// all-users folder, else in the user's own. False when neither took it.
bool CreateProgramShortcut(TProgramShortcut shortcut, const std::string& program);
// Removes the link from both folders.
void DeleteProgramShortcut(TProgramShortcut shortcut);

}  // namespace Purlex
