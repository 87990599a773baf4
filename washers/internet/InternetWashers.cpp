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
#include "OtherBrowserWashers.h"

namespace Purlex {

namespace {

void RegisterIEWashers(WasherTable& table, const TKeepLists& keepLists) {
    table.Register(wlitIE_Visited_Typed_Urls, WashIEVisitedTypedUrls);
    table.Register(wlitIE_History, [](const WasherCall& call) { return WashIEHistory(call); });
    table.Register(wlitIE_Cache, [](const WasherCall& call) { return WashIECache(call, kIECacheOptions, nullptr); });
    table.Register(wlitIE_Cookies, [&cookies = keepLists.AcceptedCookies](const WasherCall& call) {
        return WashIECache(call, kIECookieOptions, &cookies);
    });
    table.Register(wlitIE_Indexdotdat_Files, WashIEIndexDatFiles);
    table.Register(wlitIE_AutoComplete_Data, [](const WasherCall& call) { return WashIEAutoComplete(call); });
    table.Register(wlitIE_Download_Directory, WashIEDownloadDirectory);
    table.Register(wlitIE_Save_Directory, WashIESaveDirectory);
    table.Register(wlitIE_Favorites_Order_History, WashIEFavoritesOrder);
    table.Register(wlitIE_Favorites, WashIEFavorites);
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
