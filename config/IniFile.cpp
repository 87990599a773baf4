/*
 * Writes one INI key through the Windows profile API once the file's folder exists, and judges the
 * write by reading the key back.
 */
#include "IniFile.h"

#include <windows.h>

#include <vector>

#include "FolderTree.h"

namespace Purlex {
namespace {

bool IsAbsolutePath(const std::string& path) {
    // Only a drive path ("C:\...") or a UNC path ("\\server...") counts.
    const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
    const bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}

}  // namespace

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& /*fieldTypeName*/) {
    if (!IsAbsolutePath(path)) return false;
    if (!CreateFolderTree(path.substr(0, path.rfind('\\') + 1))) return false;
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
    // Two characters more than `value`: the API copies at most size-1 characters. A longer stored
    // value therefore reads back with value.size()+1 characters and can never compare equal.
    std::vector<char> readBack(value.size() + 2);
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", readBack.data(),
                                             static_cast<DWORD>(readBack.size()), path.c_str());
    return std::string(readBack.data(), n) == value;
}

}  // namespace Purlex
