#include "ObjectFolders.h"

#include <windows.h>

#include "Erasix.h"
#include "FolderEntries.h"
#include "TextCase.h"
#include "WalkSteps.h"

namespace Purlex {

namespace {

bool IsPattern(const std::string& component) {
    return component.find_first_of("*?") != std::string::npos;
}

bool IsDotName(const std::string& name) {
    return name == "." || name == "..";
}

// The components of `path` after `start`, split at backslashes; empty ones
// (a doubled or the trailing backslash) are left out.
std::vector<std::string> ComponentsFrom(const std::string& path, std::size_t start) {
    std::vector<std::string> components;
    while (start < path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

// Where the first component holding a pattern starts; npos when none does.
std::size_t FirstPatternComponent(const std::string& path) {
    const std::size_t wildcard = path.find_first_of("*?");
    if (wildcard == std::string::npos) return std::string::npos;
    const std::size_t slash = path.rfind('\\', wildcard);
    return slash == std::string::npos ? 0 : slash + 1;
}

bool WithinFolder(const std::string& folder, const std::string& outer) {
    return folder.size() >= outer.size() && AnsiLower(folder.substr(0, outer.size())) == AnsiLower(outer);
}

// The subfolders of `folder` that `component` names: its matches when it is a
// pattern, else itself when it is there. Links are never taken.
void AddSubfolders(const std::string& folder, const std::string& component, std::vector<std::string>& found) {
    if (!IsPattern(component)) {
        const std::string sub = folder + component + "\\";
        if (Erasix::FolderExists(sub) && !Erasix::IsReparsePoint(sub)) found.push_back(sub);
        return;
    }
    Erasix::ForEachEntry(folder, component, [&](const WIN32_FIND_DATAA& entry) {
        if (Erasix::IsFolderEntry(entry) && !Erasix::IsLinkEntry(entry) && !IsDotName(entry.cFileName))
            found.push_back(folder + entry.cFileName + "\\");
        return true;
    });
}

}  // namespace

std::string ResolvedFolderPath(const std::string& stored) {
    std::string folder = stored;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    folder += '\\';
    // "C:" alone would be the current folder of drive C, never the object's.
    if (!IsFullPath(folder)) return {};
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return {};
    folder.assign(full, length);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

bool IsDriveRootPath(const std::string& resolvedFolder) {
    return resolvedFolder.size() <= 4;
}

bool HasFolderPattern(const std::string& path) {
    return path.find_first_of("*?") != std::string::npos;
}

std::optional<std::vector<std::string>> PluginStepFolders(const std::string& path, const std::string& ownFolder) {
    const std::size_t first = FirstPatternComponent(path);
    if (first == std::string::npos) return std::vector<std::string>{path};

    const std::string own = ResolvedFolderPath(ownFolder);
    const std::string base = ResolvedFolderPath(path.substr(0, first));
    if (own.empty() || IsDriveRootPath(own) || HasFolderPattern(ownFolder) || base.empty() || !WithinFolder(base, own))
        return std::nullopt;
    const std::vector<std::string> components = ComponentsFrom(path, first);
    for (const std::string& component : components)
        if (IsDotName(component)) return std::nullopt;

    std::vector<std::string> folders{base};
    for (const std::string& component : components) {
        std::vector<std::string> next;
        for (const std::string& folder : folders)
            AddSubfolders(folder, component, next);
        folders = std::move(next);
    }
    return folders;
}

}  // namespace Purlex
