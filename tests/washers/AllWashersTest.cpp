// Every wash object has its washer, and a test run over all of them, on what
// the sandbox holds, finishes every object.
#include <gtest/gtest.h>

#include <algorithm>

#include "ActivityLog.h"
#include "AllWashers.h"
#include "MachineLock.h"
#include "RecordingWashHost.h"
#include "TestRun.h"

namespace {

using namespace Purlex;

// Builds one item for each built-in type, named by ItemTypeNames, then one plug-in item and one
// user item. All of them are selected, so the test run visits each one. The display names must
// differ, because the test counts one header line per name.
TWashItems EveryObject() {
    TWashItems items;
    for (std::size_t type = 0; type < kWashListItemTypeCount; ++type) {
        TWashListItem item;
        item.ItemType = static_cast<TWashListItemType>(type);
        item.DisplayName = ItemTypeNames[type];
        items.push_back(item);
    }
    TWashListItem plugin;
    plugin.Kind = wlkPlugin;
    plugin.DisplayName = "Plug-in";
    // The plug-in's single schema line is its S0 record, in the same "F|...|mask|D|" form as the
    // presence tests.
    plugin.PluginItem = TWashListPluginItem{"wlitPluginExample", {"F|SI|%WINDIR%\\|*.none|D|"}};
    items.push_back(plugin);
    TWashListItem user;
    user.Kind = wlkUser;
    user.DisplayName = "User";
    user.UserItem = TWashListUserItem{"C:\\no such folder", true, "Logs^*.log|", false};
    items.push_back(user);
    for (TWashListItem& item : items)
        item.Selected = true;
    return items;
}

TEST(AllWashers, EveryObjectHasItsWasherAndATestRunFinishesEachOne) {
    TestSupport::MachineLock lock;
    const TKeepLists keepLists;
    WasherTable table;
    // The washers are registered the same way the program registers them, so a missing
    // registration shows up here as a null Find.
    RegisterAllWashers(table, keepLists);
    TWashItems items = EveryObject();
    for (const TWashListItem& item : items)
        EXPECT_NE(table.Find(item), nullptr) << item.DisplayName;

    RecordingWashHost host;
    WashState state;
    ActivityLog log;
    // Blur mode kNoWashLevel maps to method 1 with intensity 1 (see WashLevelsTest). The run
    // therefore uses the plainest engine settings.
    TOptions options{.WashBlurMode = kNoWashLevel};
    RunTest(WashRun{host, state, log, options}, items, table);

    // After the run every item must be wlsComplete. The test window must also hold its "**** name
    // ****" header exactly once, so no object is skipped or run twice.
    for (const TWashListItem& item : items) {
        EXPECT_EQ(item.Status, wlsComplete) << item.DisplayName;
        EXPECT_EQ(std::count(host.TestLines.begin(), host.TestLines.end(), "**** " + item.DisplayName + " ****"), 1)
            << item.DisplayName;
    }
}

}  // namespace
