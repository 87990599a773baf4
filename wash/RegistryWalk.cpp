/*
 * Walks one registry key below a root, deleting or clearing the values whose names match a mask
 * and optionally removing the key once it is empty. When recursion is asked for, subkeys are
 * reached first. KeyWalker::Walk handles subkeys before the key's own values, so the children have
 * had their turn by the time DeleteKey checks for emptiness. Every step stops once the context's
 * WashContinue flag drops. In a test run nothing changes: removed values and keys are recorded by
 * id in the tally, and Subkeys, HoldsSomething and the value loop skip those ids, so the dry run
 * reports the same removals a real run would make.
 */
#include "RegistryWalk.h"

#include "RegistryRoots.h"
#include "RegistryValues.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

bool Excluded(const std::string& exclusions, const std::string& name) {
    // A substring test on the whole exclusion text, so a name that is part of a longer excluded
    // name is excluded too; an empty name never is.
    return !name.empty() && exclusions.find(name) != std::string::npos;
}

std::string WithoutTrailingBackslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
}

class KeyWalker {
public:
    KeyWalker(const WashContext& ctx, HKEY root, WashTally& tally)
        : ctx_(ctx), root_(root), tally_(tally), longRoot_(RootKeyName(root)), shortRoot_(RootKeyShortName(root)) {}

    bool Walk(const std::string& path, const KeyWalk& walk) {
        bool result = false;
        if (walk.Recurse) {
            // Subkeys inherit the mask and the exclusions, and are removed exactly when values are
            // deleted.
            const KeyWalk sameMask{.Mask = walk.Mask,
                                   .Exclusions = walk.Exclusions,
                                   .Recurse = true,
                                   .DeleteValues = walk.DeleteValues,
                                   .DeleteKey = walk.DeleteValues};
            for (const auto& name : Subkeys(path)) {
                if (Excluded(walk.Exclusions, name)) continue;
                // Each subkey path ends with a backslash, as Walk expects.
                result = Walk(path + name + "\\", sameMask);
                if (!Continue()) break;
            }
            // With a narrower mask, subkeys whose own name matches it are walked again wholly:
            // every value, no exclusions, every level below.
            if (!walk.Mask.empty() && walk.Mask != "*") {
                const KeyWalk whole{.Recurse = true, .DeleteValues = walk.DeleteValues, .DeleteKey = walk.DeleteValues};
                for (const auto& name : Subkeys(path)) {
                    if (!Continue()) break;
                    if (Excluded(walk.Exclusions, name) || !RegistryNameMatches(walk.Mask, name)) continue;
                    Walk(path + name + "\\", whole);
                }
            }
        }
        if (Continue()) {
            // result turns true only when the key opens; a value that could not be washed turns it
            // false, which also keeps the key from being deleted.
            if (Erasix::RegKey key = OpenWalkKey(root_, WithoutTrailingBackslash(path))) {
                result = true;
                for (const auto& name : ValueNames(key.get())) {
                    if (!Continue()) break;
                    // Values that the test run already counted as removed, for example by a list
                    // washer, are skipped.
                    if (IsGone(ctx_, tally_, ValueId(path, name))) continue;
                    if (Excluded(walk.Exclusions, name) || !RegistryNameMatches(walk.Mask, name)) continue;
                    if (!WashValue(key.get(), path, name, walk.DeleteValues)) result = false;
                }
            }
        }
        // DeleteKey's result replaces result, so a key that still holds something still gives
        // true.
        if (Continue() && walk.DeleteKey && result) return DeleteKey(path);
        return result;
    }

private:
    bool Continue() const { return ctx_.State.WashContinue; }

    // The k: prefix keeps key ids apart from value ids, which start with v:.
    std::string KeyId(const std::string& path) const { return "k:" + shortRoot_ + "\\" + path; }
    std::string ValueId(const std::string& path, const std::string& name) const {
        return RegistryValueId(root_, path, name);
    }

    // Subkey names, in a test run without the keys it counted as removed.
    std::vector<std::string> Subkeys(const std::string& path) {
        std::vector<std::string> names;
        Erasix::RegKey key = OpenWalkKey(root_, WithoutTrailingBackslash(path));
        if (!key) return names;
        for (auto& name : SubkeyNames(key.get()))
            if (!IsGone(ctx_, tally_, KeyId(path + name + "\\"))) names.push_back(std::move(name));
        return names;
    }

    // Whether the key still holds something; in a test run what the run removed does not count.
    bool HoldsSomething(HKEY key, const std::string& path) {
        // A real run asks the registry directly; a test run must leave out what it only counted as
        // removed.
        if (!ctx_.State.TestRun) return HasSubkeysOrValues(key);
        if (!Subkeys(path).empty()) return true;
        for (const auto& name : ValueNames(key))
            if (!IsGone(ctx_, tally_, ValueId(path, name))) return true;
        return false;
    }

    // False when the value could not be removed or cleared.
    bool WashValue(HKEY key, const std::string& path, const std::string& name, bool deleteValues) {
        // When AskToGoOn gives false, the value is skipped without counting as a failure.
        if (!AskToGoOn(ctx_, tally_, (deleteValues ? "Delete " : "Clear ") + longRoot_ + "\\" + path + name + " ?"))
            return true;
        TRegistryValue value;
        if (!ReadRegistryValueData(key, name, value)) return false;
        const WashAction action = deleteValues ? waDelete : waClear;
        const std::string text = shortRoot_ + "\\" + path + name;
        if (ctx_.State.TestRun) {
            ReportWashAction(ctx_, action, text + ValueDetailText(value));
        } else {
            ReportWashAction(ctx_, action, text);
            const bool done =
                deleteValues ? RegDeleteValueA(key, name.c_str()) == ERROR_SUCCESS : ClearValue(key, name, value);
            if (!done) return false;
        }
        // Bytes freed: a deleted value counts its whole size, and a 20-byte string cleared to an
        // empty one counts 19; the subtraction never goes below 0.
        const std::uint32_t after = deleteValues ? 0 : ClearedSize(value);
        CountItem(ctx_, tally_, value.Size > after ? value.Size - after : 0);
        // Only deletions are remembered; a cleared value still exists.
        if (deleteValues) MarkGone(ctx_, tally_, ValueId(path, name));
        return true;
    }

    // Removes the key when nothing is left in it; a removed key is not counted.
    bool DeleteKey(const std::string& path) {
        const std::string bare = WithoutTrailingBackslash(path);
        {
            // The opened key lives only inside this block, for the emptiness check, and is gone
            // before RegDeleteKeyA runs; a key that no longer opens counts as success.
            Erasix::RegKey key = OpenWalkKey(root_, bare);
            if (!key || HoldsSomething(key.get(), path)) return true;
        }
        if (!AskToGoOn(ctx_, tally_, "Delete " + longRoot_ + "\\" + path + " ?")) return true;
        const std::string text = shortRoot_ + "\\" + path;
        if (ctx_.State.TestRun) {
            // Reported with size 0 and marked gone, so the parent's HoldsSomething check in the
            // same run no longer sees this key.
            ReportWashAction(ctx_, waDelete, text + " " + SizeToText(0) + " (key)");
            MarkGone(ctx_, tally_, KeyId(path));
            return true;
        }
        ReportWashAction(ctx_, waDelete, text);
        return RegDeleteKeyA(root_, bare.c_str()) == ERROR_SUCCESS;
    }

    const WashContext& ctx_;
    HKEY root_;
    WashTally& tally_;
    std::string longRoot_;
    std::string shortRoot_;
};

}  // namespace

std::string RegistryValueId(HKEY root, const std::string& keyPath, const std::string& name) {
    return "v:" + RootKeyShortName(root) + "\\" + keyPath + name;
}

bool RegistryNameMatches(const std::string& mask, const std::string& name) {
    const std::size_t star = mask.find('*');
    // Worked example: mask "Foo*" becomes "Foo" and matches "MyFoo1"; mask "a*" becomes "a",
    // shorter than two characters, and matches nothing; "Foo" without a star matches only "Foo".
    if (star == std::string::npos) return name == mask;
    std::string m = mask;
    if (m.size() > 1) m.erase(star, 1);
    if (m == "*") return true;
    return m.size() >= 2 && name.find(m) != std::string::npos;
}

bool WashRegistryKey(const WashContext& ctx, HKEY root, const std::string& keyPath, const KeyWalk& walk,
                     WashTally& tally) {
    std::string path = keyPath;
    // Leading backslashes are stripped and one trailing backslash is added, e.g. \Software\X
    // becomes Software\X\.
    while (!path.empty() && path.front() == '\\')
        path.erase(0, 1);
    if (path.empty() || path == "\\") return false;
    if (path.back() != '\\') path += '\\';
    return KeyWalker(ctx, root, tally).Walk(path, walk);
}

}  // namespace Purlex
