/*
 * Gives each test a private folder under the temp path, plus small file helpers. ScratchDir builds
 * a path with the process id, a per-process counter and the given name, clears any leftover tree
 * there, and creates it; the destructor removes the whole numbered parent. RemoveTree walks
 * folders through ListNames and never descends into reparse points. WriteBytes and ReadBytes throw
 * runtime_error when the file cannot be opened, and WriteBytes also when it cannot be written.
 */
#include "Scratch.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "FolderEntries.h"
#include "WinHandle.h"

namespace TestSupport {

ScratchDir::ScratchDir(const std::string& name) {
    // Shared by every ScratchDir in the process and atomic, so objects made on different threads
    // get distinct numbers: in process 4120 the second object named "wash run" gets
    // "<temp>purlex-4120-1\wash run\".
    static std::atomic<int> counter{0};
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "purlex-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++) +
            "\\" + name + "\\";
    RemoveTree(path_);
    MakeFolders(path_);
}

ScratchDir::~ScratchDir() {
    // Drops the trailing backslash and cuts after the previous one: "...\purlex-4120-1\wash run\"
    // becomes "...\purlex-4120-1\", so the numbered parent goes too.
    std::string parent = path_.substr(0, path_.size() - 1);
    parent = parent.substr(0, parent.rfind('\\') + 1);
    RemoveTree(parent);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    Erasix::UniqueHandle f(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) throw std::runtime_error("cannot create " + path);
    DWORD done = 0;
    // An empty string skips WriteFile; CREATE_ALWAYS has already made or truncated the file to
    // zero bytes.
    if (!bytes.empty() && !WriteFile(f.get(), bytes.data(), DWORD(bytes.size()), &done, nullptr))
        throw std::runtime_error("cannot write " + path);
}

void WriteSized(const std::string& path, unsigned long long size, char fill) {
    WriteBytes(path, std::string(static_cast<std::size_t>(size), fill));
}

std::string ReadBytes(const std::string& path) {
    Erasix::UniqueHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    if (!f) throw std::runtime_error("cannot open " + path);
    std::string data;
    char buffer[65536];
    DWORD got = 0;
    // Stops on a failed read or on a zero-byte read at end of file, returning what was read so
    // far.
    while (ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        data.append(buffer, got);
    return data;
}

bool Exists(const std::string& path) {
    std::string p = path;
    // The trailing backslash is dropped for folder paths; the size test keeps a drive root such as
    // "C:\" whole.
    if (p.size() > 3 && p.back() == '\\') p.pop_back();
    return GetFileAttributesA(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::string& path) {
    // The search starts at index 3 to pass the backslash of "C:\"; each prefix up to a backslash
    // is created in turn, and failures such as an existing folder are ignored. The final call
    // covers a path with no trailing backslash.
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    Erasix::ForEachEntry(folder, "*", [&](const WIN32_FIND_DATAA& e) {
        names.emplace_back(e.cFileName);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveTree(const std::string& path) {
    std::string p = path;
    if (p.size() > 3 && p.back() == '\\') p.pop_back();
    const DWORD attrs = GetFileAttributesA(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return;
    // Clearing attributes such as read-only first keeps them from blocking the delete calls; a
    // file gets archive, a folder normal.
    SetFileAttributesA(p.c_str(), (attrs & FILE_ATTRIBUTE_DIRECTORY) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_ARCHIVE);
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(p.c_str());
        return;
    }
    // A reparse point such as a folder link is removed as itself by RemoveDirectoryA, so its
    // target's contents stay.
    if (!(attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const auto& name : ListNames(p + "\\"))
            RemoveTree(p + "\\" + name);
    }
    RemoveDirectoryA(p.c_str());
}

bool MakeFolderLink(const std::string& link, const std::string& target) {
    using CreateLinkFn = BOOLEAN(WINAPI*)(LPCSTR, LPCSTR, DWORD);
    auto create = reinterpret_cast<CreateLinkFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
    constexpr DWORD kDirectoryLink = 0x1, kUnprivileged = 0x2;
    if (!create) return false;
    std::string bareTarget = target;
    if (bareTarget.size() > 3 && bareTarget.back() == '\\') bareTarget.pop_back();
    std::string bareLink = link;
    if (bareLink.back() == '\\') bareLink.pop_back();
    // If the call with both flags fails, it is tried again with the directory flag alone.
    if (!create(bareLink.c_str(), bareTarget.c_str(), kDirectoryLink | kUnprivileged))
        create(bareLink.c_str(), bareTarget.c_str(), kDirectoryLink);
    // Wine 8 reports success and makes nothing: trust only what is there.
    const DWORD attrs = GetFileAttributesA(bareLink.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string ExeFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    // Keeps everything up to and including the last backslash: "C:\t\run.exe" gives "C:\t\".
    return p.substr(0, p.rfind('\\') + 1);
}

}  // namespace TestSupport
