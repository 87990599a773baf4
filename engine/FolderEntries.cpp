/*
 * Lists a folder's entries through a handle opened on the folder itself, never through a link.
 * OpenFolderWith opens the folder and refuses a link twice: once by the handle's attributes and
 * again by name. ListFolder reads batches of native directory records into a fixed buffer and
 * copies each record into a TEntry, dropping "." and "..". FindData turns one TEntry into the ANSI
 * find record.
 */
#include "FolderEntries.h"

#include <winternl.h>

#include <algorithm>

#include "WinHandle.h"

namespace Erasix {

namespace {

// FILE_DIRECTORY_INFORMATION of the native directory query.
struct DirectoryInformation {
    ULONG NextEntryOffset;
    ULONG FileIndex;
    LARGE_INTEGER CreationTime;
    LARGE_INTEGER LastAccessTime;
    LARGE_INTEGER LastWriteTime;
    LARGE_INTEGER ChangeTime;
    LARGE_INTEGER EndOfFile;
    LARGE_INTEGER AllocationSize;
    ULONG FileAttributes;
    ULONG FileNameLength;
    WCHAR FileName[1];
};
// Information class handed to the query, so that it fills records in the DirectoryInformation
// layout.
constexpr int kFileDirectoryInformation = 1;
constexpr NTSTATUS kStatusSuccess = 0;

using QueryDirectoryFn = NTSTATUS(NTAPI*)(HANDLE, HANDLE, PVOID, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                          FILE_INFORMATION_CLASS, BOOLEAN, PUNICODE_STRING, BOOLEAN);

QueryDirectoryFn QueryDirectory() {
    // Looked up once, on the first call, and then kept. It is null when ntdll has no such export,
    // and ListFolder reports that as nullopt.
    static const auto fn = reinterpret_cast<QueryDirectoryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryDirectoryFile")));
    return fn;
}

bool IsDotName(const std::wstring& name) {
    return name == L"." || name == L"..";
}

UniqueHandle OpenFolderWith(const std::wstring& folder, DWORD share) {
    std::wstring bare = folder;
    // A drive root keeps its backslash ("\\?\C:\"); anything else is opened without it.
    if (bare.size() > 1 && bare.back() == L'\\' && !(bare.size() >= 3 && bare[bare.size() - 2] == L':'))
        bare.pop_back();
    // Only an empty input ends up empty here, and it is refused rather than handed to CreateFileW.
    if (bare.empty()) return {};
    UniqueHandle handle(CreateFileW(bare.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, share,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr));
    if (!handle) return {};
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle.get(), &info)) return {};
    // A file, or a folder that is itself a reparse point, gives no handle.
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    // Wine opens a link's target even when asked for the link and shows no
    // reparse point through the handle; the name still tells, now, as it is entered.
    const DWORD byName = GetFileAttributesW(bare.c_str());
    if (byName == INVALID_FILE_ATTRIBUTES || (byName & FILE_ATTRIBUTE_REPARSE_POINT)) return {};
    return handle;
}

}  // namespace

UniqueHandle OpenFolderItself(const std::wstring& folder) {
    return OpenFolderWith(folder, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// Without delete sharing, so no one else can open the folder for deletion while this handle lives.
UniqueHandle HoldFolder(const std::wstring& folder) {
    return OpenFolderWith(folder, FILE_SHARE_READ | FILE_SHARE_WRITE);
}

std::optional<std::vector<TEntry>> ListFolder(const std::wstring& folder, const std::wstring& mask) {
    const QueryDirectoryFn query = QueryDirectory();
    if (!query) return std::nullopt;
    UniqueHandle handle = OpenFolderItself(folder);
    if (!handle) return std::nullopt;
    std::vector<TEntry> entries;
    // The folder has already been opened at this point, so an unreachable folder still gives
    // nullopt and not an empty list.
    if (mask.empty()) return entries;
    // "*.*" means every name, as it does to the find functions, dotless ones too.
    std::wstring pattern = mask == L"*.*" ? L"*" : mask;
    UNICODE_STRING patternText{static_cast<USHORT>(pattern.size() * sizeof(wchar_t)),
                               static_cast<USHORT>(pattern.size() * sizeof(wchar_t)), pattern.data()};
    // The 64 KiB buffer is held as ULONGLONG so that records start 8-byte aligned.
    std::vector<ULONGLONG> buffer(64 * 1024 / sizeof(ULONGLONG));
    const ULONG bufferSize = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
    // `first` restarts the scan only on the first call. Each later call goes on from where the
    // previous batch stopped.
    for (bool first = true;; first = false) {
        IO_STATUS_BLOCK io{};
        const NTSTATUS status =
            query(handle.get(), nullptr, nullptr, nullptr, &io, buffer.data(), bufferSize,
                  static_cast<FILE_INFORMATION_CLASS>(kFileDirectoryInformation), FALSE, &patternText, first);
        // Any status other than success ends the loop, the end of the names included. A failure
        // midway returns the entries gathered so far.
        if (status != kStatusSuccess) break;
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* info = reinterpret_cast<const DirectoryInformation*>(at);
            TEntry entry;
            // FileNameLength is in bytes, not characters, and the name carries no terminating
            // zero.
            entry.Name.assign(info->FileName, info->FileNameLength / sizeof(WCHAR));
            entry.Attributes = info->FileAttributes;
            entry.Size = static_cast<unsigned long long>(info->EndOfFile.QuadPart);
            if (!IsDotName(entry.Name) && !entry.Name.empty()) entries.push_back(std::move(entry));
            // An offset of 0 marks the last record of this batch.
            if (info->NextEntryOffset == 0) break;
            at += info->NextEntryOffset;
        }
    }
    return entries;
}

WIN32_FIND_DATAA FindData(const TEntry& entry) {
    WIN32_FIND_DATAA data{};
    data.dwFileAttributes = entry.Attributes;
    data.nFileSizeHigh = static_cast<DWORD>(entry.Size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.Size);
    const std::string name = Narrow(entry.Name);
    // At most 259 characters are copied, so a longer name is cut. The zero-initialised record
    // supplies the terminator.
    const std::size_t length = std::min(name.size(), sizeof data.cFileName - 1);
    std::copy_n(name.begin(), length, data.cFileName);
    return data;
}

}  // namespace Erasix
