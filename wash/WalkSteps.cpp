/*
 * Per-item helpers shared by the walkers: the deletion prompt, clamped counting into a WashTally
 * that also updates the object's row, wipe settings taken from the run's wash level, and a
 * full-path test. The test-run bookkeeping touches GoneInTestRun only while the state's TestRun
 * flag is set.
 */
#include "WalkSteps.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "WashTexts.h"

namespace Purlex {

bool AskToGoOn(const WashContext& ctx, WashTally& tally, const std::string& question) {
    if (!tally.Prompt) return true;
    switch (ctx.Host.AskDelete(question)) {
        case paYes:
            return true;
        case paAll:
            tally.Prompt = false;
            return true;
        case paCancel:
            // WashContinue is shared run state, so Cancel ends the walk, not just this item.
            // Prompt stays on for the object.
            ctx.State.WashContinue = false;
            return false;
        case paNo:
        default:
            return false;
    }
}

std::uint32_t ClampToUInt32(std::uint64_t value) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value < kMax ? value : kMax);
}

void CountItem(const WashContext& ctx, WashTally& tally, std::uint64_t bytes) {
    CountItems(ctx, tally, 1, bytes);
}

void CountItems(const WashContext& ctx, WashTally& tally, std::uint64_t items, std::uint64_t bytes) {
    constexpr std::uint64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits and capped at the int32 maximum. A Count of 2147483647 plus 1 stays
    // 2147483647.
    tally.Count =
        static_cast<std::int32_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(tally.Count) + items, kMaxCount));
    // The same cap at 32 bits: 4294967000 plus 1000 bytes gives 4294967295.
    tally.Bytes = ClampToUInt32(std::uint64_t{tally.Bytes} + bytes);
    if (tally.Row != kNoRow) ctx.Host.SetRowEntries(tally.Row, EntriesText(tally.Count, tally.Bytes));
}

Erasix::TWipeSettings WipeSettings(const WashContext& ctx, bool deletes) {
    Erasix::TWipeSettings settings = ctx.State.Wipe;
    settings.Deletes = deletes;
    return settings;
}

bool IsFullPath(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\')
        return (path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z');
    // A network path needs more than the two backslashes, so "\\" alone is not full.
    return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

void MarkGone(const WashContext& ctx, WashTally& tally, const std::string& id) {
    if (ctx.State.TestRun) tally.GoneInTestRun.AddItem(id);
}

void MarkFolderGone(const WashContext& ctx, WashTally& tally, const std::string& folder) {
    if (ctx.State.TestRun) tally.GoneInTestRun.AddFolder(folder);
}

bool IsGone(const WashContext& ctx, const WashTally& tally, const std::string& id) {
    return ctx.State.TestRun && tally.GoneInTestRun.Contains(id);
}

}  // namespace Purlex
