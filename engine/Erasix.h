// Erasix: the secure-deletion engine shared by purlex.exe and BrisqAction.exe.
//
// Free functions over three process-wide settings. Callers set the settings,
// then call WipeFile or WipeFolder once per path. Paths are full ANSI paths;
// folders carry a trailing backslash. Nothing here shows, logs or throws:
// every operation answers with a result.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace Erasix {

// 1 = delete only; 2 = zeros, 3 passes; 3 = random, 7 passes; 4 = patterns, 35 passes.
extern int WipeMethod;
// 1 = low, 2 = medium, 3 = high: after which passes the file is flushed to disk.
extern int WipeIntensity;
// true: after overwriting, scramble the name and delete. false: overwrite and
// cut to length 0, keep the file under its name.
extern bool WipeDeletes;

constexpr int kDefaultWipeMethod = 1;
constexpr int kDefaultWipeIntensity = 2;
constexpr bool kDefaultWipeDeletes = true;

// Puts the three settings back to their program-start defaults.
void ResetWipeSettings();

constexpr std::size_t kBlockSize = 4096;
// One pass's pattern: every 4096-byte block of the file starts at its start.
using TPassPattern = std::array<std::uint8_t, kBlockSize + 1>;
constexpr std::size_t kNamePatternSize = 384;
using TNamePattern = std::array<char, kNamePatternSize>;

bool WipeFile(const std::string& path);
// `path` ends with a backslash. Removes the folder when it is empty.
bool WipeFolder(const std::string& path);

// Full path under which the file or folder exists after scrambling (the old path
// when no rename took place). A folder's result has no trailing backslash.
std::string ScrambleFileName(const std::string& path);
std::string ScrambleFolderName(const std::string& path);

bool DeleteFileReset(const std::string& path);
bool RemoveFolderReset(const std::string& path);

HANDLE OpenForOverwrite(const std::string& path);
bool OverwritePass(HANDLE file, const TPassPattern& pattern);
bool FlushHandle(HANDLE file);
bool TruncateHandle(HANDLE file);
bool CloseHandleFlushed(HANDLE file);

// Pass tables, exposed for the callers that show them and for tests.
int PassCount(int method);  // 0 for methods outside 2..4
bool FlushAfterPass(int method, int intensity, int pass);
void FillPassPattern(int method, int pass, TPassPattern& pattern);
void FillNamePattern(int pass, TNamePattern& pattern);  // method 4, passes 1..35

// Attribute tests on the path as it is, without following links.
bool FileExists(const std::string& path);    // exists and is not a folder
bool FolderExists(const std::string& path);  // exists and is a folder
bool IsReparsePoint(const std::string& path);

}  // namespace Erasix
