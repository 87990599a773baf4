// Which objects exist, on the sandbox's real user folders and registry: every
// folder, key and value a test needs is planted and taken away again, and a
// real key that is in the way is kept aside meanwhile.
#include "Availability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AllWashers.h"
#include "MachineState.h"
#include "ActiveXUnits.h"
#include "ObjectPresence.h"
#include "OutlookExpress.h"
#include "ProfileFolders.h"
#include "OfficeWashers.h"
#include "RecordingWashHost.h"
#include "Scratch.h"
#include "ShellFolders.h"

namespace {

using namespace Purlex;
using WashTest::HiddenKey;
using WashTest::PlantedFolder;
using WashTest::PlantedKey;

// Selection goes through SetSelected, not a direct field write, so whatever that call keeps in
// step with the tick is set as well.
TWashListItem BuiltIn(TWashListItemType type, bool selected) {
    TWashListItem item;
    item.ItemType = type;
    SetSelected(item, selected);
    return item;
}

// The first schema line is S0, and only S0 decides presence (see PluginPresenceLines).
TWashListItem Plugin(std::vector<std::string> schemaLines, bool selected) {
    TWashListItem item;
    item.Kind = wlkPlugin;
    item.PluginItem = TWashListPluginItem{"wlitPlugin_Test", std::move(schemaLines)};
    SetSelected(item, selected);
    return item;
}

// User items count as present whatever their folder, so a missing folder here changes nothing.
TWashListItem User(bool selected) {
    TWashListItem item;
    item.Kind = wlkUser;
    item.UserItem = TWashListUserItem{"C:\\nowhere", false, "*.*", true};
    SetSelected(item, selected);
    return item;
}

// Items are pushed in type order, so items[t] is the item of type t. The tests index the list by
// type and rely on this.
TWashItems AllBuiltIn(bool selected) {
    TWashItems items;
    for (std::size_t t = 0; t < kWashListItemTypeCount; ++t)
        items.push_back(BuiltIn(static_cast<TWashListItemType>(t), selected));
    return items;
}

// Inclusive range of consecutive enum values. It relies on the enum keeping one program's types
// together, as the Firefox test's count of 8 checks.
std::vector<TWashListItemType> Range(TWashListItemType first, TWashListItemType last) {
    std::vector<TWashListItemType> types;
    for (int t = first; t <= last; ++t)
        types.push_back(static_cast<TWashListItemType>(t));
    return types;
}

// Every object's presence check, as the window and the command line register them.
const WasherTable& Objects() {
    // The keep lists are static like the table, so they live exactly as long as the table built
    // from them.
    static const TKeepLists keepLists;
    // The table is built once for the whole test program. Presence is still asked anew on each
    // call, so planting and removing things changes the answers at once.
    static const WasherTable table = [] {
        WasherTable objects;
        RegisterAllWashers(objects, keepLists);
        return objects;
    }();
    return table;
}

bool BuiltInObjectAvailable(TWashListItemType type) {
    return Objects().Present(type);
}

// The types of the list that are available, for messages that name them.
std::string Availabilities(const std::vector<TWashListItemType>& types) {
    // For example, "Opera_Bookmarks=yes Opera_Cache=no ", with a trailing space. It appears only
    // in failure messages.
    std::string text;
    for (auto t : types)
        text += std::string(ItemTypeNames[t]) + (BuiltInObjectAvailable(t) ? "=yes " : "=no ");
    return text;
}

// An empty list counts as all available.
bool AllAvailable(const std::vector<TWashListItemType>& types) {
    return std::all_of(types.begin(), types.end(), BuiltInObjectAvailable);
}
// An empty list also counts as none available, so an empty case would pass both checks.
bool NoneAvailable(const std::vector<TWashListItemType>& types) {
    return std::none_of(types.begin(), types.end(), BuiltInObjectAvailable);
}

// Each test gets the machine lock, the two application data folders, a fresh objects tab, a
// recording host and the user-objects flag.
class Availability : public ::testing::Test {
protected:
    // Planted folders are built below these two folders, so a missing folder would make every
    // later check meaningless. The ASSERTs stop the test at once.
    void SetUp() override {
        appData_ = GetShellFolder(ftAppData);
        localAppData_ = GetShellFolder(ftLocalAppData);
        ASSERT_NE(appData_, kNoSuchFolder);
        ASSERT_NE(localAppData_, kNoSuchFolder);
    }

    // Counts how often the check calls the refresh and repaint callbacks of its context.
    struct Counters {
        int refreshes = 0, repaints = 0;
    };
    // Runs the check over `items` with fresh lines.
    Counters Check(TWashItems& items, const WashState& state = {}) {
        Counters counters;
        TObjectsTabContext context{items,
                                   tab_,
                                   state,
                                   host_,
                                   userObjectsChanged_,
                                   {[&] { ++counters.refreshes; }, [&] { ++counters.repaints; }, {}}};
        CheckObjectsBtnClick(context, Objects());
        return counters;
    }

    // Declared first, so the lock is taken before the other members are built and released after
    // they are destroyed.
    WashTest::MachineLock lock_;
    std::string appData_, localAppData_;
    TObjectsTab tab_;
    RecordingWashHost host_;
    bool userObjectsChanged_ = false;
};

// Either folder alone makes all eight Firefox types available. Each PlantedFolder removes what it
// planted at the end of its scope, so the types go missing again between the blocks. The closing
// checks make sure no Mozilla folder is left behind.
TEST_F(Availability, FirefoxNeedsItsProfileFolderInOneOfTwoPlaces) {
    const auto firefox = Range(wlitFirefox_Visited_Typed_Urls, wlitFirefox_Bookmarks);
    ASSERT_EQ(firefox.size(), 8u);
    ASSERT_FALSE(TestSupport::Exists(appData_ + "Mozilla")) << "the sandbox holds a Mozilla folder already";
    ASSERT_FALSE(TestSupport::Exists(localAppData_ + "Mozilla"));

    EXPECT_TRUE(NoneAvailable(firefox)) << Availabilities(firefox);
    {
        PlantedFolder roaming(appData_, kFirefoxProfilesFolder);
        EXPECT_TRUE(AllAvailable(firefox)) << Availabilities(firefox);
    }
    EXPECT_TRUE(NoneAvailable(firefox)) << Availabilities(firefox);
    {
        PlantedFolder local(localAppData_, kFirefoxProfilesFolder);
        EXPECT_TRUE(AllAvailable(firefox)) << Availabilities(firefox);
    }
    {
        // The browser's folder without profiles is not enough; a file of that name is no folder.
        PlantedFolder browser(appData_, "Mozilla\\Firefox\\");
        TestSupport::WriteBytes(browser.path() + "Profiles", "not a folder");
        EXPECT_TRUE(NoneAvailable(firefox)) << Availabilities(firefox);
    }
    EXPECT_FALSE(TestSupport::Exists(appData_ + "Mozilla"));
    EXPECT_FALSE(TestSupport::Exists(localAppData_ + "Mozilla"));
}

TEST_F(Availability, MissingFirefoxGreysAndUnticksEveryFirefoxLine) {
    ASSERT_FALSE(TestSupport::Exists(appData_ + "Mozilla"));
    ASSERT_FALSE(TestSupport::Exists(localAppData_ + "Mozilla"));
    TWashItems items = AllBuiltIn(true);  // as if every key of the settings said "1"
    // The preset wlsComplete must be replaced, which shows that the check rewrites the status of a
    // missing object.
    items[wlitFirefox_Cache].Status = wlsComplete;
    const Counters counters = Check(items);

    // A missing object is unticked, gets status wlsDisabled and has its line greyed, even though
    // every item started ticked.
    for (auto t : Range(wlitFirefox_Visited_Typed_Urls, wlitFirefox_Bookmarks)) {
        EXPECT_FALSE(items[t].Selected) << ItemTypeNames[t];
        EXPECT_EQ(items[t].Status, wlsDisabled) << ItemTypeNames[t];
        EXPECT_FALSE(tab_.LineEnabled(t)) << ItemTypeNames[t];
    }
    // Always there, so still ticked; the status follows the tick.
    for (auto t : {wlitIE_Download_Directory, wlitWin_Clipboard, wlitWin_RecycleBins}) {
        EXPECT_TRUE(items[t].Selected) << ItemTypeNames[t];
        EXPECT_EQ(items[t].Status, wlsNone) << ItemTypeNames[t];
        EXPECT_TRUE(tab_.LineEnabled(t)) << ItemTypeNames[t];
    }
    // One check gives exactly one refresh and one repaint, and asks the user nothing.
    EXPECT_EQ(counters.refreshes, 1);
    EXPECT_EQ(counters.repaints, 1);
    EXPECT_TRUE(host_.Prompts.empty());

    // With the profile folder, the same lines stay ticked and enabled.
    PlantedFolder profiles(localAppData_, kFirefoxProfilesFolder);
    TWashItems again = AllBuiltIn(true);
    // Reset because greyed lines would otherwise stay greyed from the first check.
    tab_ = {};
    Check(again);
    for (auto t : Range(wlitFirefox_Visited_Typed_Urls, wlitFirefox_Bookmarks)) {
        EXPECT_TRUE(again[t].Selected) << ItemTypeNames[t];
        EXPECT_TRUE(tab_.LineEnabled(t)) << ItemTypeNames[t];
    }
}

// Objects found by a folder below the application data folder.
TEST_F(Availability, BrowserFoldersInApplicationData) {
    // Each folder is planted below the roaming application data folder. Netscape has two
    // alternative folders, and each one alone must be enough.
    const struct {
        const char* folder;
        std::vector<TWashListItemType> types;
    } cases[] = {
        {"Advanced Browser\\", {wlitAdvanced_Browser_History}},
        {"Avant Browser\\", {wlitAvant_Browser_History}},
        {"Enigma Browser\\", {wlitEnigma_Browser_History}},
        {"Stilesoft\\NetCaptor\\", {wlitNetCaptor_History}},
        {"SlimBrowser\\", {wlitSlim_Browser_History}},
        {"Opera\\", Range(wlitOpera_Visited_Typed_Urls, wlitOpera_Bookmarks)},
        {"Mozilla\\Profiles\\", Range(wlitNetscape_Visited_Typed_Urls, wlitNetscape_Bookmarks)},
        {"Netscape\\NSAE\\Profiles\\", Range(wlitNetscape_Visited_Typed_Urls, wlitNetscape_Bookmarks)},
        {"Microsoft\\Outlook Express\\Mail\\", {wlitOE_Mail_Boxes, wlitOE_Cleanup_Log}},
    };
    // Outlook Express is also found through these keys (see RegistryKeysAndValues and
    // OutlookExpressStoreOfTheDefaultIdentity). Hiding them leaves the mail folder as the only
    // deciding thing.
    HiddenKey identities(HKEY_CURRENT_USER, "Identities");
    HiddenKey outlookExpress(HKEY_CURRENT_USER, "Software\\Microsoft\\Outlook Express");
    // Each case is checked three times: missing before the folder exists, available while it
    // exists, and missing again once it is removed.
    for (const auto& c : cases) {
        ASSERT_TRUE(NoneAvailable(c.types)) << c.folder << ": " << Availabilities(c.types);
        {
            PlantedFolder folder(appData_, c.folder);
            EXPECT_TRUE(AllAvailable(c.types)) << c.folder << ": " << Availabilities(c.types);
        }
        EXPECT_TRUE(NoneAvailable(c.types)) << c.folder << ": " << Availabilities(c.types);
    }
}

TEST_F(Availability, FilesOfHtmlHelpNetMeetingAndScandisk) {
    const std::string programFiles = GetShellFolder(ftProgramFiles);
    const std::string windows = GetShellFolder(ftWindows32);
    ASSERT_NE(programFiles, kNoSuchFolder);
    // The colon check makes substr(0, 2) the drive, for example "C:", so the Scandisk log sits at
    // that drive's root.
    ASSERT_EQ(windows[1], ':');
    const std::string scandisk = windows.substr(0, 2) + "\\scandisk.log";
    // NetMeeting is also found by this key, so it is hidden and the folder and file alone decide.
    HiddenKey callMru(HKEY_CURRENT_USER, "Software\\Microsoft\\Conferencing\\UI\\CallMRU");

    const struct {
        TWashListItemType type;
        std::string base, folder, file;
    } cases[] = {
        {wlitMS_HTML_Help_History, appData_, "Microsoft\\HTML Help\\", "hh.dat"},
        {wlitMS_Netmeeting_History, programFiles, "NetMeeting\\", "calllog.dat"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(BuiltInObjectAvailable(c.type)) << ItemTypeNames[c.type];
        PlantedFolder folder(c.base, c.folder);
        // The folder without its file is not enough.
        EXPECT_FALSE(BuiltInObjectAvailable(c.type)) << ItemTypeNames[c.type] << " without its file";
        TestSupport::WriteBytes(folder.path() + c.file, "x");
        EXPECT_TRUE(BuiltInObjectAvailable(c.type)) << ItemTypeNames[c.type];
    }

    ASSERT_FALSE(TestSupport::Exists(scandisk));
    EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Scandisk_Log));
    TestSupport::WriteBytes(scandisk, "log");
    EXPECT_TRUE(BuiltInObjectAvailable(wlitMS_Scandisk_Log));
    // The log was written outside any planted helper, so the test removes it itself.
    DeleteFileA(scandisk.c_str());
    EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Scandisk_Log));
}

// Objects found by a registry key, or by a value in a key: missing while the
// key (or value) is not there, available once it is.
TEST_F(Availability, RegistryKeysAndValues) {
    // Ends with a backslash, so appending a name gives a subkey path.
    const char* explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
    const struct {
        HKEY root;
        std::string key;
        const char* value;  // null: the key alone decides
        std::vector<TWashListItemType> types;
    } cases[] = {
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs", nullptr, {wlitIE_Visited_Typed_Urls}},
        {HKEY_CURRENT_USER,
         explorer + std::string("MenuOrder\\Favorites"),
         nullptr,
         {wlitIE_Favorites_Order_History, wlitIE_Favorites}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Outlook Express",
         "Store Root",
         {wlitOE_Mail_Boxes, wlitOE_Cleanup_Log}},
        {HKEY_CURRENT_USER, "Software\\Maxthon", "Folder", {wlitMaxthon_History}},
        {HKEY_CURRENT_USER,
         explorer + std::string("ComDlg32\\OpenSaveMRU"),
         nullptr,
         {wlitWin_Common_Dialog_Open_Save_History}},
        {HKEY_CURRENT_USER,
         explorer + std::string("ComDlg32\\LastVisitedMRU"),
         nullptr,
         {wlitWin_Common_Dialog_Visited_History}},
        {HKEY_CURRENT_USER, explorer + std::string("RecentDocs"), nullptr, {wlitWin_Document_History}},
        {HKEY_CURRENT_USER, explorer + std::string("FindComputerMRU"), nullptr, {wlitWin_Find_Computers_History}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Search Assistant\\ACMru\\5647",
         nullptr,
         {wlitWin_Find_Computers_History}},
        {HKEY_CURRENT_USER, explorer + std::string("Doc Find Spec MRU"), nullptr, {wlitWin_Find_Files_History}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Search Assistant\\ACMru\\5604",
         nullptr,
         {wlitWin_Find_Files_History}},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\MediaPlayer\\Player", nullptr, {wlitWin_Media_Player}},
        {HKEY_CURRENT_USER, "Network\\Recent", nullptr, {wlitWin_Network_Drive_History}},
        {HKEY_CURRENT_USER, explorer + std::string("Map Network Drive MRU"), nullptr, {wlitWin_Network_Drive_History}},
        {HKEY_CURRENT_USER, explorer + std::string("PrnPortsMRU"), nullptr, {wlitWin_Printer_Ports_History}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit",
         nullptr,
         {wlitWin_Regedit_LastKey}},
        {HKEY_CURRENT_USER, explorer + std::string("StreamMRU"), nullptr, {wlitWin_Registry_Streams}},
        {HKEY_CURRENT_USER, explorer + std::string("RunMRU"), nullptr, {wlitWin_Run_History}},
        {HKEY_CURRENT_USER,
         explorer + std::string("MenuOrder\\Start Menu\\Menu"),
         nullptr,
         {wlitWin_Start_Menu_Order_History}},
        {HKEY_USERS, ".Default\\Software\\Microsoft\\Telnet", nullptr, {wlitWin_Telnet_History}},
        {HKEY_CURRENT_USER,
         explorer + std::string("UserAssist\\{75048700-EF1F-11D0-9888-006097DEACF9}\\Count"),
         nullptr,
         {wlitWin_UserAssist_History}},
        {HKEY_LOCAL_MACHINE,
         explorer + std::string("VolumeCaches\\Active Setup Temp Folders"),
         "Folder",
         {wlitMS_Download_Folder}},
        {HKEY_CURRENT_USER, "Software\\Kodak\\Imaging", nullptr, {wlitMS_Imaging_History}},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Conferencing\\UI\\CallMRU", nullptr, {wlitMS_Netmeeting_History}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List",
         nullptr,
         {wlitMS_Paint_History}},
        {HKEY_CURRENT_USER,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\WordPad\\Recent File List",
         nullptr,
         {wlitMS_WordPad_History}},
    };
    // Keys of the alternatives, kept aside so that each case alone decides.
    HiddenKey identities(HKEY_CURRENT_USER, "Identities");
    // These keys are kept aside because Identities is another way to find Outlook Express, Search
    // Assistant holds the ACMru alternatives of the find histories, and UserAssist holds the
    // UserAssist count key.
    HiddenKey acMru(HKEY_CURRENT_USER, "Software\\Microsoft\\Search Assistant");
    HiddenKey userAssist(HKEY_CURRENT_USER, explorer + std::string("UserAssist"));
    // The case's own key is hidden first and planted inside that. The planted key is removed at
    // the end of the inner block, and any real key is put back at the end of the iteration. For a
    // case with a value, the key alone must not be enough until the value is set.
    for (const auto& c : cases) {
        HiddenKey hidden(c.root, c.key);
        ASSERT_TRUE(NoneAvailable(c.types)) << c.key << ": " << Availabilities(c.types);
        {
            PlantedKey key(c.root, c.key);
            if (c.value) {
                EXPECT_TRUE(NoneAvailable(c.types)) << c.key << " without " << c.value;
                key.SetString(c.value, "C:\\");
            }
            EXPECT_TRUE(AllAvailable(c.types)) << c.key << ": " << Availabilities(c.types);
        }
        EXPECT_TRUE(NoneAvailable(c.types)) << c.key << " afterwards";
    }
}

// Nothing is planted here; these types depend on the running system alone.
TEST_F(Availability, KeysAndFilesOfTheSystemItself) {
    // Every system has them (protected storage's library in the system folder too).
    for (auto t : {wlitIE_AutoComplete_Data, wlitWin_Last_Logged_On_User, wlitWin_Swap_File, wlitWin_Tmp_Files})
        EXPECT_TRUE(BuiltInObjectAvailable(t)) << ItemTypeNames[t];
}

// The key's values name cache folders. An empty value and a value naming a missing folder do not
// make the type available. A folder written without its trailing backslash does.
TEST_F(Availability, ActiveXCacheFoldersNamedByTheirValues) {
    TestSupport::ScratchDir dir("activex cache");
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";
    HiddenKey hidden(HKEY_LOCAL_MACHINE, key);
    EXPECT_FALSE(ActiveXCacheFolderExists());
    EXPECT_TRUE(ActiveXCacheFolders().empty());

    PlantedKey cache(HKEY_LOCAL_MACHINE, key);
    cache.SetString("0", "");  // would be the root of the current drive
    cache.SetString("1", dir / "missing");
    EXPECT_FALSE(ActiveXCacheFolderExists());
    EXPECT_FALSE(BuiltInObjectAvailable(wlitIE_Downloaded_Program_Files));

    // For example, "...\activex cache\" becomes "...\activex cache".
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);  // without its backslash
    cache.SetString("2", folder);
    EXPECT_TRUE(ActiveXCacheFolderExists());
    EXPECT_TRUE(BuiltInObjectAvailable(wlitIE_Downloaded_Program_Files));
    // The list holds every non-empty value as a folder ending in a backslash, the missing one
    // included, and leaves out the empty value. Both lists are sorted because their order is not
    // part of the check.
    auto folders = ActiveXCacheFolders();
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> expected = {dir / "missing\\", dir.path()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folders, expected);

    TWashItems items = AllBuiltIn(true);
    // With the folder present, the check shows the ActiveX page and keeps the line ticked.
    Check(items);
    EXPECT_TRUE(tab_.ActiveXPageShown);
    EXPECT_TRUE(items[wlitIE_Downloaded_Program_Files].Selected);
}

// Without the key there is no cache folder: the page stays hidden and the line is greyed and
// unticked.
TEST_F(Availability, ActiveXTabHiddenWithoutCacheFolder) {
    HiddenKey hidden(HKEY_LOCAL_MACHINE,
                     "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache");
    TWashItems items = AllBuiltIn(true);
    Check(items);
    EXPECT_FALSE(tab_.ActiveXPageShown);
    EXPECT_FALSE(tab_.LineEnabled(wlitIE_Downloaded_Program_Files));
    EXPECT_FALSE(items[wlitIE_Downloaded_Program_Files].Selected);
}

// The store root is read from Identities\<default identity>\Software\Microsoft\Outlook
// Express\<version>\Store Root. A per-identity folder below local application data also counts.
TEST_F(Availability, OutlookExpressStoreOfTheDefaultIdentity) {
    TestSupport::ScratchDir store("oe store");
    const std::string identity = "{0A1B2C3D-TEST}";
    const std::string versions = "Identities\\" + identity + "\\Software\\Microsoft\\Outlook Express\\";
    HiddenKey identities(HKEY_CURRENT_USER, "Identities");
    HiddenKey plainStore(HKEY_CURRENT_USER, "Software\\Microsoft\\Outlook Express");
    ASSERT_FALSE(TestSupport::Exists(appData_ + "Microsoft\\Outlook Express"));

    // With Identities hidden, no identity is found and no store exists.
    EXPECT_EQ(OutlookExpressIdentity(), "");
    EXPECT_FALSE(OutlookExpressStoreExists());
    {
        PlantedKey version(HKEY_CURRENT_USER, versions + "5.0");
        // The 5.0 root names a folder that does not exist, so this version alone does not count.
        version.SetString("Store Root", store / "missing");
        PlantedKey ids(HKEY_CURRENT_USER, "Identities");
        ids.SetString("Default User ID", identity);
        EXPECT_EQ(OutlookExpressIdentity(), identity);
        EXPECT_FALSE(OutlookExpressStoreExists());
        {
            // A second version whose root exists is enough; not every version has to point to an
            // existing folder.
            PlantedKey later(HKEY_CURRENT_USER, versions + "6.0");
            later.SetString("Store Root", store.path());
            EXPECT_TRUE(OutlookExpressStoreExists());
            EXPECT_TRUE(BuiltInObjectAvailable(wlitOE_Mail_Boxes));
            EXPECT_TRUE(BuiltInObjectAvailable(wlitOE_Cleanup_Log));

            TWashItems items = AllBuiltIn(true);
            Check(items);
            EXPECT_TRUE(tab_.MailBoxesPageShown);
        }
        // Once the 6.0 key is removed, only the 5.0 key is left again, and its folder is still
        // missing.
        EXPECT_FALSE(OutlookExpressStoreExists());
        {
            PlantedFolder local(localAppData_, "Identities\\" + identity + "\\Microsoft\\Outlook Express\\");
            EXPECT_TRUE(OutlookExpressStoreExists());
            // Another identity's folder does not count.
            ids.SetString("Default User ID", "{OTHER}");
            EXPECT_FALSE(OutlookExpressStoreExists());
            // Nor does the folder of an empty identity.
            ids.SetString("Default User ID", "");
            EXPECT_FALSE(OutlookExpressStoreExists());
        }
    }
    TWashItems items = AllBuiltIn(true);
    // By now every planted key and folder is gone. The tab is reset so that only this check
    // decides the page and the lines.
    tab_ = {};
    Check(items);
    EXPECT_FALSE(tab_.MailBoxesPageShown);
    for (auto t : {wlitOE_Mail_Boxes, wlitOE_Cleanup_Log}) {
        EXPECT_FALSE(items[t].Selected) << ItemTypeNames[t];
        EXPECT_FALSE(tab_.LineEnabled(t)) << ItemTypeNames[t];
    }
}

TEST_F(Availability, CookiesTabFollowsTheCookiesFolder) {
    TestSupport::ScratchDir cookies("cookies");
    // The Cookies value is set on this key, and the check reads the cookies folder from it.
    PlantedKey shellFolders(HKEY_CURRENT_USER, kShellFoldersKey);

    // The cookies folder is missing: the page is hidden and the cookies line is greyed and
    // unticked.
    shellFolders.SetString("Cookies", cookies / "gone");
    TWashItems items = AllBuiltIn(true);
    Check(items);
    EXPECT_FALSE(tab_.CookiesPageShown);
    EXPECT_FALSE(items[wlitIE_Cookies].Selected);
    EXPECT_FALSE(tab_.LineEnabled(wlitIE_Cookies));

    // The same value now names an existing folder, and the page, tick and line all come back.
    shellFolders.SetString("Cookies", cookies.path());
    items = AllBuiltIn(true);
    tab_ = {};
    Check(items);
    EXPECT_TRUE(tab_.CookiesPageShown);
    EXPECT_TRUE(items[wlitIE_Cookies].Selected);
    EXPECT_TRUE(tab_.LineEnabled(wlitIE_Cookies));
}

TEST_F(Availability, IndexDatFilesNeedOneOfTheThreeFolders) {
    TestSupport::ScratchDir dir("index dat");
    PlantedKey shellFolders(HKEY_CURRENT_USER, kShellFoldersKey);
    // All three folders start missing. Each pass then points one value at an existing folder and
    // sets it back afterwards, so each folder is tested alone.
    for (const char* name : {"Cache", "History", "Cookies"})
        shellFolders.SetString(name, dir / "missing");
    EXPECT_FALSE(BuiltInObjectAvailable(wlitIE_Indexdotdat_Files));
    for (const char* name : {"Cache", "History", "Cookies"}) {
        shellFolders.SetString(name, dir.path());
        EXPECT_TRUE(BuiltInObjectAvailable(wlitIE_Indexdotdat_Files)) << name;
        shellFolders.SetString(name, dir / "missing");
    }
}

// The Office objects look below every version key of Office; Photo Editor
// below its own key.
TEST_F(Availability, OfficeProgramsByVersionKey) {
    const std::string office = "Software\\Microsoft\\Office\\";
    const std::string frontPage = "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent Web List";
    const std::string recentDocs = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
    // The program keys are hidden so that only the keys planted below decide.
    HiddenKey hiddenOffice(HKEY_CURRENT_USER, "Software\\Microsoft\\Office");
    HiddenKey hiddenFrontPage(HKEY_CURRENT_USER, "Software\\Microsoft\\FrontPage");
    HiddenKey hiddenPhotoEditor(HKEY_CURRENT_USER, "Software\\Microsoft\\Photo Editor");
    const auto officeTypes = Range(wlitMS_Office, wlitMS_Word);
    EXPECT_TRUE(NoneAvailable(officeTypes)) << Availabilities(officeTypes);
    EXPECT_TRUE(OfficeVersions().empty());

    // Without an Office version, the objects that do not depend on it are missing too.
    PlantedKey docs(HKEY_CURRENT_USER, recentDocs);
    PlantedKey web(HKEY_CURRENT_USER, frontPage);
    EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Office));
    EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_FrontPage));
    {
        // An Office key with no version subkeys gives no versions.
        PlantedKey emptyOffice(HKEY_CURRENT_USER, "Software\\Microsoft\\Office");
        EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Office)) << "a key without versions";
    }

    // One version subkey is enough for both the Office and FrontPage types, and OfficeVersions
    // lists its name.
    PlantedKey version(HKEY_CURRENT_USER, office + "11.0");
    EXPECT_TRUE(BuiltInObjectAvailable(wlitMS_Office));
    EXPECT_TRUE(BuiltInObjectAvailable(wlitMS_FrontPage));
    EXPECT_EQ(OfficeVersions(), std::vector<std::string>{"11.0"});

    const struct {
        TWashListItemType type;
        const char* below;  // below a version key
    } cases[] = {
        {wlitMS_Access, "Access\\Settings"},
        {wlitMS_Excel, "Excel\\Recent File List"},
        {wlitMS_InfoPath, "InfoPath\\Recent File List"},
        {wlitMS_InfoPath, "InfoPath\\Recent Templates"},
        {wlitMS_PowerPoint, "PowerPoint\\Recent File List"},
        {wlitMS_Publisher, "Publisher\\Recent File List"},
        {wlitMS_Visio, "Visio\\Application"},
        {wlitMS_Word, "Word\\Data"},
    };
    // Each program key is planted below a second version, "12.0", and removed at the end of its
    // iteration. Only the planted program may then be available. The two InfoPath keys are each
    // enough on their own.
    for (const auto& c : cases) {
        ASSERT_FALSE(BuiltInObjectAvailable(c.type)) << c.below;
        // Found below any version, not only the first.
        PlantedKey key(HKEY_CURRENT_USER, office + "12.0\\" + c.below);
        EXPECT_TRUE(BuiltInObjectAvailable(c.type)) << c.below;
        for (const auto& other : cases) {
            if (other.type != c.type) {
                EXPECT_FALSE(BuiltInObjectAvailable(other.type)) << other.below << " with " << c.below;
            }
        }
    }

    EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Photo_Editor));
    {
        // The version key alone is not enough; the program subkey below it is needed too.
        PlantedKey photoVersion(HKEY_CURRENT_USER, "Software\\Microsoft\\Photo Editor\\3.0");
        EXPECT_FALSE(BuiltInObjectAvailable(wlitMS_Photo_Editor));
        PlantedKey program(HKEY_CURRENT_USER, "Software\\Microsoft\\Photo Editor\\3.0\\Microsoft Photo Editor");
        EXPECT_TRUE(BuiltInObjectAvailable(wlitMS_Photo_Editor));
    }
}

// Plug-in objects by their schema line S0, on a scratch folder and key.
TEST_F(Availability, PluginPresenceLines) {
    // Cases use the S0 form "kind||path|mask|D|". F checks a folder: the mask matches names in any
    // letter case, "*" matches any entry, a name matches a file or a folder, and an empty mask
    // checks the folder itself. Only the path up to its last backslash counts, and a path with no
    // backslash never matches. R checks a key: the mask names a value or a subkey, "*" matches any
    // entry, and "*part" matches part of a name with case.
    TestSupport::ScratchDir dir("plugin presence");
    const std::string d = dir.path();
    TestSupport::WriteBytes(d + "Report.LOG", "x");
    TestSupport::WriteBytes(d + "notes.txt", "x");
    TestSupport::MakeFolders(d + "Sub\\");
    TestSupport::ScratchDir empty("plugin empty");
    TestSupport::ScratchDir texts("plugin texts");
    TestSupport::WriteBytes(texts / "a.txt", "x");

    // The process id in the key name gives each test process its own key.
    const std::string key = "Software\\PurlexTest\\avail-" + std::to_string(GetCurrentProcessId());
    PlantedKey scratchKey(HKEY_CURRENT_USER, key);
    scratchKey.SetString("Folder", "x");
    // The key ends up holding one value ("Folder") and one subkey ("RecentFiles"), whose "Nothing"
    // subkey stays empty.
    PlantedKey sub(HKEY_CURRENT_USER, key + "\\RecentFiles");
    PlantedKey emptyKey(HKEY_CURRENT_USER, key + "\\RecentFiles\\Nothing");

    const struct {
        std::string s0;
        bool available;
    } cases[] = {
        {"F||" + d + "|*.log|D|", true},  // "Report.LOG": any letter case
        {"F||" + texts.path() + "|*.log|D|", false},
        {"F||" + empty.path() + "|*.log|D|", false},
        {"F||" + d + "|*|D|", true},  // a lone "*": any entry at all
        {"F||" + empty.path() + "|*|D|", false},
        {"F||" + d + "|notes.txt|D|", true},
        {"F||" + d + "|Sub|D|", true},  // a folder of that name
        {"F||" + d + "|missing.txt|D|", false},
        {"F||" + d + "||D|", true},  // the folder itself
        {"F||" + d + "gone\\||D|", false},
        {"F||" + d + "any name|*.log|D|", true},  // the folder part of the path decides
        {"F||no folder part|*.log|D|", false},
        {"F||[ftAppData]PurlexNoSuchPlugin\\|*.log|D|", false},
        {"R||HKCU " + key + "||D|", true},
        {"R||HKCU " + key + "\\Gone||D|", false},
        {"R||HKCU " + key + "|Folder|D|", true},       // a value
        {"R||HKCU " + key + "|RecentFiles|D|", true},  // a subkey
        {"R||HKCU " + key + "\\|RecentFiles|D|", true},
        {"R||HKCU " + key + "|Missing|D|", false},
        {"R||HKCU " + key + "|*Recent|D|", true},  // part of a name, with case
        {"R||HKCU " + key + "|*recent|D|", false},
        {"R||HKCU " + key + "|*Fold|D|", true},  // part of a value name
        {"R||HKCU " + key + "|*|D|", true},
        {"R||HKCU " + key + "\\RecentFiles\\Nothing|*|D|", false},
        {"R||HKLM " + key + "||D|", false},  // another root
        {"X||" + d + "|*.log|D|", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginObjectAvailable(TWashListPluginItem{"wlitPlugin_Test", {c.s0}}), c.available) << c.s0;

    // Only S0 decides; a plug-in without lines, or an entry without its record, is missing.
    EXPECT_FALSE(PluginObjectAvailable({"wlitPlugin_Test", {"X|||", "F||" + d + "|*.log|D|"}}));
    EXPECT_FALSE(PluginObjectAvailable({"wlitPlugin_Test", {}}));
    TWashListItem orphan;
    orphan.Kind = wlkPlugin;
    // A plug-in item without its plug-in record is missing. A user item is present even unticked.
    EXPECT_FALSE(ObjectAvailable(orphan, Objects()));
    EXPECT_TRUE(ObjectAvailable(User(false), Objects()));
}

// The answer is read anew on each call. After the file is planted, "trace.LOG.old" is expected to
// match the mask "*.log" of the macro path.
TEST_F(Availability, PluginLineWithPathMacro) {
    PlantedFolder folder(appData_, "PurlexPluginTest\\");
    const TWashListPluginItem plugin{"wlitPlugin_Test", {"F||[ftAppData]PurlexPluginTest\\|*.log|D|"}};
    EXPECT_FALSE(PluginObjectAvailable(plugin));
    TestSupport::WriteBytes(folder.path() + "trace.LOG.old", "x");
    EXPECT_TRUE(PluginObjectAvailable(plugin));
}

// A missing object is unticked, gets status wlsDisabled and is greyed. A present ticked object
// gets status wlsNone and stays enabled. A present unticked object gets status wlsDisabled but
// keeps its line enabled, unless it was greyed before. User lines follow the same rules, and the
// check never marks the user objects as changed.
TEST_F(Availability, CheckCouplesSelectionStatusAndLines) {
    TestSupport::ScratchDir dir("check");
    TestSupport::WriteBytes(dir / "a.log", "x");
    TWashItems items = {
        BuiltIn(wlitIE_Download_Directory, true),          // always there
        BuiltIn(wlitIE_Save_Directory, false),             // always there, not ticked
        BuiltIn(wlitFirefox_Cache, true),                  // missing
        Plugin({"F||" + dir.path() + "|*.log|D|"}, true),  // there
        Plugin({"F||" + dir.path() + "|*.dat|D|"}, true),  // missing
        User(true),
        User(false),
    };
    items[0].Status = wlsComplete;  // as a wash left it
    items[1].Status = wlsComplete;
    ASSERT_FALSE(BuiltInObjectAvailable(wlitFirefox_Cache));
    tab_.DisableLine(1);  // greyed before: stays greyed although its object is there

    const Counters counters = Check(items);
    const struct {
        bool selected;
        TWashListStatus status;
        bool enabled;
    } expected[] = {
        {true, wlsNone, true},       {false, wlsDisabled, false}, {false, wlsDisabled, false}, {true, wlsNone, true},
        {false, wlsDisabled, false}, {true, wlsNone, true},       {false, wlsDisabled, true},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Selected, expected[i].selected) << "line " << i;
        EXPECT_EQ(items[i].Status, expected[i].status) << "line " << i;
        EXPECT_EQ(tab_.LineEnabled(i), expected[i].enabled) << "line " << i;
    }
    EXPECT_EQ(counters.refreshes, 1);
    EXPECT_EQ(counters.repaints, 1);
    EXPECT_FALSE(userObjectsChanged_);
}

// While a wash runs, the check changes nothing: ticks, statuses, lines and pages stay as they
// were, and neither callback is called.
TEST_F(Availability, NothingChecksWhileWashing) {
    TWashItems items = AllBuiltIn(true);
    for (auto& item : items)
        item.Status = wlsScheduled;
    WashState washing;
    washing.Washing = true;
    // The pages are cleared first, so a page shown by the check would make the later check fail.
    tab_.CookiesPageShown = tab_.ActiveXPageShown = tab_.MailBoxesPageShown = false;
    const Counters counters = Check(items, washing);
    for (const auto& item : items) {
        EXPECT_TRUE(item.Selected);
        EXPECT_EQ(item.Status, wlsScheduled);
    }
    EXPECT_TRUE(tab_.LineDisabled.empty());
    EXPECT_FALSE(tab_.CookiesPageShown || tab_.ActiveXPageShown || tab_.MailBoxesPageShown);
    EXPECT_EQ(counters.refreshes + counters.repaints, 0);
}

}  // namespace
