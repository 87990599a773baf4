// The mail washers: the chosen mail boxes and the stores' cleanup logs. Both
// refuse to work while the mail program runs.
#pragma once

#include <string>
#include <vector>

#include "Options.h"
#include "Washer.h"

namespace Purlex {

// Wipes the store file of every line of `mailBoxes` (name "=" path) that
// exists, and an old-format box's ".idx" index beside it. False, with nothing
// done, while the mail program runs.
bool WashOEMailBoxes(const WasherCall& call, const std::vector<std::string>& mailBoxes);

// Wipes "cleanup.log" in each store folder of the default identity.
bool WashOECleanupLogs(const WasherCall& call);

// `keepLists` outlives the table; the mail box washer reads MailBoxesToWash as
// it is when it runs.
void RegisterOEWashers(WasherTable& table, const TKeepLists& keepLists);

}  // namespace Purlex
