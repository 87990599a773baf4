#include "Erasix.h"

#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "FolderEntries.h"
#include "LongPath.h"
#include "Random.h"
#include "WinHandle.h"

namespace Erasix {

namespace {

constexpr DWORD kProtectiveAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Large writes made of repeated 4096-byte blocks, so a pass runs at disk speed.
constexpr std::size_t kChunkSize = 1024 * 1024;

bool ValidMethod(int method) {
    return method >= 1 && method <= 4;
}

// A drive root keeps its backslash: "C:" names the current folder of drive C.
std::wstring WithoutTrailingBackslash(std::wstring path) {
    const bool driveRoot = path.size() >= 3 && path[path.size() - 2] == L':';
    if (path.size() > 1 && path.back() == L'\\' && !driveRoot) path.pop_back();
    return path;
}

DWORD Attributes(const std::wstring& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(WithoutTrailingBackslash(path).c_str());
}

// Nothing of that name, as opposed to a name that cannot be reached.
bool NothingThere() {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A data pass or name pass of method 4: empty = random, else 1 or 3 repeated bytes.
struct Pattern {
    std::uint8_t length;
    std::uint8_t bytes[3];
};

constexpr Pattern kRandom{0, {}};
constexpr Pattern One(std::uint8_t b) {
    return {1, {b, 0, 0}};
}
constexpr Pattern Three(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    return {3, {a, b, c}};
}

constexpr Pattern kMethod4Data[35] = {
    kRandom,
    kRandom,
    kRandom,
    kRandom,  // 1-4
    One(0x55),
    One(0xAA),  // 5-6
    Three(0x92, 0x49, 0x24),
    Three(0x49, 0x24, 0x92),
    Three(0x24, 0x92, 0x49),  // 7-9
    One(0x00),
    One(0x11),
    One(0x22),
    One(0x33),
    One(0x44),
    One(0x55),
    One(0x66),
    One(0x77),
    One(0x88),
    One(0x99),
    One(0xAA),
    One(0xBB),
    One(0xCC),
    One(0xDD),
    One(0xEE),
    One(0xFF),  // 10-25
    Three(0x92, 0x49, 0x24),
    Three(0x49, 0x24, 0x92),
    Three(0x24, 0x92, 0x49),  // 26-28
    Three(0x6D, 0xB6, 0xDB),
    Three(0xB6, 0xDB, 0x6D),
    Three(0xDB, 0x6D, 0xB6),  // 29-31
    kRandom,
    kRandom,
    kRandom,
    kRandom,  // 32-35
};

template <typename Buffer>
void FillRepeated(Buffer& buffer, const Pattern& p) {
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<typename Buffer::value_type>(p.bytes[i % p.length]);
}

bool HandleIsReparsePoint(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Removes a link as itself. Only done when the system opens the path as the
// link rather than as its target: where it cannot, a delete by name would
// reach the target instead, so the link is left alone and false returned.
bool RemoveLinkItself(const std::wstring& path, DWORD attrs) {
    const std::wstring bare = WithoutTrailingBackslash(path);
    {
        UniqueHandle link(CreateFileW(bare.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!link || !HandleIsReparsePoint(link.get())) return false;
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(bare.c_str()) != FALSE;
    return DeleteFileW(bare.c_str()) != FALSE;
}

// A link met by WipeFile or WipeFolder: its target is never opened or entered.
// In clear mode nothing can be cleared through a link, so nothing is done.
bool RemoveLink(const std::wstring& path, DWORD attrs, const TWipeSettings& settings) {
    if (!settings.Deletes) return false;
    return RemoveLinkItself(path, attrs);
}

// Listed through a handle on the folder itself; a folder that cannot be
// listed counts as not empty.
bool FolderIsEmpty(const std::wstring& folder) {
    const auto entries = ListFolder(folder, L"*");
    return entries && entries->empty();
}

char RandomLetter(char first) {
    return static_cast<char>(first + RandomInRange(0, 25));
}

// The delete step on a path whose attributes were just read.
bool DeleteFileWith(const std::wstring& path, DWORD attrs) {
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return true;  // no file to delete
    // A link goes as itself: attributes set on it would land on its target.
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLinkItself(path, attrs);
    // Reset only what stands in the delete's way: the change costs a file open,
    // as much again as the delete itself.
    if (attrs & kProtectiveAttributes) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (DeleteFileW(path.c_str())) return true;
    if (attrs & kProtectiveAttributes) SetFileAttributesW(path.c_str(), attrs);
    return false;
}

// Writes `size` bytes of the pattern from offset 0 in large writes of whole
// blocks, so a pass runs at disk speed. `chunk` is kept between passes.
bool WritePattern(HANDLE file, unsigned long long size, const TPassPattern& pattern, std::vector<std::uint8_t>& chunk) {
    const std::size_t blocks = static_cast<std::size_t>(
        std::min<unsigned long long>((size + kBlockSize - 1) / kBlockSize, kChunkSize / kBlockSize));
    chunk.resize(blocks * kBlockSize);
    for (std::size_t at = 0; at < chunk.size(); at += kBlockSize)
        std::copy_n(pattern.begin(), kBlockSize, chunk.begin() + at);

    unsigned long long written = 0;
    while (written < size) {
        const DWORD want = static_cast<DWORD>(std::min<unsigned long long>(chunk.size(), size - written));
        // At its offset, so no seek is needed before a pass.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(written);
        at.OffsetHigh = static_cast<DWORD>(written >> 32);
        DWORD done = 0;
        if (!WriteFile(file, chunk.data(), want, &done, &at)) break;
        written += done;
        // A short write would shift the blocks off the pattern start; end the pass.
        if (done != want) break;
    }
    return written >= size;
}

bool Rename(const std::wstring& from, const std::wstring& to) {
    return MoveFileW(from.c_str(), to.c_str()) != FALSE;
}

// Where a name ends and its folder part begins: 0 when there is no folder part.
std::size_t NameStart(const std::wstring& path) {
    return path.find_last_of(L"\\/") + 1;
}

// The renaming passes of a file's name: each new name is handed to
// `renameTo`, which answers whether the file now has it. Dots stay in place,
// so the name keeps its shape.
template <typename RenameTo>
void ScrambleName(std::wstring name, const TWipeSettings& settings, RenameTo renameTo) {
    auto keepDots = [](std::wstring shaped, auto charAt) {
        for (std::size_t j = 0; j < shaped.size(); ++j)
            if (shaped[j] != L'.') shaped[j] = static_cast<unsigned char>(charAt(j));
        return shaped;
    };
    auto step = [&](const std::wstring& newName) {
        if (renameTo(newName)) name = newName;
    };
    if (settings.Method == 2) {
        step(keepDots(name, [](std::size_t) { return 'U'; }));
    } else if (settings.Method == 3) {
        step(keepDots(name, [](std::size_t) { return RandomLetter('A'); }));
    } else {
        TNamePattern pattern;
        for (int pass = 1; pass <= 35; ++pass) {
            FillNamePattern(pass, pattern);
            step(keepDots(name, [&](std::size_t j) { return pattern[j % kNamePatternSize]; }));
        }
    }
}

// The native calls that rename and delete through an open handle, in every
// system version the program runs on (the Win32 forms came later).
struct FileRenameInformation {
    BOOLEAN ReplaceIfExists;
    HANDLE RootDirectory;
    ULONG FileNameLength;
    WCHAR FileName[1];
};
struct FileDispositionInformation {
    BOOLEAN Delete;
};
constexpr int kFileRenameInformation = 10;
constexpr int kFileDispositionInformation = 13;

bool SetFileInformation(HANDLE file, void* information, ULONG size, int kind) {
    using SetInformationFn = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
    static const auto fn = reinterpret_cast<SetInformationFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
    IO_STATUS_BLOCK io{};
    return fn && fn(file, &io, information, size, static_cast<FILE_INFORMATION_CLASS>(kind)) >= 0;
}

// Opened as itself, so a link put in its place since the caller's check is
// caught here rather than followed. No write sharing: a program that holds
// the file open keeps it from being overwritten. `size` is the file's length.
UniqueHandle OpenAsItself(const std::wstring& path, DWORD access, unsigned long long& size) {
    UniqueHandle file(CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return {};
    size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return file;
}

// A file open for its overwrite. One handle serves the passes, the cut, the
// renames and the delete, so none of them looks the file up by name again and
// each acts on exactly the file that was checked. A flush is asked for only
// when something was written since the last one.
class FileBeingWiped {
public:
    // `path` was just found to be a plain file, not a link.
    FileBeingWiped(const std::wstring& path, bool deletes)
        : path_(path), handle_(OpenAsItself(path, GENERIC_WRITE | (deletes ? DELETE : 0), size_)) {}

    bool IsOpen() const { return handle_.valid(); }

    // Every pass of the method, flushed as the intensity says.
    bool RunPasses(const TWipeSettings& settings) {
        TPassPattern pattern;
        std::vector<std::uint8_t> chunk;
        const int passes = PassCount(settings.Method);
        for (int pass = 1; pass <= passes; ++pass) {
            FillPassPattern(settings.Method, pass, pattern);
            dirty_ = dirty_ || size_ > 0;
            if (!WritePattern(handle_.get(), size_, pattern, chunk)) return false;
            if (FlushAfterPass(settings.Method, settings.Intensity, pass)) Flush();
        }
        return true;
    }

    // Cut to length 0. What the passes wrote reaches the disk first, so the
    // cut cannot drop it from the cache unwritten.
    bool Cut() {
        Flush();
        LARGE_INTEGER zero{};
        return SetFilePointerEx(handle_.get(), zero, nullptr, FILE_BEGIN) && SetEndOfFile(handle_.get());
    }

    // The scrambled names, through the handle; the path the file has now.
    const std::wstring& Scramble(const TWipeSettings& settings) {
        const std::wstring folder = path_.substr(0, NameStart(path_));
        ScrambleName(path_.substr(folder.size()), settings,
                     [&](const std::wstring& newName) { return RenameTo(folder + newName); });
        return path_;
    }

    // Deleted as the handle closes.
    bool MarkForDeletion() {
        FileDispositionInformation disposition{TRUE};
        return SetFileInformation(handle_.get(), &disposition, sizeof disposition, kFileDispositionInformation);
    }

    bool RenameTo(const std::wstring& path) {
        // The rename takes the native form of the path: "\\?\" becomes "\??\".
        std::wstring native = path;
        if (native.rfind(L"\\\\?\\", 0) == 0) native[1] = L'?';
        const std::size_t bytes = native.size() * sizeof(wchar_t);
        std::vector<std::uint8_t> buffer(sizeof(FileRenameInformation) + bytes);
        auto* info = reinterpret_cast<FileRenameInformation*>(buffer.data());
        info->ReplaceIfExists = FALSE;
        info->RootDirectory = nullptr;
        info->FileNameLength = static_cast<ULONG>(bytes);
        std::memcpy(buffer.data() + offsetof(FileRenameInformation, FileName), native.data(), bytes);
        if (!SetFileInformation(handle_.get(), info, static_cast<ULONG>(buffer.size()), kFileRenameInformation))
            return false;
        path_ = path;
        return true;
    }

    bool Close() { return CloseHandle(handle_.release()) != FALSE; }

private:
    void Flush() {
        if (dirty_) FlushFileBuffers(handle_.get());
        dirty_ = false;
    }

    std::wstring path_;  // where the file is now
    unsigned long long size_ = 0;
    UniqueHandle handle_;
    bool dirty_ = false;
};

// Methods 2-4: overwrite in place and cut to zero; then, when deleting,
// scramble the name and delete. A file that cannot be overwritten is left
// exactly as it is.
bool OverwriteAndDelete(const std::wstring& path, DWORD attrs, const TWipeSettings& settings) {
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return false;
    // A read-only, hidden or system file is overwritten like any other.
    const bool protective = (attrs & kProtectiveAttributes) != 0;
    if (protective) SetFileAttributesW(path.c_str(), attrs & ~kProtectiveAttributes);
    bool done = false;
    FileBeingWiped file(path, settings.Deletes);
    if (file.IsOpen()) {
        bool overwritten = false;
        try {
            overwritten = file.RunPasses(settings);
        } catch (...) {
            // Out of memory ends the passes: not overwritten.
        }
        overwritten = file.Cut() && overwritten;
        if (overwritten && settings.Deletes) {
            file.Scramble(settings);
            done = file.MarkForDeletion();
            // Not deleted: it goes back to its own name.
            if (!done) file.RenameTo(path);
        } else {
            done = overwritten;
        }
        done = file.Close() && done;
    }
    if (protective && !(done && settings.Deletes)) SetFileAttributesW(path.c_str(), attrs);
    return done;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReparsePoint(const std::wstring& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool FileExists(const std::string& path) {
    return FileExists(LongPath(path));
}

bool FolderExists(const std::string& path) {
    return FolderExists(LongPath(path));
}

bool IsReparsePoint(const std::string& path) {
    return IsReparsePoint(LongPath(path));
}

bool PathExists(const std::string& path) {
    return Attributes(LongPath(path)) != INVALID_FILE_ATTRIBUTES;
}

int PassCount(int method) {
    switch (method) {
        case 2:
            return 3;
        case 3:
            return 7;
        case 4:
            return 35;
        default:
            return 0;
    }
}

bool FlushAfterPass(int method, int intensity, int pass) {
    if (PassCount(method) == 0) return false;
    if (intensity >= 3) return true;
    const bool medium = intensity == 2;
    switch (method) {
        case 2:
            return medium && pass == 2;
        case 3:
            return medium && pass == 4;
        default:
            if (pass == 9 || pass == 25) return true;
            return medium && (pass == 4 || pass == 31);
    }
}

void FillPassPattern(int method, int pass, TPassPattern& pattern) {
    Pattern p = kRandom;
    if (method == 2) p = One(0x00);
    if (method == 4 && pass >= 1 && pass <= 35) p = kMethod4Data[pass - 1];
    if (p.length == 0) {
        for (auto& b : pattern)
            b = static_cast<std::uint8_t>(RandomInRange(1, 255));
    } else {
        FillRepeated(pattern, p);
    }
}

void FillNamePattern(int pass, TNamePattern& pattern) {
    if (pass <= 4 || pass >= 32) {
        const char first = pass <= 4 ? 'A' : 'a';
        for (auto& c : pattern)
            c = RandomLetter(first);
        return;
    }
    // Names take 0xCC, 0xDD and 0xEE where the data passes write 0x00, 0x11 and 0x22.
    Pattern p = kMethod4Data[pass - 1];
    if (pass >= 10 && pass <= 12) p = One(static_cast<std::uint8_t>(0xCC + (pass - 10) * 0x11));
    FillRepeated(pattern, p);
}

HANDLE OpenForOverwrite(const std::wstring& path) {
    if (IsReparsePoint(path)) return INVALID_HANDLE_VALUE;
    unsigned long long size = 0;
    return OpenAsItself(path, GENERIC_WRITE, size).release();
}

bool OverwritePass(HANDLE file, const TPassPattern& pattern) {
    // The whole size, not its low 32 bits, so files of 4 GiB and more are
    // covered too. GetFileSizeEx needs no read access on a write-only handle.
    LARGE_INTEGER fileSize;
    if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &fileSize) || fileSize.QuadPart < 0) return false;
    std::vector<std::uint8_t> chunk;
    return WritePattern(file, static_cast<unsigned long long>(fileSize.QuadPart), pattern, chunk);
}

bool FlushHandle(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) return true;
    return FlushFileBuffers(file) != FALSE;
}

bool DeleteFileReset(const std::wstring& path, const TWipeSettings& settings) {
    if (!settings.Deletes) return true;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES) return NothingThere();
    return DeleteFileWith(path, attrs);
}

bool RemoveFolderReset(const std::wstring& path, const TWipeSettings& settings) {
    if (!settings.Deletes) return true;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES) return NothingThere();
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) return true;  // no folder to remove
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLinkItself(path, attrs);
    const std::wstring bare = WithoutTrailingBackslash(path);
    SetFileAttributesW(bare.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (RemoveDirectoryW(bare.c_str())) return true;
    SetFileAttributesW(bare.c_str(), attrs);
    return false;
}

static bool Scrambles(const TWipeSettings& settings) {
    return settings.Deletes && settings.Method >= 2 && settings.Method <= 4;
}

std::wstring ScrambleFileName(const std::wstring& path, const TWipeSettings& settings) {
    if (!Scrambles(settings) || !FileExists(path)) return path;
    const std::wstring folder = path.substr(0, NameStart(path));
    std::wstring result = path;
    ScrambleName(path.substr(folder.size()), settings, [&](const std::wstring& newName) {
        if (!Rename(result, folder + newName)) return false;
        result = folder + newName;
        return true;
    });
    return result;
}

std::wstring ScrambleFolderName(const std::wstring& path, const TWipeSettings& settings) {
    if (!Scrambles(settings) || !FolderExists(path)) return path;
    std::wstring current = WithoutTrailingBackslash(path);
    const std::size_t slash = current.rfind(L'\\');
    if (slash == std::wstring::npos) return current;
    const std::wstring parent = current.substr(0, slash + 1);
    const std::size_t length = current.size() - parent.size();
    if (length == 0) return path;  // a drive root has no name to scramble

    auto renameTo = [&](auto charAt) {
        std::wstring name(length, L' ');
        for (std::size_t j = 0; j < length; ++j)
            name[j] = static_cast<unsigned char>(charAt(j));
        if (Rename(current, parent + name)) current = parent + name;
    };

    if (settings.Method == 2) {
        renameTo([](std::size_t) { return 'U'; });
    } else if (settings.Method == 3) {
        renameTo([](std::size_t) { return RandomLetter('A'); });
    } else {
        TNamePattern pattern;
        for (int pass = 1; pass <= 35; ++pass) {
            FillNamePattern(pass, pattern);
            renameTo([&](std::size_t j) { return pattern[j % kNamePatternSize]; });
        }
    }
    return current;
}

bool WipeFile(const std::wstring& path, const TWipeSettings& settings) {
    if (!ValidMethod(settings.Method) || path.empty()) return false;
    // The one look at the file by name; every later step acts on what it saw.
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES) return NothingThere();
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLink(path, attrs, settings);
    if (settings.Method == 1) return !settings.Deletes || DeleteFileWith(path, attrs);
    return OverwriteAndDelete(path, attrs, settings);
}

bool WipeFile(const std::string& path, const TWipeSettings& settings) {
    return WipeFile(LongPath(path), settings);
}

bool WipeFolder(const std::wstring& path, const TWipeSettings& settings) {
    if (!ValidMethod(settings.Method) || path.empty()) return false;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES) return NothingThere();
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLink(path, attrs, settings);
    std::wstring folder = path;
    if (folder.back() != L'\\') folder += L'\\';
    if (!FolderIsEmpty(folder)) return false;
    if (settings.Method == 1) return RemoveFolderReset(folder, settings);
    const std::wstring scrambled = ScrambleFolderName(folder, settings);
    if (RemoveFolderReset(scrambled, settings)) return true;
    const std::wstring original = WithoutTrailingBackslash(folder);
    if (scrambled != original && scrambled != folder) Rename(scrambled, original);
    return false;
}

bool WipeFolder(const std::string& path, const TWipeSettings& settings) {
    if (path.empty()) return false;
    return WipeFolder(LongPath(path), settings);
}

}  // namespace Erasix
