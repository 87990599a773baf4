// Test support: a scratch folder in the sandbox's Temp folder and file helpers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder for one test, removed (without following links) afterwards.
// Its path ends with a backslash; `name` may contain blanks.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name = "scratch");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + relative; }

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
void WriteSized(const std::string& path, unsigned long long size, char fill = 'x');
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
void MakeFolders(const std::string& path);  // like mkdir -p
// Names in a folder (not "." or ".."), sorted.
std::vector<std::string> ListNames(const std::string& folder);
// Removes a tree; links are removed as themselves, never entered.
void RemoveTree(const std::string& path);
// A symbolic link to a folder; false where the system cannot make one.
bool MakeFolderLink(const std::string& link, const std::string& target);
// The folder of the running test executable, with a trailing backslash.
std::string ExeFolder();

}  // namespace TestSupport
