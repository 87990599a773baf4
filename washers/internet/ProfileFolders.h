// Finding the folders of browsers that keep their files in profile folders or
// name their program folder in the registry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Purlex {

// Profile roots of the Mozilla-family browsers and Opera's folder, relative to
// a shell folder (given in the comment) and ending with a backslash.
inline constexpr char kFirefoxProfilesFolder[] = "Mozilla\\Firefox\\Profiles\\";  // ftLocalAppData, then ftAppData
inline constexpr char kMozillaSuiteProfilesFolder[] = "Mozilla\\Profiles\\";      // ftAppData
inline constexpr char kNetscapeProfilesFolder[] = "Netscape\\NSAE\\Profiles\\";   // ftAppData
inline constexpr char kOperaFolder[] = "Opera\\";                                 // ftAppData

// The subfolders of `folder` (listing "*.*", entries with the directory bit,
// without "." and ".."), each as a full path with a trailing backslash, in
// listing order. A subfolder that is a link (junction, symbolic link) is left
// out: no washer works through one.
std::vector<std::string> SubFolders(const std::string& folder);

// A program folder named by a text value of the registry, with a trailing
// backslash; empty when the value is missing, empty or not a full path.
std::string ProgramFolderFromRegistry(HKEY root, const std::string& key, const std::string& valueName);

}  // namespace Purlex
