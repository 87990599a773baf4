// The built-in wash objects: their identifiers, icon groups and default selection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Purlex {

// One line per built-in object, in type order: identifier, icon group, selected by default.
// Icon groups: 3 Internet Explorer, 4 Outlook Express, 5 Advanced Browser, 6 Avant Browser,
// 7 Enigma Browser, 8 Firefox, 9 Maxthon, 10 NetCaptor, 11 Netscape, 12 Opera,
// 13 Slim Browser, 14 Windows, 15 Microsoft accessories, 16 Microsoft Office.
#define PURLEX_WASH_ITEM_TYPES(X)                        \
    X(wlitIE_Visited_Typed_Urls, 3, true)                \
    X(wlitIE_History, 3, true)                           \
    X(wlitIE_Cache, 3, true)                             \
    X(wlitIE_Cookies, 3, false)                          \
    X(wlitIE_Indexdotdat_Files, 3, true)                 \
    X(wlitIE_Downloaded_Program_Files, 3, false)         \
    X(wlitIE_AutoComplete_Data, 3, false)                \
    X(wlitIE_Download_Directory, 3, true)                \
    X(wlitIE_Save_Directory, 3, true)                    \
    X(wlitIE_Favorites_Order_History, 3, false)          \
    X(wlitIE_Favorites, 3, false)                        \
    X(wlitOE_Mail_Boxes, 4, false)                       \
    X(wlitOE_Cleanup_Log, 4, false)                      \
    X(wlitAdvanced_Browser_History, 5, true)             \
    X(wlitAvant_Browser_History, 6, true)                \
    X(wlitEnigma_Browser_History, 7, true)               \
    X(wlitFirefox_Visited_Typed_Urls, 8, true)           \
    X(wlitFirefox_History, 8, true)                      \
    X(wlitFirefox_Cache, 8, true)                        \
    X(wlitFirefox_Cookies, 8, false)                     \
    X(wlitFirefox_Downloaded_Files, 8, false)            \
    X(wlitFirefox_AutoComplete_Data, 8, false)           \
    X(wlitFirefox_Preferences, 8, false)                 \
    X(wlitFirefox_Bookmarks, 8, false)                   \
    X(wlitMaxthon_History, 9, true)                      \
    X(wlitNetCaptor_History, 10, true)                   \
    X(wlitNetscape_Visited_Typed_Urls, 11, true)         \
    X(wlitNetscape_History, 11, true)                    \
    X(wlitNetscape_Cache, 11, true)                      \
    X(wlitNetscape_Cookies, 11, false)                   \
    X(wlitNetscape_AutoComplete_Data, 11, false)         \
    X(wlitNetscape_Preferences, 11, false)               \
    X(wlitNetscape_Bookmarks, 11, false)                 \
    X(wlitOpera_Visited_Typed_Urls, 12, true)            \
    X(wlitOpera_History, 12, true)                       \
    X(wlitOpera_Cache, 12, true)                         \
    X(wlitOpera_Cookies, 12, false)                      \
    X(wlitOpera_Preferences, 12, false)                  \
    X(wlitOpera_Bookmarks, 12, false)                    \
    X(wlitSlim_Browser_History, 13, true)                \
    X(wlitWin_Application_Logs, 14, false)               \
    X(wlitWin_Clipboard, 14, false)                      \
    X(wlitWin_Common_Dialog_Open_Save_History, 14, true) \
    X(wlitWin_Common_Dialog_Visited_History, 14, true)   \
    X(wlitWin_Document_History, 14, true)                \
    X(wlitWin_Downloaded_Installations, 14, false)       \
    X(wlitWin_Find_Computers_History, 14, true)          \
    X(wlitWin_Find_Files_History, 14, true)              \
    X(wlitWin_Last_Logged_On_User, 14, false)            \
    X(wlitWin_Log_Files, 14, false)                      \
    X(wlitWin_Media_Player, 14, false)                   \
    X(wlitWin_Network_Drive_History, 14, false)          \
    X(wlitWin_Printer_Ports_History, 14, false)          \
    X(wlitWin_RecycleBins_Wash, 14, false)               \
    X(wlitWin_RecycleBins, 14, false)                    \
    X(wlitWin_Regedit_LastKey, 14, false)                \
    X(wlitWin_Registry_Streams, 14, true)                \
    X(wlitWin_Run_History, 14, true)                     \
    X(wlitWin_Start_Menu_Order_History, 14, false)       \
    X(wlitWin_Swap_File, 14, true)                       \
    X(wlitWin_Telnet_History, 14, false)                 \
    X(wlitWin_Temporary_Files, 14, true)                 \
    X(wlitWin_Tmp_Files, 14, false)                      \
    X(wlitWin_UserAssist_History, 14, false)             \
    X(wlitWin_XP_Prefetch_Folder, 14, false)             \
    X(wlitMS_Download_Folder, 15, true)                  \
    X(wlitMS_HTML_Help_History, 15, true)                \
    X(wlitMS_Imaging_History, 15, true)                  \
    X(wlitMS_Netmeeting_History, 15, true)               \
    X(wlitMS_Paint_History, 15, true)                    \
    X(wlitMS_Scandisk_Log, 15, true)                     \
    X(wlitMS_WordPad_History, 15, true)                  \
    X(wlitMS_Office, 16, false)                          \
    X(wlitMS_Access, 16, false)                          \
    X(wlitMS_Excel, 16, false)                           \
    X(wlitMS_FrontPage, 16, false)                       \
    X(wlitMS_InfoPath, 16, false)                        \
    X(wlitMS_Photo_Editor, 16, false)                    \
    X(wlitMS_PowerPoint, 16, false)                      \
    X(wlitMS_Publisher, 16, false)                       \
    X(wlitMS_Visio, 16, false)                           \
    X(wlitMS_Word, 16, false)

// Each table below expands PURLEX_WASH_ITEM_TYPES once, with a one-line helper macro that picks
// one column of the list. This keeps the enum, the count and the three arrays in the same order.
// The helper is undefined right after use, so the next table can define its own with the same
// parameter list.
#define PURLEX_ITEM_TYPE_ENUM(id, icon, selected) id,
// Enumerators take the values 0, 1, 2 … in list order, so wlitIE_Visited_Typed_Urls is 0 and
// wlitMS_Word is 81. The value is the index into ItemTypeNames, ItemTypeIcons,
// ItemTypeSelectedByDefault and WasherTable's built-in slots. The uint8_t base leaves room for at
// most 256 objects.
enum TWashListItemType : std::uint8_t { PURLEX_WASH_ITEM_TYPES(PURLEX_ITEM_TYPE_ENUM) };
#undef PURLEX_ITEM_TYPE_ENUM

#define PURLEX_ITEM_TYPE_COUNT(id, icon, selected) +1
// Each list line expands to "+1", so the initializer reads "0 +1 +1 …" and adds up to the number
// of lines. For the 82 lines above that is 82.
inline constexpr std::size_t kWashListItemTypeCount = 0 PURLEX_WASH_ITEM_TYPES(PURLEX_ITEM_TYPE_COUNT);
#undef PURLEX_ITEM_TYPE_COUNT

// Settings key of each object, and its display name when the language file has none.
#define PURLEX_ITEM_TYPE_NAME(id, icon, selected) #id,
// The # operator turns each identifier into its own text, so ItemTypeNames[wlitWin_Clipboard] is
// "wlitWin_Clipboard". Renaming an identifier therefore also renames its settings key.
inline constexpr std::array<const char*, kWashListItemTypeCount> ItemTypeNames = {
    PURLEX_WASH_ITEM_TYPES(PURLEX_ITEM_TYPE_NAME)};
#undef PURLEX_ITEM_TYPE_NAME

// The braces make the conversion a checked one, so a group number that does not fit in a uint8_t
// stops the build instead of wrapping.
#define PURLEX_ITEM_TYPE_ICON(id, icon, selected) std::uint8_t{icon},
// Indexed by type: ItemTypeIcons[wlitFirefox_Cache] is 8 and ItemTypeIcons[wlitWin_Clipboard] is
// 14.
inline constexpr std::array<std::uint8_t, kWashListItemTypeCount> ItemTypeIcons = {
    PURLEX_WASH_ITEM_TYPES(PURLEX_ITEM_TYPE_ICON)};
#undef PURLEX_ITEM_TYPE_ICON

// Used when the settings file has no value and by "Default Objects".
#define PURLEX_ITEM_TYPE_DEFAULT(id, icon, selected) selected,
// Indexed by type like the other arrays: ItemTypeSelectedByDefault[wlitIE_History] is true and
// ItemTypeSelectedByDefault[wlitIE_Cookies] is false.
inline constexpr std::array<bool, kWashListItemTypeCount> ItemTypeSelectedByDefault = {
    PURLEX_WASH_ITEM_TYPES(PURLEX_ITEM_TYPE_DEFAULT)};
#undef PURLEX_ITEM_TYPE_DEFAULT

// Adding or removing a list line without changing this number stops the build. The arrays are
// sized by kWashListItemTypeCount, so they always match the enum.
static_assert(kWashListItemTypeCount == 82);

}  // namespace Purlex
