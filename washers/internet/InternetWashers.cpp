// The one place where the Internet washers are registered: each family adds
// its registration here.
#include "InternetWashers.h"

#include "ActiveXWashers.h"
#include "IEAutoComplete.h"
#include "IECacheWashers.h"
#include "IEFolderWashers.h"
#include "IEHistoryWashers.h"
#include "MozillaWashers.h"
#include "OEWashers.h"
#include "ObjectPresence.h"
#include "OtherBrowserWashers.h"
#include "RegistryAccess.h"
#include "ShellFolders.h"

namespace Purlex {

namespace {

// The shell folder exists.
Presence ShellFolderPresent(int kind) {
    // The check runs each time the presence is asked; `kind` is copied into the lambda.
    return [kind] { return ShellSubfolderExists(kind, ""); };
}

void RegisterIEWashers(WasherTable& table, const TKeepLists& keepLists) {
    // Both directory washers create their value when it is missing, so they are always offered.
    const auto always = [] { return true; };
    const auto favoritesOrder = [] {
        std::string key = kFavoritesOrderKey;
        // The constant ends with a backslash that the existence test must not see.
        key.pop_back();  // without its final backslash
        return RegistryKeyExists(HKEY_CURRENT_USER, key);
    };
    table.Register(wlitIE_Visited_Typed_Urls, WashIEVisitedTypedUrls,
                   [] { return RegistryKeyExists(HKEY_CURRENT_USER, kTypedUrlsKey); });
    // The lambda is needed because a default argument is not part of the function type; it gives
    // WashIEHistory the system store.
    table.Register(
        wlitIE_History, [](const WasherCall& call) { return WashIEHistory(call); }, ShellFolderPresent(ftHistory));
    table.Register(
        wlitIE_Cache, [](const WasherCall& call) { return WashIECache(call, kIECacheOptions, nullptr); },
        ShellFolderPresent(ftCache));
    table.Register(
        wlitIE_Cookies,
        [&cookies = keepLists.AcceptedCookies](const WasherCall& call) {
            return WashIECache(call, kIECookieOptions, &cookies);
        },
        ShellFolderPresent(ftCookies));
    // Offered when any one of the three folders exists.
    table.Register(wlitIE_Indexdotdat_Files, WashIEIndexDatFiles, [] {
        return ShellSubfolderExists(ftCache, "") || ShellSubfolderExists(ftHistory, "") ||
               ShellSubfolderExists(ftCookies, "");
    });
    table.Register(
        wlitIE_AutoComplete_Data, [](const WasherCall& call) { return WashIEAutoComplete(call); }, HasProtectedStorage);
    // Both directory washers and the two favorites washers are told apart by their item types and
    // need no keep lists.
    table.Register(wlitIE_Download_Directory, WashIEDownloadDirectory, always);
    table.Register(wlitIE_Save_Directory, WashIESaveDirectory, always);
    table.Register(wlitIE_Favorites_Order_History, WashIEFavoritesOrder, favoritesOrder);
    // The Favorites washer depends on the menu-order key, not on the favorites folder.
    table.Register(wlitIE_Favorites, WashIEFavorites, favoritesOrder);
}

}  // namespace

void RegisterInternetWashers(WasherTable& table, const TKeepLists& keepLists) {
    RegisterIEWashers(table, keepLists);
    RegisterActiveXWashers(table, keepLists);
    RegisterMozillaWashers(table);
    RegisterOtherBrowserWashers(table);
    RegisterOEWashers(table, keepLists);
}

}  // namespace Purlex
