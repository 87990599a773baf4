/*
 * Builds the wash list in three runs: built-in types, then plug-in records, then user objects.
 * Selections and user-object fields come from the settings file. Names and status texts go through
 * an optional lookup that falls back to built-in defaults. Each entry's status follows its
 * selection: ticked gives wlsNone, unticked wlsDisabled. BuildCatalogue clears the list first, so
 * the result holds only these three runs in this order.
 */
#include "Catalogue.h"

#include "PluginObjects.h"

namespace Purlex {
namespace {

std::string Lookup(const TTextLookup& text, int number, const std::string& defaultText) {
    // An empty lookup, meaning no language texts, answers with the default.
    return text ? text(number, defaultText) : defaultText;
}

void SetSelected(TWashListItem& entry, bool selected) {
    entry.Selected = selected;
    entry.Status = selected ? wlsNone : wlsDisabled;
}

}  // namespace

std::string DefaultText(int, const std::string& defaultText) {
    return defaultText;
}

TStatusTexts LoadStatusTexts(const TTextLookup& text) {
    TStatusTexts texts;
    // Status s is looked up as text 10000 + s, e.g. 10002 for s = 2, with StatusNames[s] as its
    // default.
    for (std::size_t s = 0; s < texts.size(); ++s)
        texts[s] = Lookup(text, kStatusTextBase + static_cast<int>(s), StatusNames[s]);
    return texts;
}

std::string UserObjectFolder(std::string folder) {
    // Only one backslash goes: "C:\Data\\" becomes "C:\Data\".
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

TWashListItem MakeUserEntry(const std::string& displayName, bool selected, TWashListUserItem user) {
    TWashListItem entry;
    entry.Kind = wlkUser;
    entry.DisplayName = displayName;
    SetSelected(entry, selected);
    user.Folder = UserObjectFolder(std::move(user.Folder));
    entry.UserItem = std::move(user);
    return entry;
}

std::string UserObjectSection(int n) {
    return kUserObjectPrefix + std::to_string(n);
}

void AppendBuiltInEntries(const TCatalogueSource& source, const TTextLookup& text, TWashItems& items) {
    for (std::size_t t = 0; t < kWashListItemTypeCount; ++t) {
        TWashListItem entry;
        entry.Kind = wlkBuiltIn;
        entry.ItemType = static_cast<TWashListItemType>(t);
        // Type t is named by text 10100 + t. Its selection is read under its own type name, with
        // that type's built-in default.
        entry.DisplayName = Lookup(text, kObjectNameTextBase + static_cast<int>(t), ItemTypeNames[t]);
        SetSelected(entry, source.File.ReadBool(source.OptionsSection, ItemTypeNames[t], ItemTypeSelectedByDefault[t]));
        items.push_back(std::move(entry));
    }
}

void AppendPluginEntries(const TCatalogueSource& source, const std::vector<TPluginRecord>& records, int lngId,
                         TWashItems& items) {
    for (const TPluginRecord& record : records) {
        // Records that do not mark a plug-in object are skipped, so entry positions need not match
        // record positions.
        if (!IsPluginObjectKey(record.KeyText)) continue;
        const std::string key = PluginKeyOf(record.KeyText);
        // An empty key has no place in the file to keep its selection.
        const bool selected = !key.empty() && source.File.ReadBool(source.OptionsSection, key, false);
        items.push_back(MakePluginEntry(record, lngId, selected));
    }
}

void AppendUserEntries(const TCatalogueSource& source, TWashItems& items) {
    const TSettingsFile& file = source.File;
    const int count = file.ReadInteger(kObjectsSection, "Count", 0);
    if (count <= 0) return;
    // Objects past the last stored section would hold nothing but defaults.
    const std::vector<int> stored = NumberedNames(file.SectionNames(), kUserObjectPrefix, count);
    // Every number from 1 up to stored.back() gets an entry. A number with no section of its own
    // yields an entry of defaults: "Purlex Item", unticked, no folder.
    const int last = stored.empty() ? 0 : stored.back();
    for (int n = 1; n <= last; ++n) {
        const std::string section = UserObjectSection(n);
        TWashListUserItem user;
        // Without the key the object has no folder (its washer skips it), not the program's.
        user.Folder = file.ReadString(section, "Folder", "");
        user.IncludeSubfolders = file.ReadBool(section, "IncludeSubfolders", false);
        user.FileList = file.ReadString(section, "FileList", "");
        // PromptOnDelete defaults to true, unlike the other flags.
        user.PromptOnDelete = file.ReadBool(section, "PromptOnDelete", true);
        items.push_back(MakeUserEntry(file.ReadString(section, "DisplayName", kDefaultUserObjectName),
                                      file.ReadBool(section, "Selected", false), std::move(user)));
    }
}

void BuildCatalogue(const TCatalogueSource& source, const TTextLookup& text, int lngId, TWashItems& items) {
    items.clear();
    AppendBuiltInEntries(source, text, items);
    // The plug-in records are read from the plug-in file in the program folder.
    const TiDbRecFile plugins(PluginDataFile(source.ProgramFolder));
    AppendPluginEntries(source, plugins.Records(), lngId, items);
    AppendUserEntries(source, items);
}

}  // namespace Purlex
