// Building the wash list: the 82 built-in objects, then the plug-in objects of
// the plug-in file, then the user objects of the settings file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Options.h"
#include "PluginFile.h"
#include "WashList.h"

namespace Purlex {

// A language text by number, or the default given. The settings load calls it
// only after "LngID" has been read, so it answers in that language.
using TTextLookup = std::function<std::string(int number, const std::string& defaultText)>;
// Answers every lookup with its default (no language file).
std::string DefaultText(int number, const std::string& defaultText);

inline constexpr int kStatusTextBase = 10000;      // + the status value
inline constexpr int kObjectNameTextBase = 10100;  // + the built-in type

using TStatusTexts = std::array<std::string, StatusNames.size()>;
TStatusTexts LoadStatusTexts(const TTextLookup& text);

inline constexpr char kObjectsSection[] = "Objects";
inline constexpr char kDefaultUserObjectName[] = "Purlex Item";
inline constexpr char kUserObjectPrefix[] = "Object_";
// A user object's folder as kept: one trailing backslash removed.
std::string UserObjectFolder(std::string folder);
// "Object_" + n, n from 1.
std::string UserObjectSection(int n);

// A user object's entry; Status follows the selection, the folder loses one
// trailing backslash.
TWashListItem MakeUserEntry(const std::string& displayName, bool selected, TWashListUserItem user);

// Where the catalogue build reads the selections and the user objects.
struct TCatalogueSource {
    const TSettingsFile& File;
    std::string OptionsSection;  // the current user's options section
    std::string ProgramFolder;   // with trailing backslash: where the plug-in file lies
};

// One entry per built-in type in type order: names from the language texts
// 10100 + type, selections from the options section with their defaults.
void AppendBuiltInEntries(const TCatalogueSource& source, const TTextLookup& text, TWashItems& items);
// One entry per record that marks a plug-in object, in file order, named in
// the language `lngId`; selections from the options section, default false.
void AppendPluginEntries(const TCatalogueSource& source, const std::vector<TPluginRecord>& records, int lngId,
                         TWashItems& items);
// One entry per section "Object_1" to "Object_" + Count of "Objects".
void AppendUserEntries(const TCatalogueSource& source, TWashItems& items);

// Empties `items` and builds all three parts; the plug-in records come from
// the plug-in file in the program folder, when there is one.
void BuildCatalogue(const TCatalogueSource& source, const TTextLookup& text, int lngId, TWashItems& items);

}  // namespace Purlex
