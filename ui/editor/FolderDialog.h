// "Choose A Folder": a drive list, the folder tree of the chosen drive, the
// folder selected shown beneath it, and "Ok" and "Cancel".
#pragma once

#include <string>
#include <vector>

namespace Purlex {

// Ids of the dialog's controls (a translated one's id is its text number).
namespace FolderDialogIds {
inline constexpr int kLookIn = 5001, kOk = 5002, kCancel = 5003;
inline constexpr int kDrives = 5101, kTree = 5102, kChosen = 5103;
}  // namespace FolderDialogIds

std::vector<int> FolderDialogTextNumbers();

// Modal. Starts at `initial`, or in the program folder when that is not an
// existing folder; "Ok" gives the folder selected (without a trailing
// backslash but for a drive's root, "C:\"), "Cancel" `initial` as it was.
// While one is open, a second call brings it to the front and gives `initial`.
std::string ChooseFolder(const std::string& initial);

}  // namespace Purlex
