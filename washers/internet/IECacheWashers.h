// IE Cache and IE Cookies (one washer, told the entry kinds and, for cookies,
// the keep list) and IE Index.dat Files, which queues the locked index.dat
// files for the shredder's next start of Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IECache.h"
#include "Washer.h"

namespace Purlex {

// Wipes and removes the cache entries of the given kinds; entries whose URL
// name is on `keepList` (whole text, any letter case) stay. Without cookie
// entries in `options`, the cache folder is swept afterwards too.
bool WashIECache(const WasherCall& call, TFilterOptions options, const std::vector<std::string>* keepList);

// Adds the index.dat files of the cache, history and cookie folders to the
// task file beside the program; deletes nothing.
bool WashIEIndexDatFiles(const WasherCall& call);

// Appends folder + each file called `name` (sub-folders first when recursing)
// that `list` does not hold yet (any letter case), counting it and its size.
// Links are neither entered nor listed. `folder` ends with a backslash.
bool FindFilesNamed(const std::string& folder, const std::string& name, bool recurse, std::vector<std::string>& list,
                    std::int32_t& count, std::uint32_t& bytes);

}  // namespace Purlex
