// The wash list: one entry per wash object, owned by the main window's state.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WashItemTypes.h"

namespace Purlex {

enum TWashListStatus : std::uint8_t {
    wlsNone,       // selected, not yet washed in this run (or its washer failed)
    wlsDisabled,   // not selected
    wlsScheduled,  // selected and waiting in the current wash
    wlsWashing,    // its washer is running
    wlsComplete,   // its washer has finished
};

inline constexpr std::array<const char*, 5> StatusNames = {"wlsNone", "wlsDisabled", "wlsScheduled", "wlsWashing",
                                                           "wlsComplete"};

enum TWashListItemKind : std::uint8_t { wlkBuiltIn = 1, wlkPlugin = 2, wlkUser = 3 };

// An object the user defined: a folder and the names or masks to wash in it.
struct TWashListUserItem {
    std::string Folder;  // without a trailing backslash
    bool IncludeSubfolders = false;
    std::string FileList;
    bool PromptOnDelete = true;
};

// An object of the plug-in file. SchemaLines[0] is the presence test; the rest are wash steps.
struct TWashListPluginItem {
    std::string PluginKey;
    std::vector<std::string> SchemaLines;
    // The program file (such as "chrome.exe") that must not run while the
    // object is washed; empty for objects without one.
    std::string Program{};
};

enum TSchemaKind : std::uint8_t { skNone, skRegistry, skFiles };
enum TSchemaAction : std::uint8_t { saNone, saClear, saDelete };

// One parsed schema line of a plug-in.
struct TSchema {
    TSchemaKind SchemaKind = skNone;
    bool IncludeSubitems = false;
    HKEY RootKey = HKEY_LOCAL_MACHINE;
    std::string KeyPath;
    std::string FilePath;
    std::string ItemMask;
    TSchemaAction SchemaAction = saNone;
};

struct TWashListItem {
    TWashListItemKind Kind = wlkBuiltIn;
    // Meaningful for built-in entries only; plug-in and user entries carry this value unread.
    TWashListItemType ItemType = wlitWin_Temporary_Files;
    TWashListStatus Status = wlsNone;
    std::optional<TWashListPluginItem> PluginItem;  // plug-in entries only
    std::optional<TWashListUserItem> UserItem;      // user entries only
    std::string DisplayName;
    bool Selected = false;
    std::int32_t Entries = 0;
    std::int32_t Kilobytes = 0;
};

// Built-in objects in type order, then plug-in objects, then user objects.
using TWashItems = std::vector<TWashListItem>;

}  // namespace Purlex
