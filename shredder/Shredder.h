// The shredder's walks: wipe a list of paths, files and folders, with the
// engine at a given level, asking before each item when the run wants it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Erasix.h"

namespace Shredder {

enum class TConfirmAnswer { caYes, caNo, caCancel, caAll };
// Shows the question ("Delete <path> ?") and returns the answer.
using TConfirmFn = std::function<TConfirmAnswer(const std::string& question)>;

// State of one run.
struct TShredRun {
    bool GoOn = true;          // Cancel clears it: every walk stops at its next step
    bool ConfirmEach = false;  // ask before each file and folder; All clears it
    TConfirmFn Confirm;        // without one, a question counts as Cancel
    std::uint32_t Count = 0;   // entries wiped
    std::uint64_t Bytes = 0;   // their size
    Erasix::TWipeSettings Wipe;
};

// The level BrisqAction.exe always runs at: method 4, 35 passes.
inline constexpr int kShredLevel = 3;

// Method := level + 1 for levels 0..3 (other levels: the engine's default
// method), intensity high, deletes as given.
Erasix::TWipeSettings ShredSettings(int level, bool deletes);

// Wipes prefix + entry for every entry while the run goes on, at run.Wipe: a
// folder with everything below it (removed when deleting), a file by itself.
// Entries that are not full paths below a root are never touched. False once
// the run was cancelled.
bool ShredList(TShredRun& run, const std::string& prefix, const std::vector<std::string>& list);

// Wipes what `folder` (with a trailing backslash) holds, subfolders first,
// files matching `mask` whose name does not contain `exclusion` (empty: none),
// then the folder itself when `removeFolder`. A link is never entered: found in
// the walk or given as `folder`, it is removed as itself. False when the
// folder should have gone and did not.
bool ShredFolder(TShredRun& run, const std::string& folder, const std::string& mask, const std::string& exclusion,
                 bool recurse, bool removeFolder);

// "/v": one file or folder, asking before each item.
void ShredPath(const std::string& path, int level, bool deletes, const TConfirmFn& confirm);

// "/t": every line of the task file without asking, then the log written to
// `logPath` (replacing it) and the task file deleted. False, with nothing
// done and no log, when the task file is missing or unreadable.
bool ShredTaskFile(const std::string& taskFile, const std::string& logPath, int level, bool deletes);

// A task line's log line after the run: "Unable to blur " + line while the
// file or folder it names still exists, else line + " blurred".
std::string TaskLogLine(const std::string& line);

}  // namespace Shredder
