/*
 * Reads the registry's record of downloaded ActiveX components. The cache folders come from the
 * ActiveX Cache key, and the distribution units come from the code store database. Each unit
 * carries its download-information values and its class's in-process server. UnitLine and
 * UnitListText turn units into the text lines that the washers search for paths.
 */
#include "ActiveXUnits.h"

#include <windows.h>

#include <algorithm>

#include "Erasix.h"
#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "WinHandle.h"

namespace Purlex {

namespace {

constexpr char kActiveXCacheKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";

std::vector<std::string> ValuesOf(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    // A key that does not open yields no names, so a missing ActiveX Cache key means no folders.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return {};
    return ValueNames(key.get());
}

}  // namespace

std::vector<std::string> ActiveXCacheFolders() {
    std::vector<std::string> folders;
    for (const auto& name : ValuesOf(HKEY_LOCAL_MACHINE, kActiveXCacheKey)) {
        // Reads each value's data by its name; an empty result is skipped.
        std::string folder = ReadRegistryValue(HKEY_LOCAL_MACHINE, kActiveXCacheKey, "ftString", name);
        if (folder.empty()) continue;
        // Lets callers append a file name directly, e.g. "Folder" becomes "Folder\" and then
        // "Folder\x.ocx".
        if (folder.back() != '\\') folder += '\\';
        folders.push_back(std::move(folder));
    }
    return folders;
}

bool ActiveXCacheFolderExists() {
    const auto folders = ActiveXCacheFolders();
    // True at the first folder found; false when the key lists no folders.
    return std::any_of(folders.begin(), folders.end(), [](const std::string& f) { return Erasix::FolderExists(f); });
}

namespace {

// Reading only: query values and enumerate subkeys.
constexpr REGSAM kReadOnly = 0x20009;

std::string UnitKey(const std::string& name) {
    return std::string(kDistributionUnitsKey) + "\\" + name;
}

std::string ClassKey(const std::string& name) {
    return "CLSID\\" + name;
}

}  // namespace

std::vector<TDistributionUnit> DistributionUnits() {
    Erasix::RegKey key;
    // A key that fails to open gives an empty list, not an error.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDistributionUnitsKey, 0, kReadOnly, key.put()) != ERROR_SUCCESS) return {};
    std::vector<TDistributionUnit> units;
    for (auto& name : SubkeyNames(key.get())) {
        TDistributionUnit unit;
        unit.Name = std::move(name);
        const std::string info = UnitKey(unit.Name) + "\\DownloadInformation";
        // Records whether the key opens at all, because missing OSD and INF values both read as
        // empty. ActiveXList uses this to list a unit without download information by its name
        // alone.
        unit.InfoOpens = RegistryKeyExists(HKEY_LOCAL_MACHINE, info);
        unit.Osd = ReadRegistryValue(HKEY_LOCAL_MACHINE, info, "ftString", "OSD");
        unit.Inf = ReadRegistryValue(HKEY_LOCAL_MACHINE, info, "ftString", "INF");
        const std::string server = ClassKey(unit.Name) + "\\InProcServer32";
        unit.HasServer = RegistryKeyExists(HKEY_CLASSES_ROOT, server);
        // Server stays empty without the InProcServer32 key; the empty value name reads the key's
        // default value.
        if (unit.HasServer) unit.Server = ReadRegistryValue(HKEY_CLASSES_ROOT, server, "ftString", "");
        units.push_back(std::move(unit));
    }
    return units;
}

std::string ClassDisplayName(const std::string& unitName) {
    return ReadRegistryValue(HKEY_CLASSES_ROOT, ClassKey(unitName), "ftString", "");
}

bool NamesAClass(const std::string& unitName) {
    const std::size_t open = unitName.find('{');
    // The closing brace must follow the first opening one: "{x}" counts, while "}{" or a lone "{"
    // does not.
    return open != std::string::npos && unitName.find('}', open + 1) != std::string::npos;
}

std::string UnitLine(const TDistributionUnit& unit) {
    if (!unit.Osd.empty()) return unit.Name + "=" + unit.Osd;
    if (unit.Inf.empty()) return unit.Name;
    std::string line = unit.Name + "=" + unit.Inf;
    if (unit.HasServer) line += "@" + unit.Server;
    return line;
}

std::string UnitListText(const std::vector<TDistributionUnit>& units) {
    std::string text;
    for (const auto& unit : units)
        text += UnitLine(unit) + "\r\n";
    return text;
}

}  // namespace Purlex
