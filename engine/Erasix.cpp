#include "Erasix.h"

#include <algorithm>
#include <vector>

#include "FolderEntries.h"
#include "Random.h"
#include "WinHandle.h"

namespace Erasix {

int WipeMethod = kDefaultWipeMethod;
int WipeIntensity = kDefaultWipeIntensity;
bool WipeDeletes = kDefaultWipeDeletes;

void ResetWipeSettings() {
    WipeMethod = kDefaultWipeMethod;
    WipeIntensity = kDefaultWipeIntensity;
    WipeDeletes = kDefaultWipeDeletes;
}

namespace {

constexpr DWORD kProtectiveAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Large writes made of repeated 4096-byte blocks, so a pass runs at disk speed.
constexpr std::size_t kChunkSize = 1024 * 1024;

bool ValidMethod(int method) {
    return method >= 1 && method <= 4;
}

// A drive root keeps its backslash: "C:" names the current folder of drive C.
std::string WithoutTrailingBackslash(std::string path) {
    const bool driveRoot = path.size() == 3 && path[1] == ':';
    if (path.size() > 1 && path.back() == '\\' && !driveRoot) path.pop_back();
    return path;
}

DWORD Attributes(const std::string& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesA(WithoutTrailingBackslash(path).c_str());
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
bool RemoveLinkItself(const std::string& path, DWORD attrs) {
    const std::string bare = WithoutTrailingBackslash(path);
    {
        UniqueHandle link(CreateFileA(bare.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!link || !HandleIsReparsePoint(link.get())) return false;
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(bare.c_str()) != FALSE;
    return DeleteFileA(bare.c_str()) != FALSE;
}

// A link met by WipeFile or WipeFolder: its target is never opened or entered.
// In clear mode nothing can be cleared through a link, so nothing is done.
bool RemoveLink(const std::string& path) {
    if (!WipeDeletes) return false;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES) return true;
    return RemoveLinkItself(path, attrs);
}

bool FolderIsEmpty(const std::string& folder) {
    bool empty = true;
    ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATAA&) { return empty = false; });
    return empty;
}

void RunPasses(HANDLE file, int method) {
    TPassPattern pattern;
    const int passes = PassCount(method);
    for (int pass = 1; pass <= passes; ++pass) {
        FillPassPattern(method, pass, pattern);
        OverwritePass(file, pattern);
        if (FlushAfterPass(method, WipeIntensity, pass)) FlushHandle(file);
    }
}

// Methods 2-4: overwrite in place, cut to zero, scramble the name, delete.
bool OverwriteAndDelete(const std::string& path, int method) {
    const DWORD attrs = Attributes(path);
    if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        // A read-only, hidden or system file is overwritten like any other.
        const bool protective = (attrs & kProtectiveAttributes) != 0;
        if (protective) SetFileAttributesA(path.c_str(), attrs & ~kProtectiveAttributes);
        HANDLE file = OpenForOverwrite(path);
        if (file != INVALID_HANDLE_VALUE) {
            try {
                RunPasses(file, method);
            } catch (...) {
                // Out of memory ends the passes; the file is still cut and deleted.
            }
            TruncateHandle(file);
            CloseHandleFlushed(file);
        }
        if (protective && !WipeDeletes) SetFileAttributesA(path.c_str(), attrs);
    }
    return DeleteFileReset(ScrambleFileName(path));
}

char RandomLetter(char first) {
    return static_cast<char>(first + RandomInRange(0, 25));
}

bool Rename(const std::string& from, const std::string& to) {
    return MoveFileA(from.c_str(), to.c_str()) != FALSE;
}

}  // namespace

bool FileExists(const std::string& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReparsePoint(const std::string& path) {
    const DWORD attrs = Attributes(path);
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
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

HANDLE OpenForOverwrite(const std::string& path) {
    if (IsReparsePoint(path)) return INVALID_HANDLE_VALUE;
    // Opened as itself, so a link put in its place since the check is caught
    // here rather than followed.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file || HandleIsReparsePoint(file.get())) return INVALID_HANDLE_VALUE;
    return file.release();
}

bool OverwritePass(HANDLE file, const TPassPattern& pattern) {
    // The whole size, not its low 32 bits, so files of 4 GiB and more are
    // covered too. GetFileSizeEx needs no read access on a write-only handle.
    LARGE_INTEGER fileSize;
    if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &fileSize) || fileSize.QuadPart < 0) return false;
    const auto size = static_cast<unsigned long long>(fileSize.QuadPart);
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(file, zero, nullptr, FILE_BEGIN)) return false;

    const std::size_t blocks = static_cast<std::size_t>(
        std::min<unsigned long long>((size + kBlockSize - 1) / kBlockSize, kChunkSize / kBlockSize));
    std::vector<std::uint8_t> chunk(blocks * kBlockSize);
    for (std::size_t at = 0; at < chunk.size(); at += kBlockSize)
        std::copy_n(pattern.begin(), kBlockSize, chunk.begin() + at);

    unsigned long long written = 0;
    while (written < size) {
        const DWORD want = static_cast<DWORD>(std::min<unsigned long long>(chunk.size(), size - written));
        DWORD done = 0;
        if (!WriteFile(file, chunk.data(), want, &done, nullptr)) break;
        written += done;
        // A short write would shift the blocks off the pattern start; end the pass.
        if (done != want) break;
    }
    return written >= size;
}

bool FlushHandle(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) return true;
    return FlushFileBuffers(file) != FALSE;
}

bool TruncateHandle(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) return true;
    FlushFileBuffers(file);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return SetEndOfFile(file) != FALSE;
}

bool CloseHandleFlushed(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE) return true;
    FlushFileBuffers(file);
    return CloseHandle(file) != FALSE;
}

bool DeleteFileReset(const std::string& path) {
    if (!WipeDeletes) return true;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY)) return true;
    // A link goes as itself: attributes set on it would land on its target.
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLinkItself(path, attrs);
    // Reset only what stands in the delete's way: the change costs a file open,
    // as much again as the delete itself.
    if (attrs & kProtectiveAttributes) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    return DeleteFileA(path.c_str()) != FALSE;
}

bool RemoveFolderReset(const std::string& path) {
    if (!WipeDeletes) return true;
    const DWORD attrs = Attributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY)) return true;
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return RemoveLinkItself(path, attrs);
    const std::string bare = WithoutTrailingBackslash(path);
    SetFileAttributesA(bare.c_str(), FILE_ATTRIBUTE_NORMAL);
    return RemoveDirectoryA(bare.c_str()) != FALSE;
}

std::string ScrambleFileName(const std::string& path) {
    if (!WipeDeletes || WipeMethod < 2 || WipeMethod > 4 || !FileExists(path)) return path;
    const std::size_t cut = path.find_last_of("\\/") + 1;  // 0 when there is no folder part
    const std::string folder = path.substr(0, cut);
    std::string name = path.substr(cut);
    std::string result = path;

    auto renameTo = [&](const std::string& newName) {
        if (Rename(folder + name, folder + newName)) {
            name = newName;
            result = folder + newName;
        }
    };
    auto keepDots = [](std::string shaped, auto charAt) {
        for (std::size_t j = 0; j < shaped.size(); ++j)
            if (shaped[j] != '.') shaped[j] = charAt(j);
        return shaped;
    };

    if (WipeMethod == 2) {
        renameTo(keepDots(name, [](std::size_t) { return 'U'; }));
    } else if (WipeMethod == 3) {
        renameTo(keepDots(name, [](std::size_t) { return RandomLetter('A'); }));
    } else {
        TNamePattern pattern;
        for (int pass = 1; pass <= 35; ++pass) {
            FillNamePattern(pass, pattern);
            renameTo(keepDots(name, [&](std::size_t j) { return pattern[j % kNamePatternSize]; }));
        }
    }
    return result;
}

std::string ScrambleFolderName(const std::string& path) {
    if (!WipeDeletes || WipeMethod < 2 || WipeMethod > 4 || !FolderExists(path)) return path;
    std::string current = WithoutTrailingBackslash(path);
    const std::size_t slash = current.rfind('\\');
    if (slash == std::string::npos) {
        Rename(current, current);
        return current;
    }
    const std::string parent = current.substr(0, slash + 1);
    const std::size_t length = current.size() - parent.size();
    if (length == 0) return path;  // a drive root has no name to scramble

    auto renameTo = [&](auto charAt) {
        std::string name(length, ' ');
        for (std::size_t j = 0; j < length; ++j)
            name[j] = charAt(j);
        if (Rename(current, parent + name)) current = parent + name;
    };

    if (WipeMethod == 2) {
        renameTo([](std::size_t) { return 'U'; });
    } else if (WipeMethod == 3) {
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

bool WipeFile(const std::string& path) {
    if (!ValidMethod(WipeMethod)) return false;
    if (IsReparsePoint(path)) return RemoveLink(path);
    if (WipeMethod == 1) return DeleteFileReset(path);
    return OverwriteAndDelete(path, WipeMethod);
}

bool WipeFolder(const std::string& path) {
    if (!ValidMethod(WipeMethod) || path.empty()) return false;
    if (IsReparsePoint(path)) return RemoveLink(path);
    std::string folder = path;
    if (folder.back() != '\\') folder += '\\';
    if (!FolderIsEmpty(folder)) return false;
    if (WipeMethod == 1) return RemoveFolderReset(folder);
    return RemoveFolderReset(ScrambleFolderName(folder));
}

}  // namespace Erasix
