// The downloaded ActiveX components as the registry records them: the
// distribution units of the code store database, their classes, the
// shared-module keys and the cache folders.
#pragma once

#include <string>
#include <vector>

namespace Purlex {

// Below HKEY_LOCAL_MACHINE.
inline constexpr char kDistributionUnitsKey[] = "Software\\Microsoft\\Code Store Database\\Distribution Units";
inline constexpr char kModuleUsageKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\ModuleUsage";

// One unit (one subkey of kDistributionUnitsKey).
struct TDistributionUnit {
    std::string Name;        // often a class id in braces
    bool InfoOpens = false;  // its "DownloadInformation" key could be opened
    std::string Osd;         // "OSD" of that key; empty when missing
    std::string Inf;         // "INF" of that key; empty when missing
    bool HasServer = false;  // HKCR "CLSID\<Name>\InProcServer32" opens
    std::string Server;      // that key's default value
};

// The ActiveX cache folders: the string of every value of HKLM "...\Internet
// Settings\ActiveX Cache", in value order, each with a trailing backslash.
// Empty values are left out: they would name the root of the current drive.
std::vector<std::string> ActiveXCacheFolders();
// One of those folders exists: the presence of "IE Downloaded Program Files".
bool ActiveXCacheFolderExists();

// Every unit, in registry order; empty when the key does not open.
std::vector<TDistributionUnit> DistributionUnits();

// The default value of HKCR "CLSID\<name>": the component's display name.
std::string ClassDisplayName(const std::string& unitName);

// Whether the unit name looks like a class id: a "{" with a "}" after it.
bool NamesAClass(const std::string& unitName);

// The washer's line for a unit: name "=" OSD path when there is one, else
// name "=" INF path (with "@" and the server path when the class has a
// server key), else the name alone.
std::string UnitLine(const TDistributionUnit& unit);
// Those lines, each ended by a line break.
std::string UnitListText(const std::vector<TDistributionUnit>& units);

}  // namespace Purlex
