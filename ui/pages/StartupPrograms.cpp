/*
 * Gathers the programs Windows starts at logon, from the Run, RunOnce and RunOnceEx registry keys
 * and from the user's and the common Startup folders, and lets ticked ones be removed or switched
 * on and off. ReadStartupPrograms walks each key and folder in turn and builds one TStartupLine
 * per value or file. Add sets the line's Disabled flag from its StartupApproved value and drops
 * any line whose Text is already listed. Text joins a caption and a location with "=", and
 * StartupLineCaption cuts the location back off. Stopping a line wipes its file or deletes its
 * value, then deletes its StartupApproved value as well.
 */
#include "StartupPrograms.h"

#include <algorithm>

#include "RegistryAccess.h"
#include "RegistryRoots.h"
#include "ShellFolders.h"
#include "ShellLink.h"
#include "TextCase.h"

namespace Purlex {

namespace {

constexpr REGSAM kReadKey = 0x20009;  // query values, list subkeys, read rights
constexpr char kApproved[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\";

// Approved is a subkey name joined to kApproved, so "Run" gives the StartupApproved\Run key in the
// same root as Key.
struct TStartupKey {
    HKEY Root;
    const char* Key;
    const char* Approved;  // the StartupApproved key of its values; nullptr: none
};

const TStartupKey kStartupKeys[] = {
    {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Run"},
    {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", nullptr},
    {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx", nullptr},
    {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Run"},
    {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", nullptr},
    {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx", nullptr},
#ifdef _WIN64
    // A 64-bit program sees the machine's 32-bit programs only here.
    {HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "Run32"},
    {HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce", nullptr},
    {HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx", nullptr},
#endif
};

// Closes the key it opened when it leaves scope. get() is null when opening failed, so callers
// test it first; copying is deleted so the key is closed only once.
class KeyHandle {
public:
    KeyHandle(HKEY root, const std::string& key, REGSAM access) {
        if (RegOpenKeyExA(root, key.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~KeyHandle() {
        if (key_) RegCloseKey(key_);
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A value's data as text: strings as stored, a number in decimal, anything else empty.
std::string DataText(DWORD type, const std::vector<BYTE>& data) {
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Registry string data may lack its terminator or hold an early one. Cutting at the first
        // NUL handles both, and min keeps the whole text when find gives npos. For example, the
        // bytes "a.exe\0\0" give "a.exe".
        std::string text(reinterpret_cast<const char*>(data.data()), data.size());
        text.resize(std::min(text.size(), text.find('\0')));
        return text;
    }
    // A REG_DWORD value shorter than four bytes falls through to the empty text.
    if (type == REG_DWORD && data.size() >= sizeof(DWORD)) {
        DWORD number = 0;
        std::copy_n(data.begin(), sizeof number, reinterpret_cast<BYTE*>(&number));
        return std::to_string(number);
    }
    return {};
}

// Windows' start-up manager marks an entry switched off by an odd first byte.
bool ApprovedDisabled(HKEY root, const std::string& key, const std::string& name) {
    // A missing key or value counts as switched on.
    const KeyHandle handle(root, key, KEY_QUERY_VALUE);
    if (!handle.get()) return false;
    BYTE data[16] = {};
    DWORD size = sizeof data, type = 0;
    // A value longer than the 16-byte buffer makes the query fail, so that entry also counts as
    // switched on.
    if (RegQueryValueExA(handle.get(), name.c_str(), nullptr, &type, data, &size) != ERROR_SUCCESS) return false;
    return type == REG_BINARY && size >= 1 && (data[0] & 1) != 0;
}

void Add(std::vector<TStartupLine>& lines, TStartupLine line) {
    // The approved state is read before the duplicate test. The first line with a given Text wins,
    // so list order decides which source survives.
    if (!line.ApprovedKey.empty())
        line.Disabled = ApprovedDisabled(line.ApprovedRoot, line.ApprovedKey, line.ApprovedName);
    const bool listed =
        std::any_of(lines.begin(), lines.end(), [&](const TStartupLine& other) { return other.Text == line.Text; });
    if (!listed) lines.push_back(std::move(line));
}

void ReadKey(std::vector<TStartupLine>& lines, const TStartupKey& source) {
    const KeyHandle key(source.Root, source.Key, kReadKey);
    if (!key.get()) return;
    const std::string prefix = RootKeyName(source.Root) + "\\" + source.Key + "@";
    // Only ERROR_NO_MORE_ITEMS ends the walk; an index that fails is skipped. The first call only
    // learns the data size, and the second, with nameLength reset after the first call overwrote
    // it, reads the data. The extra byte is cut off again by resize.
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameLength = sizeof name;
        DWORD type = 0, size = 0;
        LONG result = RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, nullptr, &size);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS) continue;
        std::vector<BYTE> data(size + 1, 0);
        nameLength = sizeof name;
        result = RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, data.data(), &size);
        if (result != ERROR_SUCCESS) continue;
        data.resize(size);
        TStartupLine line;
        line.Source = TStartupSource::Registry;
        line.Root = source.Root;
        line.Key = source.Key;
        line.ValueName = name;
        // For a value "Tool" holding "C:\Tool.exe" this gives "Tool (c:\tool.exe)=", then the
        // root's name, "\", the key, "@Tool".
        line.Text = std::string(name) + " (" + AsciiLower(DataText(type, data)) + ")=" + prefix + name;
        if (source.Approved) {
            line.ApprovedRoot = source.Root;
            line.ApprovedKey = std::string(kApproved) + source.Approved;
            line.ApprovedName = name;
        }
        Add(lines, std::move(line));
    }
}

bool IsLinkFile(const std::string& name) {
    // The test ignores case, so ".LNK" counts too.
    return name.size() >= 4 && AsciiLower(name.substr(name.size() - 4)) == ".lnk";
}

void ReadFolder(std::vector<TStartupLine>& lines, int kind, HKEY approvedRoot) {
    const std::string folder = GetShellFolder(kind);
    // An unknown folder never stands for the current one.
    if (folder.empty()) return;
    WIN32_FIND_DATAA found;
    // Every entry but "." and ".." is listed, subfolders included. The folder's text is joined
    // directly to the pattern and to each name.
    const HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + name;
        TStartupLine line;
        line.Source = TStartupSource::File;
        line.Path = path;
        // A shortcut shows its target in the parentheses; any other entry shows its own path.
        const std::string shown = IsLinkFile(name) ? ShortcutTarget(path) : path;
        line.Text = name + " (" + AsciiLower(shown) + ")=" + path;
        // The user's folder is approved under HKEY_CURRENT_USER and the common folder under
        // HKEY_LOCAL_MACHINE, both in the StartupFolder subkey.
        line.ApprovedRoot = approvedRoot;
        line.ApprovedKey = std::string(kApproved) + "StartupFolder";
        line.ApprovedName = name;
        Add(lines, std::move(line));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

std::string StartupLineCaption(const TStartupLine& line) {
    // The location starts after the last "=" that precedes it: a value name may hold "=" itself.
    const std::string location = line.Source == TStartupSource::File
                                     ? line.Path
                                     : RootKeyName(line.Root) + "\\" + line.Key + "@" + line.ValueName;
    // The cut drops the location and its "=". For Text "A (x)=C:\S\A" (12 characters) and location
    // "C:\S\A" (6), cut = 12 - 7 = 5, which gives "A (x)". The min turns a Text shorter than that
    // into 0 instead of a wrapped size.
    const std::size_t cut = line.Text.size() - std::min(line.Text.size(), location.size() + 1);
    return line.Text.substr(0, cut);
}

std::vector<TStartupLine> ReadStartupPrograms() {
    std::vector<TStartupLine> lines;
    // The registry keys come in table order, then the user's folder, then the common one; this
    // order decides which duplicate is kept.
    for (const TStartupKey& key : kStartupKeys)
        ReadKey(lines, key);
    ReadFolder(lines, ftStartup, HKEY_CURRENT_USER);
    ReadFolder(lines, ftCommonStartup, HKEY_LOCAL_MACHINE);
    return lines;
}

// True only when the entry is really gone: for a file, the wipe succeeded and the path no longer
// exists; for a value, the root is set and the delete succeeded.
bool StopStartupProgram(const TStartupLine& line, const Erasix::TWipeSettings& wipe) {
    bool gone = false;
    if (line.Source == TStartupSource::File) {
        // A link that is not a file of its own is never followed.
        if (line.Path.empty()) return false;
        // Deletes is forced on a copy, so the caller's settings stay as they were.
        Erasix::TWipeSettings settings = wipe;
        settings.Deletes = true;
        gone =
            Erasix::WipeFile(line.Path, settings) && GetFileAttributesA(line.Path.c_str()) == INVALID_FILE_ATTRIBUTES;
    } else {
        gone = line.Root && RegistryDeleteValue(line.Root, line.Key, line.ValueName, false);
    }
    // Windows' start-up manager forgets it too.
    if (gone && !line.ApprovedKey.empty())
        RegistryDeleteValue(line.ApprovedRoot, line.ApprovedKey, line.ApprovedName, false);
    return gone;
}

void DeleteTickedStartupPrograms(std::vector<TStartupLine>& lines, const Erasix::TWipeSettings& wipe,
                                 const std::function<bool(const std::string& caption)>& ask) {
    // The walk goes backwards so that erasing index i leaves the unvisited lower indices in place.
    // ask runs only for ticked lines, once each, and a refusal or a failed stop keeps the line.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (!lines[i].Checked || !ask(StartupLineCaption(lines[i]))) continue;
        if (StopStartupProgram(lines[i], wipe)) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SetTickedStartupProgramsEnabled(std::vector<TStartupLine>& lines, bool enabled) {
    for (TStartupLine& line : lines) {
        // Lines without a StartupApproved key, such as RunOnce values, are left alone.
        if (!line.Checked || line.ApprovedKey.empty()) continue;
        // As Windows writes it: 2 on, 3 off, then the time it was switched off.
        BYTE data[12] = {static_cast<BYTE>(enabled ? 2 : 3)};
        if (!enabled) {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            std::copy_n(reinterpret_cast<const BYTE*>(&now), sizeof now, data + 4);
        }
        HKEY key = nullptr;
        // The approved key is created when it does not exist yet.
        if (RegCreateKeyExA(line.ApprovedRoot, line.ApprovedKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            continue;
        // Disabled changes only when the write succeeds, so the list keeps matching the registry.
        if (RegSetValueExA(key, line.ApprovedName.c_str(), 0, REG_BINARY, data, sizeof data) == ERROR_SUCCESS)
            line.Disabled = !enabled;
        RegCloseKey(key);
    }
}

}  // namespace Purlex
