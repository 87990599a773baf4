// The user object editor, "Purlex User Object Editor": a user object's display
// name, folder (chosen in the folder dialog), sub-folder and prompt flags, and
// its files or masks in a two-column grid, each row a description and a mask.
#pragma once

#include <string>
#include <vector>

#include "WashList.h"

namespace Purlex {

// Ids of the editor's controls (a translated one's id is its text number).
namespace EditorIds {
inline constexpr int kHeading = 6001, kNameLabel = 6002, kFolderLabel = 6003, kChange = 6004, kSubfolders = 6005,
                     kFilesLabel = 6006, kPromptOnDelete = 6007, kSave = 6008, kCancel = 6009;
inline constexpr int kName = 6101, kFolder = 6102, kGrid = 6103, kCell = 6104;
}  // namespace EditorIds

std::vector<int> UserObjectEditorTextNumbers();

// Modal; true when the user saved, with every argument updated. While an
// editor is open, a second call brings it to the front and gives false.
bool EditUserObject(std::string& displayName, TWashListUserItem& item);

// "Add Object" (`line` -1) and "Edit Object" on the wash list: true when the
// entries changed. A new object is unticked, named "Purlex Item", in the
// program folder, asking before each deletion.
bool AddOrEditUserObject(TWashItems& items, int line);
// "Delete Object", after a Yes to "Do you really want to delete this item?".
bool DeleteUserObject(TWashItems& items, int line);

}  // namespace Purlex
