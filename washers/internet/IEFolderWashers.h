// IE Download Directory Data, IE Save Directory Data, IE Favorites Order
// History and IE Favorites.
#pragma once

#include "Washer.h"

namespace Purlex {

inline constexpr char kFavoritesOrderKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Favorites\\";

// The remembered folder becomes an empty string (created empty when missing).
bool WashIEDownloadDirectory(const WasherCall& call);
bool WashIESaveDirectory(const WasherCall& call);
// Clears the "Order" value of the Favorites menu-order key itself.
bool WashIEFavoritesOrder(const WasherCall& call);
// Deletes the favorites (desktop.ini stays) and everything below the menu-order key.
bool WashIEFavorites(const WasherCall& call);

}  // namespace Purlex
