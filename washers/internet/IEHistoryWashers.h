// IE Visited/Typed Urls (the address bar's typed addresses in the registry)
// and IE History (the History folder and the URL history store).
#pragma once

#include "IEUrlHistory.h"
#include "Washer.h"

namespace Purlex {

inline constexpr char kTypedUrlsKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

// Deletes Url1, Url2, ... in index order up to the first missing index.
bool WashIEVisitedTypedUrls(const WasherCall& call);

// Sweeps the History folder, then lists and clears the store that `source`
// gives. The counts are those of the store's entries.
bool WashIEHistory(const WasherCall& call, const UrlHistoryStoreSource& source = CreateUrlHistoryStore);

}  // namespace Purlex
