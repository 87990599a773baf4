/*
 * Washes recent-item lists that are kept as the values of one registry key, all through a ListKey
 * wrapper that opens the key, names its values for reports and hides the test-run bookkeeping.
 * Each washer opens a ListKey, reads a value with Read, removes it with Remove, and counts its
 * data size with CountItem only when Remove says it is gone. In a test run nothing is deleted:
 * Remove reports the value with its detail and marks its id gone in the tally. Read then treats
 * that value as missing, so a later washer or the registry walker in the same run skips it.
 */
#include "RegistryLists.h"

#include "RegistryNames.h"
#include "RegistryRoots.h"
#include "RegistryValues.h"
#include "RegistryWalk.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

constexpr char kMruListName[] = "MRUList";

// One open list key and how its values are named in reports.
class ListKey {
public:
    // shown_ ends with a backslash so that a value name can be appended straight after it in every
    // report line.
    ListKey(const WashContext& ctx, WashTally& tally, HKEY root, const std::string& keyPath)
        : ctx_(ctx),
          tally_(tally),
          root_(root),
          path_(keyPath),
          shown_(RootKeyShortName(root) + "\\" + keyPath + "\\"),
          key_(OpenWalkKey(root, keyPath)) {}

    explicit operator bool() const { return key_.valid(); }
    const std::string& Shown() const { return shown_; }
    HKEY get() const { return key_.get(); }

    // False when the value is missing, or a test run already counted it as removed.
    bool Read(const std::string& name, TRegistryValue& value) const {
        // The gone check comes first, so in a test run a value that was already reported is
        // neither read nor reported again.
        return !IsGone(ctx_, tally_, Id(name)) && ReadRegistryValueData(key_.get(), name, value);
    }

    // Reports the value and, outside a test run, deletes it. Whether it is gone.
    bool Remove(const std::string& name, const TRegistryValue& value, TListDetail detail, bool report = true) {
        const std::string text = shown_ + name;
        if (ctx_.State.TestRun) {
            // With report false only the line is left out; the value is still marked gone and
            // returned as removed.
            if (report) ReportWashAction(ctx_, waDelete, text + Detail(value, detail));
            MarkGone(ctx_, tally_, Id(name));
            return true;
        }
        if (report) ReportWashAction(ctx_, waDelete, text);
        return RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
    }

private:
    static std::string Detail(const TRegistryValue& value, TListDetail detail) {
        std::string text = " ";
        // Worked example: a string value "abc" of 4 bytes with ldText gives a blank, abc in
        // quotes, a blank and SizeToText(4); with ldSize it gives only the blank and the size.
        if (detail == ldText) text.append("\"").append(ValueString(value)).append("\" ");
        return text.append(SizeToText(value.Size));
    }

    // path_ gets a trailing backslash because RegistryValueId appends the name directly after the
    // key path.
    std::string Id(const std::string& name) const { return RegistryValueId(root_, path_ + "\\", name); }

    const WashContext& ctx_;
    WashTally& tally_;
    HKEY root_;
    std::string path_, shown_;
    Erasix::RegKey key_;
};

}  // namespace

std::vector<std::string> ListSubkeys(HKEY root, const std::string& keyPath) {
    const Erasix::RegKey key = OpenWalkKey(root, keyPath);
    return key ? SubkeyNames(key.get()) : std::vector<std::string>{};
}

void WashMruList(const WashContext& ctx, HKEY root, const std::string& keyPath, TListDetail detail, WashTally& tally) {
    ListKey list(ctx, tally, root, keyPath);
    if (!list) return;
    TRegistryValue order;
    // MRUList is read directly rather than through Read, so its gone state is not checked; without
    // it the key has no order and nothing is touched.
    if (!ReadRegistryValueData(list.get(), kMruListName, order)) return;
    const std::string letters = ValueString(order);
    // Each letter names one value: with MRUList "cab" the values c, a and b are removed in that
    // order. A repeated letter finds its value already gone and is skipped.
    for (const char letter : letters) {
        const std::string name(1, letter);
        TRegistryValue value;
        if (list.Read(name, value) && list.Remove(name, value, detail)) CountItem(ctx, tally, value.Size);
    }
    // An empty MRUList leaves nothing to clear and nothing to count.
    if (letters.empty()) return;

    // Emptied even when a value survived, so the list no longer names it.
    const std::string text = list.Shown() + kMruListName;
    if (ctx.State.TestRun) {
        ReportWashAction(ctx, waClear, text + " \"" + letters + "\" " + SizeToText(ClampToUInt32(letters.size())));
    } else {
        ReportWashAction(ctx, waClear, text);
        // Size 1 writes only the terminating zero of an empty string; if the write fails, the list
        // keeps its letters and is not counted.
        if (RegSetValueExA(list.get(), kMruListName, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1) != ERROR_SUCCESS)
            return;
    }
    // Counted with the number of letters, e.g. 3 for "cab", the same size the test run shows.
    CountItem(ctx, tally, letters.size());
}

void WashNumberedList(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& stem,
                      unsigned first, WashTally& tally) {
    ListKey list(ctx, tally, root, keyPath);
    if (!list) return;
    for (unsigned number = first;; ++number) {
        const std::string name = stem + std::to_string(number);
        TRegistryValue value;
        // The first missing number ends the list: with stem File and first 1, if File1 and File2
        // exist and File3 does not, File4 is never looked at.
        if (!list.Read(name, value)) break;
        if (list.Remove(name, value, ldText)) CountItem(ctx, tally, value.Size);
    }
}

void WashNumberedPairs(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& mainStem,
                       const std::string& companionStem, TListDetail companionDetail, WashTally& tally) {
    ListKey list(ctx, tally, root, keyPath);
    if (!list) return;
    for (unsigned number = 1;; ++number) {
        const std::string numberText = std::to_string(number);
        TRegistryValue main;
        if (!list.Read(mainStem + numberText, main)) break;
        // The main value is removed without a report line; if it stays, its companion stays too
        // and the walk moves on to the next number.
        if (!list.Remove(mainStem + numberText, main, ldSize, false)) continue;
        std::uint64_t bytes = main.Size;
        const std::string companionName = companionStem + numberText;
        TRegistryValue companion;
        // The entry is counted once, with the main size plus the companion size when the companion
        // was removed.
        if (list.Read(companionName, companion) && list.Remove(companionName, companion, companionDetail))
            bytes += companion.Size;
        CountItem(ctx, tally, bytes);
    }
}

void WashListValue(const WashContext& ctx, HKEY root, const std::string& keyPath, const std::string& name,
                   WashTally& tally) {
    ListKey list(ctx, tally, root, keyPath);
    TRegistryValue value;
    if (list && list.Read(name, value) && list.Remove(name, value, ldText)) CountItem(ctx, tally, value.Size);
}

}  // namespace Purlex
