// The built-in object table and the wash list records.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WashList.h"

namespace {

using namespace Purlex;

TEST(Catalogue, IdentifiersInTypeOrder) {
    // ItemTypeNames is indexed by the type's value and holds one name for each of the 82 types.
    ASSERT_EQ(ItemTypeNames.size(), 82u);
    const std::pair<TWashListItemType, const char*> samples[] = {
        {wlitIE_Visited_Typed_Urls, "wlitIE_Visited_Typed_Urls"},
        {wlitIE_Cookies, "wlitIE_Cookies"},
        {wlitOE_Mail_Boxes, "wlitOE_Mail_Boxes"},
        {wlitFirefox_Visited_Typed_Urls, "wlitFirefox_Visited_Typed_Urls"},
        {wlitSlim_Browser_History, "wlitSlim_Browser_History"},
        {wlitWin_Common_Dialog_Open_Save_History, "wlitWin_Common_Dialog_Open_Save_History"},
        {wlitWin_Temporary_Files, "wlitWin_Temporary_Files"},
        {wlitMS_Download_Folder, "wlitMS_Download_Folder"},
        {wlitMS_Word, "wlitMS_Word"},
    };
    // The numbers of the samples above, in the same order; a shift in the enum shows here and in
    // the name lookup.
    const int values[] = {0, 3, 11, 16, 39, 42, 61, 65, 81};
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        EXPECT_EQ(static_cast<int>(samples[i].first), values[i]) << samples[i].second;
        EXPECT_STREQ(ItemTypeNames[samples[i].first], samples[i].second);
    }
    // The set drops duplicates, so a size of 82 means no two names are equal.
    std::set<std::string> unique(ItemTypeNames.begin(), ItemTypeNames.end());
    EXPECT_EQ(unique.size(), 82u);
    for (const char* name : ItemTypeNames)
        EXPECT_EQ(std::string(name).rfind("wlit", 0), 0u) << name;
}

// Expected are 16 single types plus the ranges 13–18 (6), 24–28 (5), 33–35 (3) and 65–71 (7): 16 +
// 6 + 5 + 3 + 7 = 37.
TEST(Catalogue, ThirtySevenObjectsSelectedByDefault) {
    std::set<int> expected = {0, 1, 2, 4, 7, 8, 39, 42, 43, 44, 46, 47, 56, 57, 59, 61};
    for (int t = 13; t <= 18; ++t)
        expected.insert(t);
    for (int t = 24; t <= 28; ++t)
        expected.insert(t);
    for (int t = 33; t <= 35; ++t)
        expected.insert(t);
    for (int t = 65; t <= 71; ++t)
        expected.insert(t);
    // Checks the count before the comparison, so a typo in the expected set fails here and not as
    // a confusing difference below.
    ASSERT_EQ(expected.size(), 37u);

    std::set<int> selected;
    // Walks every type value and collects those flagged as selected by default.
    for (std::size_t t = 0; t < kWashListItemTypeCount; ++t)
        if (ItemTypeSelectedByDefault[t]) selected.insert(static_cast<int>(t));
    EXPECT_EQ(selected, expected);
}

TEST(Catalogue, IconGroupsFollowTheBrowsersAndPrograms) {
    struct Range {
        int first, last, icon;
    };
    // The ranges run from 0 to 81 with no gap or overlap; their lengths
    // 11+2+1+1+1+8+1+1+7+6+1+25+7+10 make 82, which `covered` checks.
    const Range groups[] = {{0, 10, 3},   {11, 12, 4},  {13, 13, 5},  {14, 14, 6},  {15, 15, 7},
                            {16, 23, 8},  {24, 24, 9},  {25, 25, 10}, {26, 32, 11}, {33, 38, 12},
                            {39, 39, 13}, {40, 64, 14}, {65, 71, 15}, {72, 81, 16}};
    int covered = 0;
    for (const auto& g : groups)
        for (int t = g.first; t <= g.last; ++t, ++covered)
            EXPECT_EQ(ItemTypeIcons[t], g.icon) << ItemTypeNames[t];
    EXPECT_EQ(covered, 82);
}

TEST(Catalogue, StatusNamesAndKinds) {
    const char* names[] = {"wlsNone", "wlsDisabled", "wlsScheduled", "wlsWashing", "wlsComplete"};
    const TWashListStatus states[] = {wlsNone, wlsDisabled, wlsScheduled, wlsWashing, wlsComplete};
    for (int i = 0; i < 5; ++i) {
        // The statuses are numbered 0 to 4 in this order, and StatusNames is indexed by them; the
        // kinds below start at 1, not 0.
        EXPECT_EQ(static_cast<int>(states[i]), i);
        EXPECT_STREQ(StatusNames[states[i]], names[i]);
    }
    EXPECT_EQ(static_cast<int>(wlkBuiltIn), 1);
    EXPECT_EQ(static_cast<int>(wlkPlugin), 2);
    EXPECT_EQ(static_cast<int>(wlkUser), 3);
}

TEST(Catalogue, NewEntriesAndRecordsStartEmpty) {
    // Both entries are default-built; only the second is given a user record, so the first shows
    // the bare defaults and the second the record's own.
    TWashItems items(2);
    items[1].Kind = wlkUser;
    items[1].UserItem.emplace();
    const TWashListItem& fresh = items[0];
    EXPECT_EQ(fresh.Status, wlsNone);
    EXPECT_FALSE(fresh.PluginItem || fresh.UserItem);
    EXPECT_EQ(fresh.Entries, 0);
    EXPECT_EQ(fresh.Kilobytes, 0);
    EXPECT_EQ(static_cast<int>(fresh.ItemType), 61);  // the value plug-in and user entries carry
    EXPECT_TRUE(items[1].UserItem->PromptOnDelete);
    EXPECT_FALSE(items[1].UserItem->IncludeSubfolders);

    // A default schema points at HKEY_LOCAL_MACHINE with neither a kind nor an action.
    const TSchema schema;
    EXPECT_EQ(schema.RootKey, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(schema.SchemaKind, skNone);
    EXPECT_EQ(schema.SchemaAction, saNone);
}

}  // namespace
