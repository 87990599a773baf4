// Plug-in objects: which records of the plug-in file are objects, their key,
// display name and schema lines, and the parsing of one schema line.
#pragma once

#include <string>
#include <vector>

#include "PluginFile.h"
#include "WashList.h"

namespace Purlex {

// A key text (as stored, untrimmed) marks a plug-in object when it contains
// "wlitPlugin" and does not contain "disabled", both with case.
bool IsPluginObjectKey(const std::string& keyText);
// The key text before its first "|" (all of it when there is none).
std::string PluginKeyOf(const std::string& keyText);

// The value of the first line "name=value" of a value text whose name is
// exactly `name` (lines end with CR LF, LF or CR); empty when there is none.
std::string PluginValue(const std::string& valueText, const std::string& name);
// "DisplayName_" + lngId; empty when the record has none for that language.
std::string PluginDisplayName(const std::string& valueText, int lngId);
// S0, S1, ... in number order up to the first one missing or empty.
std::vector<std::string> PluginSchemaLines(const std::string& valueText);

// The wash-list entry of a plug-in record (whose key text marks a plug-in
// object), selected as given; Status follows the selection. Its "Program"
// value names the program that must not run while it is washed.
TWashListItem MakePluginEntry(const TPluginRecord& record, int lngId, bool selected);

// Fields end with "|"; text after the last "|" is no field. Field 1 "R"
// (registry) or "F" (files), field 2 "SI" (include sub-items), then for those
// two kinds the key or folder, then the mask, then the action "C" (clear) or
// "D" (delete); a line of neither kind has the mask and the action in fields 3
// and 4. A registry field starting with "HKCR ", "HKCU ", "HKLM ", "HKU ",
// "HKCC " or "HKDD " names its root and the key path follows the blank; any
// other field is a key path below HKEY_LOCAL_MACHINE. A folder field has its
// path macros expanded. All comparisons are exact and with case.
TSchema ParseSchemaLine(const std::string& line);

}  // namespace Purlex
