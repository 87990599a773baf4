// Erasix: the secure-deletion engine shared by purlex.exe and BrisqAction.exe.
//
// Free functions; every call gets the settings it runs with. Paths are full
// paths, ANSI as the program shows them or "\\?\" wide paths as the walks
// list them (LongPath.h); folders carry a trailing backslash. Nothing here
// shows, logs or throws: every operation answers with a result.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace Erasix {

constexpr int kDefaultWipeMethod = 1;
constexpr int kDefaultWipeIntensity = 2;
constexpr bool kDefaultWipeDeletes = true;

struct TWipeSettings {
    // 1 = delete only; 2 = zeros, 3 passes; 3 = random, 7 passes; 4 = patterns, 35 passes.
    int Method = kDefaultWipeMethod;
    // 1 = low, 2 = medium, 3 = high: after which passes the file is flushed to disk.
    int Intensity = kDefaultWipeIntensity;
    // true: after overwriting, scramble the name and delete. false: overwrite and
    // cut to length 0, keep the file under its name.
    bool Deletes = kDefaultWipeDeletes;
};

constexpr std::size_t kBlockSize = 4096;
// One pass's pattern: every 4096-byte block of the file starts at its start.
using TPassPattern = std::array<std::uint8_t, kBlockSize + 1>;
constexpr std::size_t kNamePatternSize = 384;
using TNamePattern = std::array<char, kNamePatternSize>;

// True when the file is gone (or, not deleting, cleared); a path that names
// nothing is no error. At the overwrite methods a file that cannot be opened
// for overwriting (held open by a program, no access) is left as it was:
// neither renamed nor deleted. Its name is scrambled only once overwritten,
// and a rename or delete that fails leaves the original name.
bool WipeFile(const std::string& path, const TWipeSettings& settings);
bool WipeFile(const std::wstring& path, const TWipeSettings& settings);
// `path` ends with a backslash. Removes the folder when it is empty.
bool WipeFolder(const std::string& path, const TWipeSettings& settings);
bool WipeFolder(const std::wstring& path, const TWipeSettings& settings);

// Full path under which the file or folder exists after scrambling (the old path
// when no rename took place). A folder's result has no trailing backslash.
std::wstring ScrambleFileName(const std::wstring& path, const TWipeSettings& settings);
std::wstring ScrambleFolderName(const std::wstring& path, const TWipeSettings& settings);

bool DeleteFileReset(const std::wstring& path, const TWipeSettings& settings);
bool RemoveFolderReset(const std::wstring& path, const TWipeSettings& settings);

HANDLE OpenForOverwrite(const std::wstring& path);
bool OverwritePass(HANDLE file, const TPassPattern& pattern);
bool FlushHandle(HANDLE file);

// Pass tables, exposed for the callers that show them and for tests.
int PassCount(int method);  // 0 for methods outside 2..4
bool FlushAfterPass(int method, int intensity, int pass);
void FillPassPattern(int method, int pass, TPassPattern& pattern);
void FillNamePattern(int pass, TNamePattern& pattern);  // method 4, passes 1..35

// Attribute tests on the path as it is, without following links.
bool FileExists(const std::string& path);    // exists and is not a folder
bool FolderExists(const std::string& path);  // exists and is a folder
bool IsReparsePoint(const std::string& path);
bool PathExists(const std::string& path);  // anything at all of that name
bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
bool IsReparsePoint(const std::wstring& path);

}  // namespace Erasix
