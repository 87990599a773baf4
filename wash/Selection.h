// The selection commands of the washing-objects tab: a tick on a line, with
// its confirmations and companion selections, and the buttons "Default
// Objects", "Select All" and "Deselect All". Each keeps a line's tick and its
// entry's Selected together, lets the status follow, leaves greyed lines
// alone, ends with the wash status view rebuilt, and does nothing while a wash
// runs.
#pragma once

#include <cstddef>

#include "ObjectsTab.h"

namespace Purlex {

// The user ticked (or unticked) line `line`. Ticking a bookmark object asks
// first (a Yes keeps it); ticking a browser built on the Internet
// Explorer engine ticks the Internet Explorer objects it leaves traces in;
// ticking the cookie, ActiveX or mail box object opens its tab.
void WashingListClickCheck(TObjectsTabContext& tab, std::size_t line, bool ticked);

// Built-in objects back to their default selection; plug-in and user objects keep theirs.
void DefaultObjectsBtnClick(TObjectsTabContext& tab);
// Ticks everything but the objects that must be chosen one by one: IE
// favorites, the Outlook Express objects, the bookmarks and the recycle-bin wash.
void SelectAllWashingListItemsBtnClick(TObjectsTabContext& tab);
void DeselectAllWashingListItemsBtnClick(TObjectsTabContext& tab);

}  // namespace Purlex
