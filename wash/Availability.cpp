/*
 * Decides whether each wash-list entry's target exists on this machine. Built-in entries ask the
 * WasherTable. Plug-in entries parse their first schema line and probe the registry key or folder
 * it names. User entries, and entries of any other kind, count as present. UntickMissingObjects
 * runs the test once per entry and drops the tick of missing ones. CheckObjectsBtnClick uses that
 * per-entry result to grey lines and set three page flags, then calls whichever refresh and
 * repaint hooks are set.
 */
#include "Availability.h"

#include <windows.h>

#include "Erasix.h"
#include "FolderEntries.h"
#include "FolderTree.h"
#include "PluginObjects.h"
#include "RegistryAccess.h"
#include "RegistryNames.h"
#include "WinHandle.h"

namespace Purlex {
namespace {

// A mask holding "*" is searched for as a part of names, its first "*" removed.
// A lone "*" stands for any name at all.
std::string NamePart(const std::string& mask) {
    // Callers reach this only for masks holding "*", so star is a real position. For example,
    // "*.dat" gives ".dat", "ab*cd" gives "abcd", and "*x*" gives "x*" because only the first star
    // goes. The empty result of a lone "*" is read by callers as "any entry".
    if (mask == "*") return {};
    const std::size_t star = mask.find('*');
    return mask.substr(0, star) + mask.substr(star + 1);
}

bool KeyHasAnyEntry(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    // A key that cannot be opened counts as empty; an open key counts as soon as it has one subkey
    // or one value.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    return !SubkeyNames(key.get()).empty() || !ValueNames(key.get()).empty();
}

bool FolderHasAnyEntry(const std::string& folder) {
    bool any = false;
    Erasix::ForEachEntry(folder, "*", [&](const WIN32_FIND_DATAA&) {
        any = true;
        return false;  // one is enough
    });
    return any;
}

bool RegistryTargetPresent(const TSchema& s) {
    // With no mask, the key itself is the target.
    if (s.ItemMask.empty()) return RegistryKeyExists(s.RootKey, s.KeyPath);
    if (s.ItemMask.find('*') != std::string::npos) {
        const std::string part = NamePart(s.ItemMask);
        return part.empty() ? KeyHasAnyEntry(s.RootKey, s.KeyPath)
                            : RegistryHasMatchingName(s.RootKey, s.KeyPath, part);
    }
    // A plain name is tried first as a value of the key, then as a subkey.
    if (RegistryValueExists(s.RootKey, s.KeyPath, s.ItemMask)) return true;
    // The mask names a subkey; the key path is written with or without its final backslash.
    std::string subkey = s.KeyPath;
    // For example, KeyPath "Software\X" with mask "Y" probes "Software\X\Y\", and "Software\X\"
    // gets no second backslash.
    if (!subkey.empty() && subkey.back() != '\\') subkey += '\\';
    return RegistryKeyExists(s.RootKey, subkey + s.ItemMask + "\\");
}

bool FileTargetPresent(const TSchema& s) {
    const std::size_t slash = s.FilePath.rfind('\\');
    // Without a folder part the line names no folder, not the current one.
    if (slash == std::string::npos) return false;
    // The part after the last backslash is dropped. For example, "C:\App\data.ini" gives the
    // folder "C:\App\", and ItemMask names what is sought in it.
    const std::string folder = s.FilePath.substr(0, slash + 1);
    if (s.ItemMask.empty()) return Erasix::FolderExists(folder);
    if (s.ItemMask.find('*') != std::string::npos) {
        const std::string part = NamePart(s.ItemMask);
        return part.empty() ? FolderHasAnyEntry(folder) : FolderHasFileContaining(folder, part);
    }
    // A plain name matches either a file or a folder of that name.
    return Erasix::FileExists(folder + s.ItemMask) || Erasix::FolderExists(folder + s.ItemMask + "\\");
}

}  // namespace

bool SchemaTargetPresent(const TSchema& schema) {
    switch (schema.SchemaKind) {
        case skRegistry:
            return RegistryTargetPresent(schema);
        case skFiles:
            return FileTargetPresent(schema);
        default:
            // Kinds other than registry and files are never present.
            return false;
    }
}

bool PluginObjectAvailable(const TWashListPluginItem& plugin) {
    // Only the first schema line is tested; a plug-in with no lines counts as missing.
    return !plugin.SchemaLines.empty() && SchemaTargetPresent(ParseSchemaLine(plugin.SchemaLines.front()));
}

bool ObjectAvailable(const TWashListItem& item, const WasherTable& objects) {
    switch (item.Kind) {
        case wlkBuiltIn:
            return objects.Present(item.ItemType);
        case wlkPlugin:
            return item.PluginItem && PluginObjectAvailable(*item.PluginItem);
        default:
            return true;  // user objects, and any entry of another kind
    }
}

std::vector<bool> UntickMissingObjects(TWashItems& items, const WasherTable& objects) {
    std::vector<bool> available;
    available.reserve(items.size());
    for (TWashListItem& item : items) {
        available.push_back(ObjectAvailable(item, objects));
        // A ticked entry stays ticked only when present, and an unticked one is never ticked here.
        SetSelected(item, item.Selected && available.back());
    }
    return available;
}

void CheckObjectsBtnClick(TObjectsTabContext& tab, const WasherTable& objects) {
    if (tab.State.Washing) return;
    // One flag per entry in list order, so present[i] belongs to tab.Items[i].
    const std::vector<bool> present = UntickMissingObjects(tab.Items, objects);
    for (std::size_t i = 0; i < tab.Items.size(); ++i) {
        const TWashListItem& item = tab.Items[i];
        const bool available = present[i];
        if (!available) tab.Tab.DisableLine(i);
        if (item.Kind != wlkBuiltIn) continue;
        // Each page flag is set only when its built-in entry is met; without such an entry the
        // flag keeps its earlier value.
        if (item.ItemType == wlitIE_Cookies) tab.Tab.CookiesPageShown = available;
        if (item.ItemType == wlitIE_Downloaded_Program_Files) tab.Tab.ActiveXPageShown = available;
        if (item.ItemType == wlitOE_Mail_Boxes) tab.Tab.MailBoxesPageShown = available;
    }
    if (tab.Hooks.RefreshWashList) tab.Hooks.RefreshWashList();
    if (tab.Hooks.RepaintList) tab.Hooks.RepaintList();
}

}  // namespace Purlex
