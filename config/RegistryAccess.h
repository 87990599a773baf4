// Registry values read and written as text, their type given by a field-type
// name ("ftString", "ftInteger" ...). No operation raises: failures come back
// as an empty text or false. Key paths are below the given root; a leading or
// trailing backslash is allowed.
#pragma once

#include <windows.h>

#include <string>

namespace Purlex {

enum class TFieldType {
    ftUnknown = 0,
    ftBinaryData = 1,
    ftBoolean = 2,
    ftCurrency = 3,
    ftDate = 4,
    ftDateTime = 5,
    ftFloat = 6,
    ftInteger = 7,
    ftString = 8,
    ftTime = 9,
};

// The nine names, without regard to letter case; any other text gives ftUnknown.
TFieldType FieldTypeFromName(const std::string& name);

// The value as text ("1"/"0" for booleans, decimal integers, dates and times in
// the user's formats, strings as stored); empty when the key does not open (it
// is never created), the value is missing or of another type, or the field type
// has no text form.
std::string ReadRegistryValue(HKEY root, const std::string& key, const std::string& fieldTypeName,
                              const std::string& valueName);

// Creates the key when missing, writes `text` converted to the field type, and
// returns whether reading it back gives `text` again.
bool WriteRegistryValue(HKEY root, const std::string& key, const std::string& fieldTypeName, const std::string& text,
                        const std::string& valueName);

bool RegistryKeyExists(HKEY root, const std::string& key);
bool RegistryValueExists(HKEY root, const std::string& key, const std::string& valueName);
// True when a subkey name, or else a value name, of the key contains `text`
// (exact, with case).
bool RegistryHasMatchingName(HKEY root, const std::string& key, const std::string& text);

// True when the value is gone afterwards (also when the key or value was never
// there). With `deleteEmptyKey`, a key left without subkeys and values is removed too.
bool RegistryDeleteValue(HKEY root, const std::string& key, const std::string& valueName, bool deleteEmptyKey);
// Deletes the key with all its subkeys; true when it is gone afterwards. A
// registry link inside is removed as itself, never followed. An empty key path
// (the root itself) is never deleted.
bool RegistryDeleteKeyIfExists(HKEY root, const std::string& key);

}  // namespace Purlex
