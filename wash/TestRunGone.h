// What a test run counted as removed within one object. Nothing is removed in
// a test run, so later steps skip these, and a folder or key whose remaining
// entries are all here counts as emptied: the totals then match a real wash.
//
// Kept small however many files a run counts: a folder counted as removed
// stands for everything in it, and a walk that counted every file it listed
// in a folder is kept as that walk (folder, mask, exclusions), not file by
// file. Ids are compared without regard to case.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Purlex {

// A walk over the files of one folder that counted all it listed but `Kept`.
struct FilesWalk {
    std::wstring Listed;
    std::string Mask;
    std::string LowerExclusions;
    std::set<std::string> Kept;  // lower case

    bool EveryName() const { return Mask == "*" || Mask == "*.*"; }
    // Whether a file of the lower-case name, listed by the mask, counts as gone.
    bool Takes(const std::string& lowerName) const;
};

class TestRunGone {
public:
    // One item by its id: a file's path, or a registry value or key.
    void AddItem(const std::string& id);
    // A folder (a path without its trailing backslash) and everything in it.
    void AddFolder(const std::string& folder);
    // The files of `folder` (a path with its trailing backslash; `listed` is
    // the same as the walk lists it) that `mask` lists, but for those whose
    // lower-cased name occurs in `lowerExclusions` and those in `kept`.
    void AddFiles(const std::string& folder, const std::wstring& listed, const std::string& mask,
                  const std::string& lowerExclusions, const std::vector<std::string>& kept);

    bool Contains(const std::string& id) const;

    // What is gone among the entries of one folder, for a walk that lists it.
    class InFolder {
    public:
        bool Contains(const std::string& name, bool isFolder) const;

    private:
        friend class TestRunGone;
        const TestRunGone* gone_ = nullptr;
        std::string folder_;  // lower case, with its trailing backslash
        bool all_ = false;    // the folder itself is gone
        bool anyBelow_ = false;
        std::set<std::string> files_;        // lower-case names listed by a walk's mask
        std::vector<const FilesWalk*> any_;  // walks over every name
    };
    // `folder` with its trailing backslash.
    InFolder In(const std::string& folder) const;

private:
    bool FolderGone(const std::string& lowerPath) const;
    bool ByWalk(const std::string& lowerFolder, const std::string& lowerName) const;

    std::set<std::string> items_;                  // lower case
    std::set<std::string> folders_;                // lower case, no trailing backslash
    std::multimap<std::string, FilesWalk> walks_;  // by lower-case folder with its backslash
};

}  // namespace Purlex
