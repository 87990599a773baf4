// The recent-item lists that Windows and its programs keep in the values of
// one registry key: MRU lists ordered by an "MRUList" value, numbered lists
// (File1, File2 ...) and numbered pairs (MRU1 with MRUFlags1 ...). Keys are
// opened with the walker's rights and never created; a key that does not open
// has nothing to clean. Each removed value is reported with the short root
// name and its path, and counted with its data size; a value that cannot be
// deleted stays and is not counted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WashContext.h"

namespace Purlex {

// What a test run shows after an entry's path.
enum TListDetail : std::uint8_t {
    ldText,  // a blank, the stored text in quotes (empty for a value that is no string), a blank, the size
    ldSize,  // a blank and the size
};

// The names of the subkeys of a key, read before anything below it changes.
std::vector<std::string> ListSubkeys(HKEY root, const std::string& keyPath);

// Deletes the values whose letters "MRUList" holds, in its order, then empties
// "MRUList" (counted with its length), also when a value could not be deleted.
// Values whose letters are not in the list, and subkeys, stay.
void WashMruList(const WashContext& ctx, HKEY root, const std::string& keyPath, TListDetail detail, WashTally& tally);

// Deletes stem + first, stem + (first + 1) ... up to the first number without a
// value; shown with their text. A value that cannot be deleted does not end
// the list: the walk goes on with the next number.
void WashNumberedList(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& stem,
                      unsigned first, WashTally& tally);

// Deletes main stem + k (k from 1, up to the first missing number) with its
// companion stem + k when there is one. One entry per main value, counted with
// the sizes of what was deleted; only the companion is reported. An entry
// whose main value cannot be deleted is left whole.
void WashNumberedPairs(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& mainStem,
                       const std::string& companionStem, TListDetail companionDetail, WashTally& tally);

// Deletes one value, shown with its text.
void WashListValue(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& name,
                   WashTally& tally);

}  // namespace Purlex
