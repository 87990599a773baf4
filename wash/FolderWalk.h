// The file walkers: every file of a folder that matches a mask, and the named
// entries of one folder. Files go to the wipe engine at its current settings.
#pragma once

#include <string>
#include <vector>

#include "WashContext.h"

namespace Purlex {

struct FolderWalk {
    std::string Mask = "*.*";
    // Names separated by line breaks; an entry is excluded when its name occurs
    // anywhere in this text, without regard to case.
    std::string Exclusions{};
    bool Recurse = false;
    // false: the engine clears files and keeps them under their names.
    bool DeleteFiles = true;
    // Remove the folder itself when it is empty afterwards.
    bool DeleteFolder = false;
};

// Washes the files of `folder` (a full path with a trailing backslash) that
// match the mask. With Recurse, subfolders are washed too and removed when
// emptied, and a subfolder whose own name matches the mask is washed whole.
// A subfolder that is a link (junction, symbolic link) is never entered: when
// files are deleted it is removed as itself, its target untouched.
// An empty or relative folder does nothing. False when the folder asked to be
// removed could not be (or is missing); true otherwise.
bool WashFolder(const WashContext& ctx, const std::string& folder, const FolderWalk& walk, WashTally& tally);

// Washes folder + name for each name: a folder is washed whole (and removed
// when deleteFiles), anything else is handled as a file. An empty name names
// nothing. The result is that of the last folder washed, false when none.
bool WashFileList(const WashContext& ctx, const std::string& folder, const std::vector<std::string>& names,
                  bool deleteFiles, WashTally& tally);

}  // namespace Purlex
