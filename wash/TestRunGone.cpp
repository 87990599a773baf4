/*
 * Records, for one object, what a test run counted as removed, all in lower case. It keeps three
 * kinds of record: single ids, whole folders, and file walks stored as folder, mask and
 * exclusions. AddFolder drops anything already recorded below the new folder, so the folder entry
 * alone stands for it. Contains answers for one id: exact ids first, then any gone ancestor
 * folder, then the walks of its parent folder. In builds a per-folder view once, so a walk listing
 * that folder need not search the sets name by name.
 */
#include "TestRunGone.h"

#include "FolderEntries.h"
#include "LongPath.h"
#include "TextCase.h"

namespace Purlex {

namespace {

// Whether a lower-case path lies below a folder given with its trailing backslash.
bool Below(const std::string& path, const std::string& folder) {
    // Strictly longer, so the folder "c:\a\" itself is not below itself. "c:\a\b" is below it, and
    // "c:\ab" fails the prefix compare.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

void EraseBelow(std::set<std::string>& paths, const std::string& folder) {
    // Every string that starts with the prefix sorts in one run from lower_bound, so the loop
    // stops at the first string that does not.
    auto at = paths.lower_bound(folder);
    while (at != paths.end() && Below(*at, folder))
        at = paths.erase(at);
}

bool AnyBelow(const std::set<std::string>& paths, const std::string& folder) {
    const auto at = paths.lower_bound(folder);
    return at != paths.end() && Below(*at, folder);
}

// The lower-case names of the files that `mask` lists in `listed`.
std::set<std::string> FilesListed(const std::wstring& listed, const std::string& mask) {
    std::set<std::string> names;
    if (const auto entries = Erasix::ListFolder(listed, Erasix::Widen(mask)))
        for (const auto& entry : *entries)
            if (!Erasix::IsFolderEntry(entry)) names.insert(AnsiLower(Erasix::Narrow(entry.Name)));
    return names;
}

}  // namespace

bool FilesWalk::Takes(const std::string& lowerName) const {
    // Exclusions are searched as one text, so a name counts as excluded wherever it occurs inside
    // it, even as part of a longer name.
    if (!LowerExclusions.empty() && LowerExclusions.find(lowerName) != std::string::npos) return false;
    return Kept.count(lowerName) == 0;
}

void TestRunGone::AddItem(const std::string& id) {
    items_.insert(AnsiLower(id));
}

void TestRunGone::AddFolder(const std::string& folder) {
    const std::string lower = AnsiLower(folder);
    // Everything below it is gone with it: kept as the folder alone.
    const std::string inside = lower + "\\";
    EraseBelow(items_, inside);
    EraseBelow(folders_, inside);
    // Walk keys carry their trailing backslash, so this prefix test also removes the walk over the
    // new folder itself.
    for (auto at = walks_.lower_bound(inside); at != walks_.end() && at->first.compare(0, inside.size(), inside) == 0;)
        at = walks_.erase(at);
    folders_.insert(lower);
}

void TestRunGone::AddFiles(const std::string& folder, const std::wstring& listed, const std::string& mask,
                           const std::string& lowerExclusions, const std::vector<std::string>& kept) {
    FilesWalk walk{listed, mask, lowerExclusions, {}};
    for (const std::string& name : kept)
        walk.Kept.insert(AnsiLower(name));
    walks_.emplace(AnsiLower(folder), std::move(walk));
}

bool TestRunGone::FolderGone(const std::string& lowerPath) const {
    if (folders_.empty()) return false;
    if (folders_.count(lowerPath)) return true;
    // Tests each prefix that ends before a backslash. For "c:\a\b\f.txt" it checks "c:", "c:\a"
    // and "c:\a\b".
    for (std::size_t cut = lowerPath.find('\\'); cut != std::string::npos; cut = lowerPath.find('\\', cut + 1))
        if (folders_.count(lowerPath.substr(0, cut))) return true;
    return false;
}

bool TestRunGone::ByWalk(const std::string& lowerFolder, const std::string& lowerName) const {
    const auto [first, last] = walks_.equal_range(lowerFolder);
    for (auto at = first; at != last; ++at) {
        const FilesWalk& walk = at->second;
        if (!walk.Takes(lowerName)) continue;
        // A mask other than every name lists the folder anew on each call to learn whether the
        // mask lists this name.
        if (walk.EveryName() || FilesListed(walk.Listed, walk.Mask).count(lowerName)) return true;
    }
    return false;
}

bool TestRunGone::Contains(const std::string& id) const {
    const std::string lower = AnsiLower(id);
    if (items_.count(lower) || FolderGone(lower)) return true;
    const std::size_t cut = lower.rfind('\\');
    // The folder part keeps its backslash, the form the walks are keyed by. An id without a
    // backslash has no walk to match.
    return cut != std::string::npos && !walks_.empty() && ByWalk(lower.substr(0, cut + 1), lower.substr(cut + 1));
}

TestRunGone::InFolder TestRunGone::In(const std::string& folder) const {
    InFolder view;
    view.gone_ = this;
    view.folder_ = AnsiLower(folder);
    if (view.folder_.empty() || view.folder_.back() != '\\') view.folder_ += '\\';
    // Checked without the backslash, the form folders are stored in.
    view.all_ = FolderGone(view.folder_.substr(0, view.folder_.size() - 1));
    view.anyBelow_ = AnyBelow(items_, view.folder_) || AnyBelow(folders_, view.folder_);
    const auto [first, last] = walks_.equal_range(view.folder_);
    for (auto at = first; at != last; ++at) {
        const FilesWalk& walk = at->second;
        if (walk.EveryName()) {
            view.any_.push_back(&walk);
        } else {
            // Here the mask's listing is made once for the whole view, filtered by the exclusions
            // and kept names.
            for (const std::string& name : FilesListed(walk.Listed, walk.Mask))
                if (walk.Takes(name)) view.files_.insert(name);
        }
    }
    return view;
}

bool TestRunGone::InFolder::Contains(const std::string& name, bool isFolder) const {
    if (all_) return true;
    if (!anyBelow_ && files_.empty() && any_.empty()) return false;
    const std::string lower = AnsiLower(name);
    if (anyBelow_) {
        const std::string path = folder_ + lower;
        if (gone_->items_.count(path) || (isFolder && gone_->folders_.count(path))) return true;
    }
    // Walks count files only, so a folder not matched above is not gone.
    if (isFolder) return false;
    if (files_.count(lower)) return true;
    for (const FilesWalk* walk : any_)
        if (walk->Takes(lower)) return true;
    return false;
}

}  // namespace Purlex
