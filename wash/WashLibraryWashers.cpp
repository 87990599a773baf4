// The one place where the washers of this library are registered: each family
// adds its registration call here.
#include "Washer.h"
#include "WindowsFolderWashers.h"

namespace Purlex {

void RegisterWashLibraryWashers(WasherTable& table) {
    RegisterWindowsFolderWashers(table);
}

}  // namespace Purlex
