// Which wash objects exist on this machine. An object whose browser or
// program is missing is unticked and its line greyed out, so it cannot be
// ticked; three tabs of the Objects notebook go with their objects.
#pragma once

#include "ObjectsTab.h"
#include "WashList.h"

namespace Purlex {

// A built-in object by its fixed folders, keys and values. Every test that
// cannot open a key, read a value or find a file counts as missing.
bool BuiltInObjectAvailable(TWashListItemType type);

// A plug-in object by its presence test, the schema line S0.
bool SchemaTargetPresent(const TSchema& schema);
bool PluginObjectAvailable(const TWashListPluginItem& plugin);

// Built-in entries by their type, plug-in entries by S0 (without their record:
// missing), user entries always.
bool ObjectAvailable(const TWashListItem& item);

// Unticks and disables the line of every entry whose object is missing, lets
// every status follow its selection and shows the cookie, ActiveX and mail box
// tabs exactly when their objects exist. A line already disabled stays so:
// the settings load starts from fresh lines. Ends with the wash status view
// rebuilt and the list repainted; nothing happens while a wash runs.
void CheckObjectsBtnClick(TObjectsTabContext& tab);

}  // namespace Purlex
