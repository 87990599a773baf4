// The one place where every family's objects are registered.
#include "AllWashers.h"

#include "AccessoryWashers.h"
#include "InternetWashers.h"
#include "OfficeWashers.h"
#include "RegistryListWashers.h"
#include "SpecialWashers.h"
#include "UserObjectWashers.h"
#include "WindowsFolderWashers.h"

namespace Purlex {

// Only the internet family takes the keep lists, so only its washers can depend on the caller's
// lists staying alive, which is why the header asks that keepLists outlive the table.
void RegisterAllWashers(WasherTable& table, const TKeepLists& keepLists) {
    RegisterWindowsFolderWashers(table);
    RegisterRegistryListWashers(table);
    RegisterSpecialWashers(table);
    RegisterAccessoryWashers(table);
    RegisterOfficeWashers(table);
    RegisterInternetWashers(table, keepLists);
    RegisterUserObjectWashers(table);
}

}  // namespace Purlex
