/*
 * Fills one washer table with the library's washers, then the internet washers.
 */
#include "AllWashers.h"

#include "InternetWashers.h"

namespace Purlex {

void RegisterAllWashers(WasherTable& table, const TKeepLists& keepLists) {
    RegisterWashLibraryWashers(table);
    RegisterInternetWashers(table, keepLists);
}

}  // namespace Purlex
