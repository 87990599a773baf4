/*
 * Writes and reads shell link files through the shell's link object over COM. CreateShortcutFile
 * removes any old link, fills a new link object from a TShellLink and saves it through the
 * object's IPersistFile interface. ShortcutTarget loads a link through that same interface and
 * reads back its stored path. Wide gives the wide file name IPersistFile needs, and FolderOf gives
 * the default working folder.
 */
#include "ShellLink.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "ComSupport.h"

namespace Purlex {

namespace {

std::wstring Wide(const std::string& text) {
    // The size counts the terminator, which the resize drops; when conversion fails, the string
    // stays a single NUL and ends up empty.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    // The folder has no trailing backslash; a target with no backslash gives an empty working
    // folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool CreateShortcutFile(const std::string& folder, const std::string& name, const TShellLink& link) {
    if (folder.empty() || name.empty()) return false;
    // The result is not checked: an existing folder is fine, and a real failure shows up when Save
    // fails.
    SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    const std::string path = folder + name + ".LNK";
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // Resetting the attributes to archive alone clears read-only, which would make DeleteFileA
        // fail.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
        DeleteFileA(path.c_str());
    }

    // It is declared before the COM references, so it is destroyed after them, and they are
    // released before it ends.
    const ComScope com;
    ComRef<IShellLinkA> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(shellLink.put()))))
        return false;
    // The setters' results are not checked; only creating the object, getting IPersistFile and
    // Save decide the result.
    shellLink->SetPath(link.Target.c_str());
    shellLink->SetWorkingDirectory((link.WorkingFolder.empty() ? FolderOf(link.Target) : link.WorkingFolder).c_str());
    shellLink->SetArguments(link.Arguments.c_str());
    if (!link.IconFile.empty()) shellLink->SetIconLocation(link.IconFile.c_str(), 0);
    shellLink->SetShowCmd(link.ShowCommand);
    ComRef<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())))) return false;
    return SUCCEEDED(file->Save(Wide(path).c_str(), TRUE));
}

std::string ShortcutTarget(const std::string& linkFile) {
    const DWORD attributes = GetFileAttributesA(linkFile.c_str());
    // A missing path, or a folder with the link's name, is refused before COM is started.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    const ComScope com;
    ComRef<IShellLinkA> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(shellLink.put()))))
        return {};
    ComRef<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()))) ||
        FAILED(file->Load(Wide(linkFile).c_str(), STGM_READ)))
        return {};
    char target[MAX_PATH] = "";
    // SLGP_RAWPATH returns the path as stored, with environment variables left unexpanded.
    if (FAILED(shellLink->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return {};
    return target;
}

}  // namespace Purlex
