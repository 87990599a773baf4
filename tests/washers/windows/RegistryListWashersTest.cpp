// The registry list washers on the sandbox's real keys (each emptied for the
// test and put back afterwards).
#include "RegistryListWashers.h"

#include "RegistryAccess.h"
#include "ShellFolders.h"
#include "SpecialWashers.h"
#include "WashTexts.h"
#include "WasherFixture.h"
#include "WindowsFolderWashers.h"

// The washers of this program's fixture: the Windows family.
void WashTest::RegisterFixtureWashers(Purlex::WasherTable& table) {
    // This test program's washer table holds these three families.
    Purlex::RegisterWindowsFolderWashers(table);
    Purlex::RegisterRegistryListWashers(table);
    Purlex::RegisterSpecialWashers(table);
}

namespace {

using namespace Purlex;
using WashTest::FreshKey;
using WashTest::Names;

const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
const std::string kRunMru = kExplorer + "RunMRU";
const std::string kShownRunMru = "HKCU\\" + kRunMru + "\\";

// Reads the value as a string. The wash tests compare it with "" once a list has been cleared.
std::string StringOf(HKEY root, const std::string& key, const std::string& name) {
    return ReadRegistryValue(root, key, "ftString", name);
}

class RegistryListWashers : public WashTest::WasherFixture {};

// Holds one MRUList value, the values it must delete and keep, and the expected count and size.
struct MruCase {
    const char* order;
    Names deleted, kept;
    const char* entries;
};

TEST_F(RegistryListWashers, RunHistoryDeletesWhatMruListNamesAndEmptiesIt) {
    // Each value holds 9 bytes ("cmd /k x" and its zero).
    const MruCase cases[] = {
        {"cba", {"a", "b", "c"}, {"d"}, "4/0.03 Kb"},  // three values and the list
        {"", {}, {"a", "b", "c", "d"}, "0/0 Kb"},      // an empty list names nothing
        {"aab", {"a", "b"}, {"c", "d"}, "3/0.02 Kb"},  // a letter twice is one entry
        {"xa", {"a"}, {"b", "c", "d"}, "2/0.01 Kb"},   // x has no value
    };
    // Each listed value is 9 bytes. "cba" gives 27 bytes plus a 4-byte list, 31 bytes, which is
    // 0.03 Kb. "aab" gives 18 + 4, which is 0.02 Kb. "xa" gives 9 + 3, which is 0.01 Kb. The
    // emptied list is itself an entry whenever it named something.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        FreshKey key(HKEY_CURRENT_USER, kRunMru);
        for (const char* name : {"a", "b", "c", "d"})
            key.SetString(name, std::string("cmd /k ") + name);
        key.SetString("MRUList", c.order);
        // Cleared so that row entries from the previous case do not carry over.
        host_.RowEntries.clear();

        ASSERT_TRUE(Wash(wlitWin_Run_History));

        Names left = c.kept;
        // MRUList survives as an emptied value and is expected first in the listing.
        left.insert(left.begin(), "MRUList");
        EXPECT_EQ(key.Values(), left);
        EXPECT_EQ(StringOf(HKEY_CURRENT_USER, kRunMru, "MRUList"), "");
        EXPECT_EQ(Entries(), c.entries);
    }
}

TEST_F(RegistryListWashers, RunHistoryReportsInListOrderAndATestRunChangesNothing) {
    FreshKey key(HKEY_CURRENT_USER, kRunMru);
    key.SetString("a", "notepad");
    key.SetString("b", "regedit");
    key.SetString("c", "calc");
    key.SetString("d", "cmd");
    key.SetString("MRUList", "cba");

    ASSERT_TRUE(TestRunOf(wlitWin_Run_History));

    // Lines follow the list order c, b, a, then the CLR of MRUList. "calc" is 5 bytes, which is
    // 0.00 Kb. The 8-byte "regedit" and "notepad" are 0.01 Kb each. The unlisted d never appears.
    EXPECT_EQ(
        host_.TestLines,
        (Names{"DEL " + kShownRunMru + "c \"calc\" 0.00 Kb", "DEL " + kShownRunMru + "b \"regedit\" 0.01 Kb",
               "DEL " + kShownRunMru + "a \"notepad\" 0.01 Kb", "CLR " + kShownRunMru + "MRUList \"cba\" 0.00 Kb"}));
    EXPECT_EQ(key.Values(), (Names{"MRUList", "a", "b", "c", "d"}));
    EXPECT_EQ(StringOf(HKEY_CURRENT_USER, kRunMru, "MRUList"), "cba");
    const std::string testRunEntries = Entries();
    EXPECT_EQ(state_.TestEntriesTotal, 4);

    state_.TestRun = false;
    ASSERT_TRUE(Wash(wlitWin_Run_History));
    EXPECT_EQ(Entries(), testRunEntries);
    EXPECT_EQ(host_.Labels.back(), "Clearing " + ShortenForLabel(kShownRunMru + "MRUList"));
}

TEST_F(RegistryListWashers, OpenSaveHistoryCleansTheListOfEverySubkey) {
    const std::string top = kExplorer + "ComDlg32\\OpenSaveMRU";
    FreshKey key(HKEY_CURRENT_USER, top);
    // The top key's own values are no list of the object.
    key.SetString("a", "C:\\top.txt");
    key.SetString("MRUList", "a");
    // Each subkey gets b and a, which the list names, plus the unlisted z. That gives three lines
    // per subkey and nine in all.
    for (const char* sub : {"*", "txt", "doc"}) {
        key.SetString("a", std::string("C:\\first.") + sub, sub);
        key.SetString("b", std::string("C:\\second.") + sub, sub);
        key.SetString("z", "not listed", sub);
        key.SetString("MRUList", "ba", sub);
    }

    ASSERT_TRUE(TestRunOf(wlitWin_Common_Dialog_Open_Save_History));
    for (const char* sub : {"*", "txt", "doc"}) {
        const std::string shown = "HKCU\\" + top + "\\" + sub + "\\";
        EXPECT_EQ(LinesWith(shown), (Names{"DEL " + shown + "b \"C:\\second." + sub + "\" 0.01 Kb",
                                           "DEL " + shown + "a \"C:\\first." + sub + "\" 0.01 Kb",
                                           "CLR " + shown + "MRUList \"ba\" 0.00 Kb"}));
    }
    EXPECT_EQ(host_.TestLines.size(), 9u);

    state_.TestRun = false;
    ASSERT_TRUE(Wash(wlitWin_Common_Dialog_Open_Save_History));
    for (const char* sub : {"*", "txt", "doc"}) {
        EXPECT_EQ(key.Values(sub), (Names{"MRUList", "z"})) << sub;
        EXPECT_EQ(StringOf(HKEY_CURRENT_USER, top + "\\" + sub, "MRUList"), "") << sub;
    }
    // The top key's own value and list are left as they were.
    EXPECT_EQ(key.Values(), (Names{"MRUList", "a"}));
    EXPECT_EQ(StringOf(HKEY_CURRENT_USER, top, "MRUList"), "a");
}

TEST_F(RegistryListWashers, ListsShownBySizeGiveNoText) {
    FreshKey key(HKEY_CURRENT_USER, kExplorer + "PrnPortsMRU");
    key.SetBinary("a", std::string(2048, 'p'));
    key.SetString("MRUList", "a");

    ASSERT_TRUE(TestRunOf(wlitWin_Printer_Ports_History));

    const std::string shown = "HKCU\\" + key.path() + "\\";
    // The 2048-byte binary value is shown only as "2 Kb", with no quoted text.
    EXPECT_EQ(host_.TestLines, (Names{"DEL " + shown + "a 2 Kb", "CLR " + shown + "MRUList \"a\" 0.00 Kb"}));
}

TEST_F(RegistryListWashers, MediaPlayerNumberedListsFromZeroAndItsFiles) {
    const std::string player = "Software\\Microsoft\\MediaPlayer\\Player\\";
    FreshKey files(HKEY_CURRENT_USER, player + "RecentFileList");
    FreshKey urls(HKEY_CURRENT_USER, player + "RecentURLList");
    for (const char* name : {"File0", "File1", "File2", "File4"})
        files.SetString(name, "C:\\song.mp3");
    for (const char* name : {"Url0", "Url1"})
        urls.SetString(name, "http://radio/");
    const WashTest::PlantedFolder library(GetShellFolder(ftLocalAppData), "Microsoft\\Media Player\\");
    TestSupport::WriteSized(library.path() + "CurrentDatabase.wmdb", 2048);
    TestSupport::WriteSized(library.path() + "keep.txt", 10);

    ASSERT_TRUE(Wash(wlitWin_Media_Player));

    // There are three file values of 12 bytes and two URL values of 14. The resulting 64 bytes
    // plus the 2048-byte database make 2112 bytes, shown as 2 Kb.
    EXPECT_EQ(files.Values(), Names{"File4"});  // the list ends at the gap
    EXPECT_EQ(urls.Values(), Names{});
    EXPECT_EQ(TestSupport::ListNames(library.path()), Names{"keep.txt"});
    // Five values of 12 and 14 bytes, and the database.
    EXPECT_EQ(Entries(), "6/2 Kb");
}

// The top-level list and the link go, while MRUList, the ".txt" subkey and desktop.ini stay.
TEST_F(RegistryListWashers, DocumentHistoryKeepsDesktopIniOfTheRecentFolder) {
    FreshKey key(HKEY_CURRENT_USER, kExplorer + "RecentDocs");
    key.SetBinary("a", "doc");
    key.SetString("MRUList", "a");
    key.SetBinary("a", "per type", ".txt");  // lists below are not the object's
    const WashTest::PlantedFolder recent(GetShellFolder(ftRecent), "purlex test\\");
    TestSupport::WriteBytes(recent.path() + "letter.lnk", "link");
    TestSupport::WriteBytes(recent.path() + "desktop.ini", "[.ShellClassInfo]");

    ASSERT_TRUE(Wash(wlitWin_Document_History));

    EXPECT_EQ(key.Values(), Names{"MRUList"});
    EXPECT_EQ(key.Values(".txt"), Names{"a"});
    EXPECT_EQ(TestSupport::ListNames(recent.path()), Names{"desktop.ini"});
}

struct WalkCase {
    TWashListItemType type;
    HKEY root;
    std::vector<std::string> keys;  // each gets the values "x" and "Order", "LastKey"
    Names left;                     // what stays in each key
    bool cleared;                   // the named values stay, emptied
};

TEST_F(RegistryListWashers, WalkingMembersCleanTheirKeys) {
    const std::string assist = kExplorer + "UserAssist\\";
    const std::string acmru = "Software\\Microsoft\\Search Assistant\\ACMru\\";
    // Six cases must delete all three values from every key. The last two keep them and only empty
    // the masked one.
    const WalkCase cases[] = {
        {wlitWin_Network_Drive_History,
         HKEY_CURRENT_USER,
         {"Network\\Recent", kExplorer + "Map Network Drive MRU"},
         {},
         false},
        {wlitWin_Registry_Streams, HKEY_CURRENT_USER, {kExplorer + "StreamMRU"}, {}, false},
        {wlitWin_Telnet_History, HKEY_USERS, {".Default\\Software\\Microsoft\\Telnet"}, {}, false},
        {wlitWin_UserAssist_History,
         HKEY_CURRENT_USER,
         {assist + "{5E6AB780-7743-11CF-A12B-00AA004AE837}\\Count",
          assist + "{75048700-EF1F-11D0-9888-006097DEACF9}\\Count"},
         {},
         false},
        {wlitWin_Find_Computers_History, HKEY_CURRENT_USER, {acmru + "5647"}, {}, false},
        {wlitWin_Find_Files_History, HKEY_CURRENT_USER, {acmru + "5603", acmru + "5604"}, {}, false},
        {wlitWin_Regedit_LastKey,
         HKEY_CURRENT_USER,
         {"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit"},
         {"LastKey", "Order", "x"},
         true},
        {wlitWin_Start_Menu_Order_History,
         HKEY_CURRENT_USER,
         {kExplorer + "MenuOrder\\Start Menu\\Menu"},
         {"LastKey", "Order", "x"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ItemTypeNames[c.type]);
        std::vector<std::unique_ptr<FreshKey>> keys;
        for (const auto& path : c.keys) {
            // Each FreshKey lives on the heap so that it keeps one address while the vector grows,
            // and it stays alive through the checks after the wash.
            auto& key = *keys.emplace_back(std::make_unique<FreshKey>(c.root, path));
            key.SetString("x", "typed");
            key.SetBinary("Order", "order bytes");
            key.SetString("LastKey", "HKEY_LOCAL_MACHINE\\Software");
        }
        ASSERT_TRUE(Wash(c.type));
        for (const auto& key : keys)
            EXPECT_EQ(key->Values(), c.left) << key->path();
        if (c.cleared) {
            // Only the masked value is emptied: a string to "", bytes to one zero byte.
            const std::string path = c.keys.front();
            const std::string masked = c.type == wlitWin_Regedit_LastKey ? "LastKey" : "Order";
            // For Regedit the masked value is the string LastKey, and for the Start Menu it is the
            // binary Order. Either way it becomes a single zero byte, while "x" keeps its text and
            // terminator.
            EXPECT_EQ(WashTest::ValueBytes(c.root, path, masked), std::string(1, '\0'));
            EXPECT_EQ(WashTest::ValueBytes(c.root, path, "x"), std::string("typed") + '\0');
        }
    }
}

// The three members let each test set or remove the HKLM logon name and the policy value.
class LastLoggedOnUser : public WashTest::WasherFixture {
protected:
    const std::string winlogon_ = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    const std::string policies_ = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    WashTest::PlantedKey logon_{HKEY_LOCAL_MACHINE, winlogon_};
    WashTest::PlantedKey policy_{HKEY_LOCAL_MACHINE, policies_};
    WashTest::KeptValue hidden_{HKEY_LOCAL_MACHINE, policies_, "DontDisplayLastUserName"};
};

TEST_F(LastLoggedOnUser, TestRunListsTheStoredNameAndChangesNothing) {
    logon_.SetString("DefaultUserName", "alice");
    // The policy value is removed, so the test run must still count it as something to set.
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, policies_, "DontDisplayLastUserName", false);

    ASSERT_TRUE(TestRunOf(wlitWin_Last_Logged_On_User));

    EXPECT_EQ(host_.TestLines,
              (Names{"CLR Windows Last Logged On User \"alice\" 0.00 Kb", "CLR Windows Last Logged On User"}));
    EXPECT_EQ(StringOf(HKEY_LOCAL_MACHINE, winlogon_, "DefaultUserName"), "alice");
    EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, policies_, "DontDisplayLastUserName"));
    // "alice" is 6 bytes with its zero, and the policy is 4. Their 10 bytes make 0.01 Kb.
    EXPECT_EQ(Entries(), "2/0.01 Kb");  // the name's 5 characters and the 4-byte policy
}

TEST_F(LastLoggedOnUser, NtFamilyEmptiesTheNameAndHidesItAtLogon) {
    logon_.SetString("DefaultUserName", "alice");

    ASSERT_TRUE(Wash(wlitWin_Last_Logged_On_User));

    // The emptied name must stay a REG_SZ string rather than being deleted or retyped.
    EXPECT_EQ(WashTest::ValueType(HKEY_LOCAL_MACHINE, winlogon_, "DefaultUserName"), DWORD{REG_SZ});
    EXPECT_EQ(StringOf(HKEY_LOCAL_MACHINE, winlogon_, "DefaultUserName"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, policies_, "ftInteger", "DontDisplayLastUserName"), "1");
    EXPECT_EQ(Entries(), "2/0.01 Kb");
}

TEST_F(LastLoggedOnUser, NineXFamilyEmptiesTheLogonNameOnly) {
    WashTest::PlantedKey logon(HKEY_LOCAL_MACHINE, "Network\\Logon");
    logon.SetString("Username", "bob");
    // With the policy value gone beforehand, its absence afterwards shows that this branch does
    // not write it.
    RegistryDeleteValue(HKEY_LOCAL_MACHINE, policies_, "DontDisplayLastUserName", false);
    TWashListItem item;
    item.ItemType = wlitWin_Last_Logged_On_User;

    // Calls the washer directly, with false as its last argument, to reach the branch that this
    // test checks.
    ASSERT_TRUE(WashLastLoggedOnUser(WasherCall{run_, item, 0}, false));

    EXPECT_EQ(StringOf(HKEY_LOCAL_MACHINE, "Network\\Logon", "Username"), "");
    EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, policies_, "DontDisplayLastUserName"));
    // "bob" is 4 bytes, which shows as 0.00 Kb, and it is the single entry.
    EXPECT_EQ(Entries(), "1/0.00 Kb");
}

}  // namespace
