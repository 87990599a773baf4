// The settings load and save on a real purlex.ini (and plug-in file) in a
// scratch program folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>

#include "PluginObjects.h"
#include "Scratch.h"
#include "Settings.h"
#include "ShellFolders.h"

namespace {

using namespace Purlex;

// What the profile functions return for a key, or "<missing>".
std::string Raw(const std::string& ini, const std::string& section, const std::string& key) {
    // A value longer than the buffer comes back cut to fit. The tests only read short values here,
    // so 4096 bytes is enough.
    char buffer[4096];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<missing>", buffer, sizeof buffer, ini.c_str());
    return buffer;
}

void Put(const std::string& ini, const std::string& section, const std::string& key, const std::string& value) {
    // The key is planted through the Windows profile API rather than the code under test, so the
    // loader is checked against the file format itself.
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), ini.c_str());
}

void WritePluginFile(const std::string& folder, const std::vector<TPluginRecord>& records) {
    std::string bytes;
    // A failed ASSERT inside a void helper returns only from this helper. The calling test keeps
    // running after it.
    ASSERT_TRUE(EncodePluginFile(records, bytes));
    TestSupport::WriteBytes(PluginDataFile(folder), bytes);
}

// The default file list is one item: the description "Logs", "^", the mask *.log, and the closing
// "|".
TWashListUserItem UserObject(const std::string& folder, const std::string& fileList = "Logs^*.log|") {
    TWashListUserItem user;
    user.Folder = folder;
    user.FileList = fileList;
    return user;
}

// Keeps list order, so a test can compare both which entries of one kind there are and their
// order.
std::vector<std::string> Names(const TWashItems& items, TWashListItemKind kind) {
    std::vector<std::string> names;
    for (const auto& item : items)
        if (item.Kind == kind) names.push_back(item.DisplayName);
    return names;
}

// A size mismatch stops the comparison at once. The trace labels every later failure with the
// index and a's name. The optional plug-in and user parts are compared only when both sides have
// them, and a presence mismatch ends the check.
void ExpectSameList(const TWashItems& a, const TWashItems& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i) + " " + a[i].DisplayName);
        EXPECT_EQ(a[i].Kind, b[i].Kind);
        EXPECT_EQ(a[i].ItemType, b[i].ItemType);
        EXPECT_EQ(a[i].Status, b[i].Status);
        EXPECT_EQ(a[i].DisplayName, b[i].DisplayName);
        EXPECT_EQ(a[i].Selected, b[i].Selected);
        ASSERT_EQ(a[i].PluginItem.has_value(), b[i].PluginItem.has_value());
        if (a[i].PluginItem) {
            EXPECT_EQ(a[i].PluginItem->PluginKey, b[i].PluginItem->PluginKey);
            EXPECT_EQ(a[i].PluginItem->SchemaLines, b[i].PluginItem->SchemaLines);
        }
        ASSERT_EQ(a[i].UserItem.has_value(), b[i].UserItem.has_value());
        if (a[i].UserItem) {
            EXPECT_EQ(a[i].UserItem->Folder, b[i].UserItem->Folder);
            EXPECT_EQ(a[i].UserItem->IncludeSubfolders, b[i].UserItem->IncludeSubfolders);
            EXPECT_EQ(a[i].UserItem->FileList, b[i].UserItem->FileList);
            EXPECT_EQ(a[i].UserItem->PromptOnDelete, b[i].UserItem->PromptOnDelete);
        }
    }
}

// Each test gets its own empty scratch folder, so purlex.ini and the plug-in file start out absent
// unless the test writes them.
class SettingsFile : public ::testing::Test {
protected:
    // Only the user name is set and nothing is read. The name picks the section prefix, as in
    // "Alice.Options".
    TSettingsState Fresh(const std::string& user = "Alice") const {
        TSettingsState state;
        state.CurrentUserName = user;
        return state;
    }
    // Uses the default text lookup and hooks of LoadSettings.
    TSettingsState Loaded(const std::string& user = "Alice") const {
        TSettingsState state = Fresh(user);
        LoadSettings(folder(), state);
        return state;
    }
    const std::string& folder() const { return dir_.path(); }
    // The ini name is appended directly to the folder, which ends in a backslash (see
    // NameIsLabelAndIni).
    std::string ini() const { return SettingsFilePath(folder()); }

    TestSupport::ScratchDir dir_{"program folder"};
};

TEST_F(SettingsFile, NameIsLabelAndIni) {
    // The folder ends in a backslash, and the file name is appended as it stands.
    EXPECT_EQ(SettingsFilePath("C:\\Tools\\Purlex\\"), "C:\\Tools\\Purlex\\purlex.ini");
}

TEST_F(SettingsFile, FreshInstallation) {
    TSettingsState state = Fresh();
    // With no ini file to read, this value survives the load; it is checked again below.
    state.Options.LngID = 49;  // what the regional settings chose
    LoadSettings(folder(), state);

    // No plug-in file and no user objects exist, so the list holds just the 82 built-in entries,
    // one per item type in type order.
    ASSERT_EQ(state.WashItems.size(), 82u);
    int ticked = 0;
    for (std::size_t t = 0; t < 82; ++t) {
        const TWashListItem& item = state.WashItems[t];
        EXPECT_EQ(item.Kind, wlkBuiltIn);
        EXPECT_EQ(static_cast<std::size_t>(item.ItemType), t);
        EXPECT_EQ(item.DisplayName, ItemTypeNames[t]);
        EXPECT_EQ(item.Selected, ItemTypeSelectedByDefault[t]) << ItemTypeNames[t];
        // Status is derived from the tick: wlsNone when ticked, wlsDisabled when not.
        EXPECT_EQ(item.Status, item.Selected ? wlsNone : wlsDisabled);
        ticked += item.Selected;
    }
    // 37 of the 82 item types are ticked by default.
    EXPECT_EQ(ticked, 37);
    // With the default lookup, each status text is the enum name itself.
    EXPECT_EQ(state.StatusTexts, (TStatusTexts{"wlsNone", "wlsDisabled", "wlsScheduled", "wlsWashing", "wlsComplete"}));

    const TOptions& o = state.Options;
    EXPECT_EQ(o.LngID, 49);
    EXPECT_EQ(o.WashBlurMode, 5);
    EXPECT_TRUE(o.CloseAllBrowserWindows && o.HideShowAllBrowserWindows && o.StealthMode);
    EXPECT_EQ(ShortcutToText(o.CloseAllBrowserWindowsHotKey), "Ctrl+F10");
    EXPECT_EQ(ShortcutToText(o.HideShowAllBrowserWindowsHotKey), "Ctrl+F11");
    EXPECT_EQ(ShortcutToText(o.StealthModeHotKey), "Ctrl+F12");
    // TTimeOfDay is hours, minutes, seconds: a 10-minute interval and a daily time of 17:00.
    EXPECT_EQ(o.AutoWashTimeIntervalTime, (TTimeOfDay{0, 10, 0}));
    EXPECT_EQ(o.AutoWashDailyTimeTime, (TTimeOfDay{17, 0, 0}));
    EXPECT_EQ(o.AutoWashDateDate, Today());
    EXPECT_FALSE(o.WashAndShutdownWindows);
    EXPECT_TRUE(state.KeepLists.AcceptedCookies.empty() && state.KeepLists.AcceptedActiveX.empty() &&
                state.KeepLists.MailBoxesToWash.empty());
    EXPECT_FALSE(TestSupport::Exists(ini()));  // a load never writes
}

TEST_F(SettingsFile, FreshSaveWritesEveryKeyInOrder) {
    TSettingsState state = Loaded();
    SaveSettings(folder(), state);
    // The save hands the list back empty, so the state cannot be saved twice from stale entries.
    EXPECT_TRUE(state.WashItems.empty());  // released: a load must rebuild it

    const std::string section = "Alice.Options";
    // No LngID was set before this load, unlike FreshInstallation, and 44 is what gets written.
    EXPECT_EQ(Raw(ini(), section, "LngID"), "44");
    // Each item type's tick is stored under its type name as "1" or "0".
    EXPECT_EQ(Raw(ini(), section, "wlitIE_Visited_Typed_Urls"), "1");
    EXPECT_EQ(Raw(ini(), section, "wlitIE_Cookies"), "0");
    EXPECT_EQ(Raw(ini(), section, "WashBlurMode"), "5");
    EXPECT_EQ(Raw(ini(), section, "CloseAllBrowserWindowsHotKey"), "Ctrl+F10");
    EXPECT_EQ(Raw(ini(), section, "StealthModeHotKey"), "Ctrl+F12");
    // The switch is written as 0 and the date key still appears, so the key order stays fixed.
    EXPECT_EQ(Raw(ini(), section, "AutoWashDate"), "0");
    EXPECT_EQ(Raw(ini(), section, "AutoWashDateDate"), "");  // present, empty while off
    // Keep lists get their own per-user sections, each with a Count even when it is empty.
    EXPECT_EQ(Raw(ini(), "Alice.Cookies", "Count"), "0");
    EXPECT_EQ(Raw(ini(), "Objects", "Count"), "<missing>");  // user objects untouched while unchanged

    TSettingsFile file(ini());
    const auto keys = file.KeyNames(section);
    // Index 0 is LngID, 1..82 are the item types in type order, and 83..104 are the 22 further
    // options, from WashBlurMode to StealthModeHotKey.
    ASSERT_EQ(keys.size(), 1u + 82u + 22u);
    EXPECT_EQ(keys[0], "LngID");
    for (std::size_t t = 0; t < 82; ++t)
        EXPECT_EQ(keys[1 + t], ItemTypeNames[t]);
    EXPECT_EQ(keys[83], "WashBlurMode");
    EXPECT_EQ(keys.back(), "StealthModeHotKey");
    // Only the four per-user sections, in this order. No Objects section is written because
    // UserObjectsChanged is false.
    EXPECT_EQ(file.SectionNames(),
              (std::vector<std::string>{"Alice.Options", "Alice.Cookies", "Alice.ActiveX", "Alice.MailBoxes"}));
}

TEST_F(SettingsFile, SavedFileReloadsIdentically) {
    // Each record is a number, a key text and a value text. The part of the key before "|" becomes
    // the plug-in key. The value holds \r\n-separated lines: a display name per language, then S0,
    // S1, and so on.
    WritePluginFile(folder(),
                    {{1, "wlitPlugin_Demo|x", "DisplayName_44=Demo\r\nS0=F||C:\\Demo\\||\r\nS1=F||C:\\Demo\\|*.tmp|D|"},
                     {2, "wlitPlugin_Other", "DisplayName_44=Other\r\nS0=R||HKCU Software\\Other||"}});
    TSettingsState state = Loaded();
    // The status is set with the tick because the loaded entry was unticked and so wlsDisabled.
    state.WashItems[wlitIE_Cookies].Selected = true;
    state.WashItems[wlitIE_Cookies].Status = wlsNone;
    state.WashItems[wlitMS_Word].Selected = true;
    state.WashItems[wlitIE_History].Selected = false;
    // Plug-ins follow the 82 built-ins, so index 82 is the first record and 83 the second.
    state.WashItems[82].Selected = true;  // the first plug-in
    state.WashItems.push_back(MakeUserEntry("Logs", true, UserObject("C:\\Logs\\")));
    // Double spaces, leading spaces and quotes must survive the round trip through the ini file
    // unchanged.
    TWashListUserItem odd = UserObject("D:\\Odd  Folder", "  Spaced ^*.x|\"Quoted\"^a.b|");
    odd.IncludeSubfolders = true;
    odd.PromptOnDelete = false;
    state.WashItems.push_back(MakeUserEntry(" Padded name ", false, odd));
    // Without this flag, the save writes only the ticks of user objects and drops these two new
    // entries.
    state.UserObjectsChanged = true;
    TOptions& o = state.Options;
    o.LngID = 31;
    o.WashBlurMode = 0;
    o.StayInTrayDuringWash = o.AutoWashTimeInterval = o.AutoWashDate = o.WashOnWindowsShutdown = true;
    o.AutoWashTimeIntervalTime = {2, 5, 0};
    o.AutoWashDailyTimeTime = {8, 30, 0};
    o.AutoWashDateDate = {2031, 3, 9};
    o.HideShowAllBrowserWindowsHotKey = {'H', kHotKeyAlt};
    o.StealthMode = false;
    // The empty middle entry must come back as an empty element, not vanish or shift the others.
    state.KeepLists.AcceptedCookies = {"user@example.com", "", "user@example.org"};
    state.KeepLists.AcceptedActiveX = {"{11111111-2222-3333-4444-555555555555}"};
    state.KeepLists.MailBoxesToWash = {"Inbox", "Deleted Items"};

    // The copy is taken before the save empties WashItems. Statuses are reset because a load
    // derives each one from the tick.
    TSettingsState expected = state;
    for (auto& item : expected.WashItems)
        item.Status = item.Selected ? wlsNone : wlsDisabled;
    SaveSettings(folder(), state);
    // The save clears the flag.
    EXPECT_FALSE(state.UserObjectsChanged);

    // Starts from a fresh state, so every option compared below comes from the file.
    TSettingsState back = Fresh();
    LoadSettings(folder(), back);
    // The plug-in names follow the language read from the file, which has none for 31.
    expected.WashItems[82].DisplayName = expected.WashItems[83].DisplayName = "";
    ExpectSameList(back.WashItems, expected.WashItems);
    EXPECT_EQ(back.Options.LngID, 31);
    EXPECT_EQ(back.Options.WashBlurMode, 0);
    EXPECT_TRUE(back.Options.StayInTrayDuringWash && back.Options.AutoWashTimeInterval && back.Options.AutoWashDate &&
                back.Options.WashOnWindowsShutdown);
    EXPECT_EQ(back.Options.AutoWashTimeIntervalTime, (TTimeOfDay{2, 5, 0}));
    EXPECT_EQ(back.Options.AutoWashDailyTimeTime, (TTimeOfDay{8, 30, 0}));
    EXPECT_EQ(back.Options.AutoWashDateDate, (TDate{2031, 3, 9}));
    EXPECT_EQ(back.Options.HideShowAllBrowserWindowsHotKey, (THotKey{'H', kHotKeyAlt}));
    EXPECT_FALSE(back.Options.StealthMode);
    EXPECT_EQ(back.KeepLists.AcceptedCookies, state.KeepLists.AcceptedCookies);
    EXPECT_EQ(back.KeepLists.AcceptedActiveX, state.KeepLists.AcceptedActiveX);
    EXPECT_EQ(back.KeepLists.MailBoxesToWash, state.KeepLists.MailBoxesToWash);

    // A second round changes nothing in the file.
    const std::string first = TestSupport::ReadBytes(ini());
    SaveSettings(folder(), back);
    EXPECT_EQ(TestSupport::ReadBytes(ini()), first);
}

TEST_F(SettingsFile, UsersShareUserObjectsButNotOptions) {
    TSettingsState alice = Loaded("Alice");
    alice.WashItems.push_back(MakeUserEntry("Shared", false, UserObject("C:\\Shared")));
    alice.UserObjectsChanged = true;
    // Options live in Alice.Options, so Bob is expected to see none of this.
    alice.Options.WashBlurMode = 2;
    alice.KeepLists.AcceptedCookies = {"alice@example.com"};
    SaveSettings(folder(), alice);

    TSettingsState bob = Loaded("Bob");
    // Bob has no section of his own yet and gets the default blur mode.
    EXPECT_EQ(bob.Options.WashBlurMode, 5);
    EXPECT_TRUE(bob.KeepLists.AcceptedCookies.empty());
    ASSERT_EQ(Names(bob.WashItems, wlkUser), std::vector<std::string>{"Shared"});
    // User objects are shared, so Bob sees Alice's object with her tick, which was off.
    EXPECT_FALSE(bob.WashItems.back().Selected);
    // Bob ticks it (a tick on a user object marks them changed).
    bob.WashItems.back().Selected = true;
    bob.UserObjectsChanged = true;
    // Built-in ticks are per user; Alice's IE_Cache tick must stay as it was.
    bob.WashItems[wlitIE_Cache].Selected = false;
    SaveSettings(folder(), bob);

    alice = Loaded("Alice");
    // The user-object tick is stored once for all users, so Bob's tick shows up for Alice.
    EXPECT_TRUE(alice.WashItems.back().Selected);
    EXPECT_EQ(alice.WashItems.back().Status, wlsNone);
    EXPECT_TRUE(alice.WashItems[wlitIE_Cache].Selected);  // Bob's own selection stays his
    EXPECT_EQ(alice.Options.WashBlurMode, 2);
    EXPECT_EQ(alice.KeepLists.AcceptedCookies, std::vector<std::string>{"alice@example.com"});
    // Bob's unticked IE_Cache is written only in Bob's own section.
    EXPECT_EQ(Raw(ini(), "Bob.Options", "wlitIE_Cache"), "0");
    EXPECT_EQ(Raw(ini(), "Alice.Options", "wlitIE_Cache"), "1");
}

TEST_F(SettingsFile, WithoutChangesOnlyTheTickOfUserObjectsIsWritten) {
    TSettingsState state = Loaded();
    state.WashItems.push_back(MakeUserEntry("Original", false, UserObject("C:\\One")));
    state.UserObjectsChanged = true;
    SaveSettings(folder(), state);

    // A fresh load leaves UserObjectsChanged false, so the rename and the new folder below must
    // not reach the file.
    state = Loaded();
    state.WashItems.back().Selected = true;
    state.WashItems.back().DisplayName = "Renamed";
    state.WashItems.back().UserItem->Folder = "C:\\Two";
    SaveSettings(folder(), state);
    // Only the tick is written; the other keys of Object_1 keep the first save's values.
    EXPECT_EQ(Raw(ini(), "Object_1", "Selected"), "1");
    EXPECT_EQ(Raw(ini(), "Object_1", "DisplayName"), "Original");
    EXPECT_EQ(Raw(ini(), "Object_1", "Folder"), "C:\\One");
}

TEST_F(SettingsFile, DeletingTheThirdOfFiveUserObjects) {
    TSettingsState state = Loaded();
    // i % 2 == 0 ticks objects 2 and 4.
    for (int i = 1; i <= 5; ++i)
        state.WashItems.push_back(
            MakeUserEntry("Object " + std::to_string(i), i % 2 == 0, UserObject("C:\\Folder" + std::to_string(i))));
    state.UserObjectsChanged = true;
    SaveSettings(folder(), state);
    EXPECT_EQ(Raw(ini(), "Objects", "Count"), "5");

    state = Loaded();
    // With no plug-in file, user objects start right after the 82 built-ins, so 82 + 2 is "Object
    // 3".
    state.WashItems.erase(state.WashItems.begin() + 82 + 2);
    state.UserObjectsChanged = true;
    SaveSettings(folder(), state);

    // The sections are renumbered without a gap. Object_3 now holds the old Object 4 (ticked),
    // Object_4 the old Object 5, and no Object_5 section is left.
    EXPECT_EQ(Raw(ini(), "Objects", "Count"), "4");
    std::vector<std::string> objectSections;
    for (const auto& name : TSettingsFile(ini()).SectionNames())
        if (name.rfind("Object_", 0) == 0) objectSections.push_back(name);
    // Sorted, so only the set of Object_ sections is compared, not where they stand in the file.
    std::sort(objectSections.begin(), objectSections.end());
    EXPECT_EQ(objectSections, (std::vector<std::string>{"Object_1", "Object_2", "Object_3", "Object_4"}));
    EXPECT_EQ(Raw(ini(), "Object_3", "DisplayName"), "Object 4");
    EXPECT_EQ(Raw(ini(), "Object_3", "Selected"), "1");
    EXPECT_EQ(Raw(ini(), "Object_4", "Folder"), "C:\\Folder5");

    EXPECT_EQ(Names(Loaded().WashItems, wlkUser),
              (std::vector<std::string>{"Object 1", "Object 2", "Object 4", "Object 5"}));
}

TEST_F(SettingsFile, UserObjectKeysAndDefaults) {
    // The count asks for three objects while Object_2 and Object_3 are incomplete; every missing
    // key must take its default.
    Put(ini(), "Objects", "Count", "3");
    Put(ini(), "Object_1", "DisplayName", "Temp");
    Put(ini(), "Object_1", "Folder", "C:\\Temp\\");
    Put(ini(), "Object_1", "Selected", "1");
    Put(ini(), "Object_1", "IncludeSubfolders", "1");
    Put(ini(), "Object_1", "FileList", "Temporary^*.tmp|Settings^example.ini|");
    Put(ini(), "Object_1", "PromptOnDelete", "0");
    Put(ini(), "Object_2", "Folder", "C:\\Data\\\\");  // only one backslash goes
    Put(ini(), "Object_3", "Selected", "yes");         // no integer: the default
    const TSettingsState state = Loaded();
    // 82 built-ins plus the three user objects.
    ASSERT_EQ(state.WashItems.size(), 85u);

    const TWashListItem& first = state.WashItems[82];
    EXPECT_EQ(first.Kind, wlkUser);
    EXPECT_EQ(first.DisplayName, "Temp");
    EXPECT_TRUE(first.Selected);
    // The trailing backslash of the stored folder is dropped.
    EXPECT_EQ(first.UserItem->Folder, "C:\\Temp");
    EXPECT_TRUE(first.UserItem->IncludeSubfolders);
    EXPECT_EQ(first.UserItem->FileList, "Temporary^*.tmp|Settings^example.ini|");
    EXPECT_FALSE(first.UserItem->PromptOnDelete);
    EXPECT_EQ(state.WashItems[83].UserItem->Folder, "C:\\Data\\");

    const TWashListItem& third = state.WashItems[84];
    // The defaults for an object with no keys: this name, unticked and so disabled, no subfolders,
    // an empty file list, and asking before each delete.
    EXPECT_EQ(third.DisplayName, "Purlex Item");
    EXPECT_FALSE(third.Selected);
    EXPECT_EQ(third.Status, wlsDisabled);
    EXPECT_EQ(third.UserItem->Folder, "");  // no folder (never the program's); its washer skips it
    EXPECT_FALSE(third.UserItem->IncludeSubfolders);
    EXPECT_EQ(third.UserItem->FileList, "");
    EXPECT_TRUE(third.UserItem->PromptOnDelete);
}

TEST_F(SettingsFile, PluginObjectsBetweenBuiltInAndUserObjects) {
    // Records 2 to 4 produce no entries (the size check below shows it). Record 5 has a name only
    // for language 33.
    WritePluginFile(folder(),
                    {
                        {1, "wlitPlugin_Demo|x",
                         "DisplayName_44=Demo\r\nS0=F||[ftAppData]Demo\\||\r\nS2=F||[ftAppData]Demo\\|*.log|D|"},
                        {2, "|disabled", "DisplayName_44=Skipped one"},
                        {3, "wlitPlugin_Demo2|disabled", "DisplayName_44=Skipped two"},
                        {4, "NoMarker", "DisplayName_44=Skipped three"},
                        {5, "wlitPlugin_French", "DisplayName_33=Seulement\r\nS0=R||HKCU Software\\French||"},
                    });
    // A plug-in's tick is read from the user's options under its plug-in key, the key text before
    // "|".
    Put(ini(), "Alice.Options", "wlitPlugin_Demo", "1");
    Put(ini(), "Objects", "Count", "1");
    Put(ini(), "Object_1", "DisplayName", "Mine");
    const TSettingsState state = Loaded();

    // 82 built-ins, the two plug-ins kept, then the one user object: plug-ins come before user
    // objects.
    ASSERT_EQ(state.WashItems.size(), 82u + 2u + 1u);
    const TWashListItem& demo = state.WashItems[82];
    EXPECT_EQ(demo.Kind, wlkPlugin);
    EXPECT_EQ(demo.PluginItem->PluginKey, "wlitPlugin_Demo");
    EXPECT_EQ(demo.DisplayName, "Demo");
    EXPECT_TRUE(demo.Selected);
    // With S1 absent, S2 is not taken either, and only S0 is in the list.
    EXPECT_EQ(demo.PluginItem->SchemaLines, std::vector<std::string>{"F||[ftAppData]Demo\\||"});  // S2 without S1
    const TWashListItem& french = state.WashItems[83];
    EXPECT_EQ(french.PluginItem->PluginKey, "wlitPlugin_French");
    // The name is picked by the loaded language, 44 here, and this record has none for it.
    EXPECT_EQ(french.DisplayName, "");  // nothing for language 44
    EXPECT_FALSE(french.Selected);
    EXPECT_EQ(french.Status, wlsDisabled);
    EXPECT_EQ(state.WashItems[84].DisplayName, "Mine");
}

TEST_F(SettingsFile, DamagedPluginFileGivesTheRecordsBeforeTheDamage) {
    WritePluginFile(folder(), {{1, "wlitPlugin_A", "DisplayName_44=A"}, {2, "wlitPlugin_B", "DisplayName_44=B"}});
    std::string bytes = TestSupport::ReadBytes(PluginDataFile(folder()));
    // Cutting the last three bytes damages record B. Record A, before the damage, still loads.
    bytes.resize(bytes.size() - 3);
    TestSupport::WriteBytes(PluginDataFile(folder()), bytes);
    EXPECT_EQ(Names(Loaded().WashItems, wlkPlugin), std::vector<std::string>{"A"});

    // A file of a single byte gives no plug-in entries, and the load still succeeds with just the
    // built-ins.
    TestSupport::WriteBytes(PluginDataFile(folder()), "\x02");
    EXPECT_EQ(Loaded().WashItems.size(), 82u);
}

TEST_F(SettingsFile, TextsComeFromTheLookupInTheLanguageRead) {
    Put(ini(), "Alice.Options", "LngID", "39");
    TSettingsState state = Fresh();
    int lngIdSeen = 0;
    TSettingsHooks hooks;
    // Records the language at the time of the call. This shows LngID has been read from the file
    // before the window is translated.
    hooks.TranslateWindow = [&] { lngIdSeen = state.Options.LngID; };
    std::set<int> asked;
    LoadSettings(
        folder(), state,
        [&](int number, const std::string& def) {
            asked.insert(number);
            // Status texts are numbered 10000 plus the status (wlsWashing is 3, so 10003). Item
            // names are numbered 10100 plus the item type (10181 for wlitMS_Word). Every other
            // number gets its default, the enum name.
            return number == 10003 || number == 10100 + wlitMS_Word ? "T" + std::to_string(number) : def;
        },
        hooks);
    EXPECT_EQ(lngIdSeen, 39);
    EXPECT_EQ(state.StatusTexts[wlsWashing], "T10003");
    EXPECT_EQ(state.StatusTexts[wlsNone], "wlsNone");
    EXPECT_EQ(state.WashItems[wlitMS_Word].DisplayName, "T10181");
    EXPECT_EQ(state.WashItems[wlitMS_Excel].DisplayName, "wlitMS_Excel");
    // All five status texts and the first item name were asked for, not only the two that were
    // given.
    for (int n : {10000, 10004, 10100, 10181})
        EXPECT_TRUE(asked.count(n)) << n;
}

TEST_F(SettingsFile, HooksRunAtTheirPlaces) {
    std::vector<std::string> calls;
    TSettingsState state = Fresh();
    TSettingsHooks hooks;
    // Each call gives a lambda that appends its name. The name is a string literal, so copying the
    // pointer is enough.
    const auto record = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    hooks.ClearWashingList = [&] {
        calls.push_back("ClearWashingList");
        EXPECT_FALSE(state.WashItems.empty());  // still there to be taken off the screen
    };
    hooks.TranslateWindow = record("TranslateWindow");
    hooks.WashListBuilt = [&] {
        calls.push_back("WashListBuilt");
        // The single entry placed at 420 has been replaced by the rebuilt list of 82.
        EXPECT_EQ(state.WashItems.size(), 82u);
    };
    hooks.PrimeScheduler = record("PrimeScheduler");
    hooks.ClearStartupPrograms = record("ClearStartupPrograms");
    hooks.WriteBrowserPreferences = record("WriteBrowserPreferences");
    hooks.CheckAvailability = record("CheckAvailability");
    hooks.SetCaptions = [&](const std::string& caption, const std::string& label) {
        calls.push_back("SetCaptions");
        // The label is the caption plus " - " and the current user name.
        EXPECT_EQ(caption, "Purlex 2.4 release 3");
        EXPECT_EQ(label, "Purlex 2.4 release 3 - Alice");
    };
    hooks.StartSession = record("StartSession");
    hooks.StopHooks = record("StopHooks");
    hooks.EndSession = [&](const std::string& label) {
        calls.push_back("EndSession");
        EXPECT_EQ(label, "Purlex 2.4 release 3");
        EXPECT_TRUE(TestSupport::Exists(ini()));  // after everything is written
    };
    // A non-empty list, so ClearWashingList has something on screen to take away.
    state.WashItems.resize(1);
    LoadSettings(folder(), state, DefaultText, hooks);
    SaveSettings(folder(), state, hooks);
    // The hooks of LoadSettings and SaveSettings together, each called once and in this one order.
    EXPECT_EQ(calls, (std::vector<std::string>{"ClearWashingList", "TranslateWindow", "WashListBuilt", "PrimeScheduler",
                                               "ClearStartupPrograms", "WriteBrowserPreferences", "CheckAvailability",
                                               "SetCaptions", "StartSession", "StopHooks", "EndSession"}));
}

TEST_F(SettingsFile, GarbageFileGivesDefaultsAndNoHang) {
    // A BOM, text before any section, non-integer values, an empty key name, huge counts, a
    // section name without a number, and a keep list whose count far exceeds its keys.
    const std::string text =
        "\xEF\xBB\xBFgarbage\r\n[Alice.Options]\r\nWashBlurMode=eleven\r\nwlitIE_Cache=no\r\nwlitIE_Cookies=7\r\n"
        "=empty key\r\n[Objects]\r\nCount=2000000000\r\n[Object_1]\r\nDisplayName=Only\r\n[Object_x]\r\n"
        "[Alice.Cookies]\r\nCount=1999999999\r\n1=kept\r\n";
    // The length is given because the literal starts with a NUL that would otherwise end it.
    TestSupport::WriteBytes(ini(), text + std::string("\0\x01\x02\r\n", 5));
    const TSettingsState state = Loaded();
    // "eleven" is no integer, so the default 5 is kept.
    EXPECT_EQ(state.Options.WashBlurMode, 5);
    // "no" falls back to the default tick. "7" counts as ticked, although IE_Cookies is unticked
    // by default.
    EXPECT_TRUE(state.WashItems[wlitIE_Cache].Selected);
    EXPECT_TRUE(state.WashItems[wlitIE_Cookies].Selected);
    // The list ends after Object_1. The count of two billion neither hangs the load nor adds
    // default entries.
    EXPECT_EQ(Names(state.WashItems, wlkUser), std::vector<std::string>{"Only"});
    // Only the one existing key is read, despite the huge count.
    EXPECT_EQ(state.KeepLists.AcceptedCookies, std::vector<std::string>{"kept"});
}

TEST_F(SettingsFile, ShortcutsOnDiskTickTheirCheckBoxes) {
    // The common desktop and start-up folders of the sandbox's machine, put back as they were.
    const std::string desktopLink = GetShellFolder(ftCommonDesktop) + "Purlex.LNK";
    const std::string startupLink = GetShellFolder(ftCommonStartup) + "Purlex.lnk";
    // GetShellFolder marks a missing folder with the kNoSuchFolder prefix.
    if (desktopLink.rfind(kNoSuchFolder, 0) == 0 || startupLink.rfind(kNoSuchFolder, 0) == 0)
        GTEST_SKIP() << "no common desktop or start-up folder";
    // Skipped so the test never creates and then deletes the machine's own shortcuts.
    if (TestSupport::Exists(desktopLink) || TestSupport::Exists(startupLink))
        GTEST_SKIP() << "the machine has the program's shortcuts already";

    TSettingsState state = Loaded();
    EXPECT_FALSE(state.Options.ShowProgramShortcutOnDesktop);
    EXPECT_FALSE(state.Options.AutorunProgramAtWindowsStartup);

    // Any file of that name counts; its contents are not checked.
    TestSupport::WriteBytes(desktopLink, "link");
    state = Loaded();
    EXPECT_TRUE(state.Options.ShowProgramShortcutOnDesktop);
    EXPECT_FALSE(state.Options.AutorunProgramAtWindowsStartup);
    DeleteFileA(desktopLink.c_str());

    TestSupport::MakeFolders(startupLink);  // a folder of that name is no shortcut
    state = Loaded();
    EXPECT_FALSE(state.Options.AutorunProgramAtWindowsStartup);
    RemoveDirectoryA(startupLink.c_str());
}

TEST(CurrentUser, NameOfTheProcessUser) {
    char name[257];
    DWORD size = sizeof name;
    // 257 bytes is the longest user name plus its terminator. A failed call or an empty name gives
    // "Default User".
    const std::string expected = GetUserNameA(name, &size) && name[0] ? name : "Default User";
    EXPECT_EQ(ReadCurrentUserName(), expected);
    EXPECT_FALSE(ReadCurrentUserName().empty());
}

// The plug-in file the build writes beside the programs, against its definitions.
TEST(ShippedPluginFile, LoadsWithEveryDefinition) {
    const std::vector<std::string> definitions = {
#include "ShippedPluginKeys.inc"
    };
    // The shipped file is found relative to the test program's own folder.
    const std::string path = TestSupport::ExeFolder() + "..\\..\\bin\\purlex_2431.dat";
    TiDbRecFile file;
    ASSERT_TRUE(file.Open(path)) << path;
    ASSERT_EQ(file.Records().size(), definitions.size());
    std::set<std::string> keys;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const TPluginRecord& record = file.Records()[i];
        SCOPED_TRACE(record.KeyText);
        // Records are numbered from 1 in file order, and their keys follow the definitions' order.
        EXPECT_EQ(record.Number, static_cast<int>(i + 1));
        EXPECT_EQ(record.KeyText, definitions[i]);
        ASSERT_TRUE(IsPluginObjectKey(record.KeyText));
        // insert().second is false for a duplicate, so each plug-in key must be unique.
        EXPECT_TRUE(keys.insert(PluginKeyOf(record.KeyText)).second);
        for (int lngId : {31, 33, 39, 44, 49})
            EXPECT_NE(PluginDisplayName(record.ValueText, lngId), "") << lngId;
        const auto lines = PluginSchemaLines(record.ValueText);
        // S0 and at least one more line.
        ASSERT_GE(lines.size(), 2u);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const TSchema schema = ParseSchemaLine(lines[n]);
            EXPECT_NE(schema.SchemaKind, skNone) << lines[n];
            if (schema.SchemaKind == skFiles) {
                // File paths must have their bracketed macros resolved and end in a backslash.
                EXPECT_EQ(schema.FilePath.find('['), std::string::npos) << "macro left: " << lines[n];
                EXPECT_EQ(schema.FilePath.back(), '\\') << lines[n];
            }
            // S0 is exempt; every later line needs an action and a mask.
            if (n > 0) {
                EXPECT_NE(schema.SchemaAction, saNone) << lines[n];
                EXPECT_NE(schema.ItemMask, "") << lines[n];
            }
        }
    }

    // Beside a program, it gives one unticked wash object per definition.
    TestSupport::ScratchDir dir("shipped");
    TestSupport::WriteBytes(PluginDataFile(dir.path()), TestSupport::ReadBytes(path));
    TSettingsState state;
    state.CurrentUserName = "Alice";
    LoadSettings(dir.path(), state);
    // One entry per definition, after the 82 built-ins.
    ASSERT_EQ(state.WashItems.size(), 82u + definitions.size());
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        EXPECT_EQ(state.WashItems[82 + i].Kind, wlkPlugin);
        EXPECT_NE(state.WashItems[82 + i].DisplayName, "");
        // The scratch folder has no ini file, so no plug-in is ticked.
        EXPECT_FALSE(state.WashItems[82 + i].Selected);
    }
}

}  // namespace
