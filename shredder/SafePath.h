// Which paths a shred may touch: only full paths below a drive root or a share.
#pragma once

#include <string>

namespace Shredder {

// True for a full path ("X:\..." or "\\server\share\...") that names something
// below its root once "." and ".." are resolved. False for an empty, relative
// or drive-relative path, a drive root ("C:", "C:\", "\"), a share root, and
// the device namespaces ("\\?\", "\\.\"): none of them may stand for a
// folder to empty.
bool IsShreddablePath(const std::string& path);

// The full path the system resolves `path` to, without trailing backslashes
// (a root keeps its one). Empty when the path is not shreddable.
std::string ShreddablePath(const std::string& path);

// The path without trailing backslashes, except that a drive root "X:\" or
// "\" keeps its backslash.
std::string WithoutTrailingBackslashes(std::string path);

}  // namespace Shredder
