// Which wash objects exist on this machine. An object whose browser or
// program is missing is unticked and its line greyed out, so it cannot be
// ticked; three tabs of the Objects notebook go with their objects.
#pragma once

#include <vector>

#include "ObjectsTab.h"
#include "WashList.h"
#include "Washer.h"

namespace Purlex {

// A plug-in object by its presence test, the schema line S0.
bool SchemaTargetPresent(const TSchema& schema);
bool PluginObjectAvailable(const TWashListPluginItem& plugin);

// Built-in entries by the presence check registered with their washer,
// plug-in entries by S0 (without their record: missing), user entries always.
bool ObjectAvailable(const TWashListItem& item, const WasherTable& objects);

// Unticks every entry whose object is missing and lets every status follow
// its selection; the window and the command line both start from this.
// Returns, entry by entry, whether its object exists.
std::vector<bool> UntickMissingObjects(TWashItems& items, const WasherTable& objects);

// The same on the washing-objects tab: unticks and disables the line of every entry whose object is missing, lets
// every status follow its selection and shows the cookie, ActiveX and mail box
// tabs exactly when their objects exist. A line already disabled stays so:
// the settings load starts from fresh lines. Ends with the wash status view
// rebuilt and the list repainted; nothing happens while a wash runs.
void CheckObjectsBtnClick(TObjectsTabContext& tab, const WasherTable& objects);

}  // namespace Purlex
