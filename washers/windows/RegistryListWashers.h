// The Windows objects that are recent-item lists in the registry: Run box,
// file dialogs, documents, searches, printer ports, network drives, Media
// Player, Regedit, Explorer streams and menu order, Telnet, UserAssist and
// the last logged-on user.
#pragma once

#include "Washer.h"

namespace Purlex {

void RegisterRegistryListWashers(WasherTable& table);

// Last Logged On User on the Windows NT family ("DefaultUserName" emptied and
// the last user name hidden at logon) or on Windows 9x ("Username" emptied).
bool WashLastLoggedOnUser(const WasherCall& call, bool ntFamily);

}  // namespace Purlex
