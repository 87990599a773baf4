// Steps every walker (and every washer that walks by itself) takes per item.
#pragma once

#include <cstdint>
#include <string>

#include "WashContext.h"

namespace Purlex {

// Asks the deletion question when the tally wants prompting. Yes and All go on
// (All stops the questions for the rest of the object); No skips the item;
// Cancel skips it and ends the walk by clearing WashContinue.
bool AskToGoOn(const WashContext& ctx, WashTally& tally, const std::string& question);

// Counts one item of `bytes` and shows the new entries text in the tally's row.
// Bytes stop at the 32-bit limit instead of wrapping round.
void CountItem(const WashContext& ctx, WashTally& tally, std::uint64_t bytes);
// The same for `items` items of `bytes` together (a recycle bin as the shell counts it).
void CountItems(const WashContext& ctx, WashTally& tally, std::uint64_t items, std::uint64_t bytes);

std::uint32_t ClampToUInt32(std::uint64_t value);

// The run's wash level, deleting or clearing as the walk asks.
Erasix::TWipeSettings WipeSettings(const WashContext& ctx, bool deletes);

// A drive path ("C:\...") or a network path ("\\server\..."). Anything else
// would be resolved against the current folder or drive, which no object names.
bool IsFullPath(const std::string& path);

// Test-run bookkeeping of removed items (see TestRunGone.h); `id` names the
// item, compared without regard to case. Outside a test run nothing is
// recorded and nothing counts as gone.
void MarkGone(const WashContext& ctx, WashTally& tally, const std::string& id);
// A folder (without its trailing backslash) and everything in it.
void MarkFolderGone(const WashContext& ctx, WashTally& tally, const std::string& folder);
bool IsGone(const WashContext& ctx, const WashTally& tally, const std::string& id);

}  // namespace Purlex
