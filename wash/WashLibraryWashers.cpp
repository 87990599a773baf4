// The one place where the washers of this library are registered: each family
// adds its registration call here.
#include "AccessoryWashers.h"
#include "OfficeWashers.h"
#include "RegistryListWashers.h"
#include "SpecialWashers.h"
#include "UserObjectWashers.h"
#include "Washer.h"
#include "WindowsFolderWashers.h"

namespace Purlex {

void RegisterWashLibraryWashers(WasherTable& table) {
    RegisterWindowsFolderWashers(table);
    RegisterRegistryListWashers(table);
    RegisterSpecialWashers(table);
    RegisterAccessoryWashers(table);
    RegisterOfficeWashers(table);
    RegisterUserObjectWashers(table);
}

}  // namespace Purlex
