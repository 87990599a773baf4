// The deferred deletion task: the task file brisqaction.tsk beside the programs
// and the RunOnce value that makes Windows start BrisqAction.exe "/t" with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace Shredder {

inline constexpr char kShredderExeName[] = "BrisqAction.exe";
inline constexpr char kTaskFileName[] = "brisqaction.tsk";
inline constexpr char kShredLogName[] = "brisqaction.log";
// Older task files start with this line; it names nothing.
inline constexpr char kTaskFileHeader[] = "[Brisq Action tsk File]";
inline constexpr char kRunOnceKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr char kRunOnceValueName[] = "Brisq Action";

using Erasix::ProgramFolder;

// The task file's lines in order; nothing when it is missing or unreadable.
std::optional<std::vector<std::string>> LoadTaskFile(const std::string& path);
// Drops the header and blank lines, then appends every new path that the list
// does not hold yet (compared case-insensitively), keeping the order.
void MergeTaskPaths(std::vector<std::string>& lines, const std::vector<std::string>& newPaths);
// Rewrites the file whole, every line ended by CR LF; also when the list is empty.
bool SaveTaskFile(const std::string& path, const std::vector<std::string>& lines);

// "<folder>BrisqAction.exe" "/t" "<folder>brisqaction.tsk"; `programFolder`
// ends with a backslash.
std::string DeferredTaskCommand(const std::string& programFolder);
// Writes the RunOnce value under HKEY_LOCAL_MACHINE; false without the right to.
bool RegisterDeferredTask(const std::string& programFolder);
// Removes the value; true when it is gone afterwards (also when it never was).
bool UnregisterDeferredTask();

}  // namespace Shredder
