// Presence checks that several wash objects share, and the folders and keys
// their washers look for too. Nothing here changes the file system or the registry; a
// key that does not open or a value that cannot be read counts as missing.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

// Profile roots of the Mozilla-family browsers and Opera's folder, relative to
// a shell folder (given in the comment) and ending with a backslash.
inline constexpr char kFirefoxProfilesFolder[] = "Mozilla\\Firefox\\Profiles\\";  // ftLocalAppData, then ftAppData
inline constexpr char kMozillaSuiteProfilesFolder[] = "Mozilla\\Profiles\\";      // ftAppData
inline constexpr char kNetscapeProfilesFolder[] = "Netscape\\NSAE\\Profiles\\";   // ftAppData
inline constexpr char kOperaFolder[] = "Opera\\";                                 // ftAppData

// GetShellFolder(kind) + relative is an existing folder (or file). A kind
// without a folder never matches.
bool ShellSubfolderExists(int kind, const std::string& relative);
bool ShellFileExists(int kind, const std::string& relative);

// The ActiveX cache folders: the string of every value of HKLM "...\Internet
// Settings\ActiveX Cache", in value order, each with a trailing backslash.
// Empty values are left out: they would name the root of the current drive.
std::vector<std::string> ActiveXCacheFolders();
// One of those folders exists.
bool ActiveXCacheFolderExists();

// "Default User ID" of HKCU "Identities"; empty when there is none.
std::string OutlookExpressIdentity();
// The "Store Root" of each Outlook Express version of the identity, as stored
// (variables not expanded), in registry order; empty values are left out.
std::vector<std::string> OutlookExpressStoreRoots(const std::string& identity);
// The identity's own store folder, relative to ftLocalAppData, with a trailing backslash.
std::string OutlookExpressIdentityFolder(const std::string& identity);
// The default identity has an Outlook Express store folder: a "Store Root" of
// one of its Outlook Express versions, or its folder below ftLocalAppData.
bool OutlookExpressStoreExists();

}  // namespace Purlex
