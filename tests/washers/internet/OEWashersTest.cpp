// The mail washers on stores built in the sandbox: the chosen mail boxes, the
// cleanup logs, and both refusing while the mail program runs.
#include "OEWashers.h"

#include "InternetWashers.h"
#include "MailBoxesPage.h"
#include "MailStoreFixture.h"
#include "OutlookExpress.h"
#include "Scratch.h"
#include "TextCase.h"
#include "WashDriver.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;
using MailTest::MailProgram;
using MailTest::Names;
using TestSupport::Exists;
using TestSupport::ListNames;

class OEWashers : public MailTest::MailStoreFixture {
protected:
    // Each helper sets item_.ItemType first because Call() hands item_ to the washer.
    bool WashMailBoxes() {
        item_.ItemType = wlitOE_Mail_Boxes;
        return WashOEMailBoxes(Call(), chosen_);
    }
    bool WashCleanupLogs() {
        item_.ItemType = wlitOE_Cleanup_Log;
        return WashOECleanupLogs(Call());
    }
    // Builds a chosen "caption=path" line in the same form the settings use.
    static std::string Line(const std::string& folder, const std::string& name) { return MailBoxLine(folder, name); }

    std::vector<std::string> chosen_;
};

TEST_F(OEWashers, OnlyTheChosenMailBoxesAreWiped) {
    const std::string store = dir_ / "Store\\";
    Plant(store + "Inbox.dbx", 100);
    Plant(store + "Sent Items.dbx", 100);
    Plant(store + "Old.MBX", 300);
    Plant(store + "Old.IDX", 50);
    Plant(store + "Lone.mbx", 400);
    Plant(store + "Lone.dbx", 10);  // another box of the same name
    for (const char* name : {"Folders.dbx", "offline.DBX", "Pop3uidl.dbx", "cleanup.log"})
        Plant(store + name);
    Plant(dir_ / "Inbox.dbx", 100);
    Plant(dir_ / "notes.txt");
    Plant(dir_ / "Store Copy\\Inbox.dbx");
    // Of these, only Inbox.dbx, Old.MBX together with its Old.IDX, and Lone.mbx are washed.
    // Lone.dbx, the program's own Folders.dbx, the text file, the relative path, the line without
    // a path and the bare folder are all left.
    chosen_ = {Line(store, "Inbox.dbx"),
               Line(store, "Old.MBX"),
               Line(store, "Gone.dbx"),        // no longer there
               Line(store, "Lone.mbx"),        // without its index
               Line(store, "Folders.dbx"),     // the program's own, put in the settings by hand
               "notes=" + dir_ / "notes.txt",  // not a mail box at all
               "copy=Store Copy\\Inbox.dbx",   // relative to the current folder
               "inbox",                        // no path
               "store=" + dir_ / "Store"};     // the folder itself

    EXPECT_TRUE(WashMailBoxes());

    EXPECT_EQ(ListNames(store),
              (Names{"Folders.dbx", "Lone.dbx", "Pop3uidl.dbx", "Sent Items.dbx", "cleanup.log", "offline.DBX"}));
    // purlex.log is the fixture's activity log in the scratch folder.
    EXPECT_EQ(ListNames(dir_.path()), (Names{"Inbox.dbx", "Store", "Store Copy", "notes.txt", "purlex.log"}));
    EXPECT_TRUE(Exists(dir_ / "Store Copy\\Inbox.dbx"));
    // 4 entries of 100 + 300 + 50 + 400 = 850 bytes; the index is counted but not logged on its
    // own.
    EXPECT_EQ(Entries(), "4/" + SizeToText(850));
    EXPECT_EQ(NewLog(),
              "hh:mm:ss Washing: Outlook Express Mail Boxes\r\n"
              "Deleting Mail Box " +
                  store +
                  "Inbox.dbx\r\n"
                  "Deleting Mail Box " +
                  store +
                  "Old.MBX\r\n"
                  "Deleting Mail Box " +
                  store +
                  "Lone.mbx\r\n"
                  "hh:mm:ss Washing: Outlook Express Mail Boxes Complete {4/" +
                  SizeToText(850) + "}\r\n");
}

TEST_F(OEWashers, AMailBoxNamedTwiceIsWashedAndCountedOnce) {
    const std::string store = dir_ / "Store\\";
    chosen_ = {Line(store, "Inbox.dbx"), Line(store, "Old.mbx"), Line(store, "Inbox.dbx"),
               Line(AsciiUpper(store), "INBOX.DBX"), Line(store, "Old.mbx")};
    // The same list is washed and then test-run, with the files planted again before each pass.
    // The repeats, one of them spelt in upper case, are counted once either time: 3 entries of 100
    // + 200 + 300 = 600 bytes.
    for (const bool testRun : {false, true}) {
        SCOPED_TRACE(testRun ? "test run" : "wash");
        Plant(store + "Inbox.dbx", 100);
        Plant(store + "Old.mbx", 200);
        Plant(store + "Old.idx", 300);
        state_.TestRun = host_.TestWindowOpen = testRun;

        EXPECT_TRUE(WashMailBoxes());

        EXPECT_EQ(Entries(), "3/" + SizeToText(600));
        EXPECT_EQ(ListNames(store), testRun ? (Names{"Inbox.dbx", "Old.idx", "Old.mbx"}) : Names{});
    }
    // Only the test-run pass reports lines: each box once in order of first mention, with Old.idx
    // right after its Old.mbx.
    EXPECT_EQ(host_.TestLines,
              (Names{"BLR " + store + "Inbox.dbx " + SizeToText(100), "BLR " + store + "Old.mbx " + SizeToText(200),
                     "BLR " + store + "Old.idx " + SizeToText(300)}));
    EXPECT_EQ(state_.TestEntriesTotal, 3);
    EXPECT_EQ(state_.TestBytesTotal, 600u);
}

TEST_F(OEWashers, CleanupLogsOfTheDefaultIdentitysStoresOnly) {
    const std::string a = dir_ / "Store A\\", b = dir_ / "Store B";
    Plant(a + "cleanup.log", 100);
    Plant(a + "Inbox.dbx");
    Plant(b + "\\CLEANUP.LOG", 200);
    Plant(dir_ / "cleanup.log");
    Plant(dir_ / "Old\\Mail\\cleanup.log");
    Plant(dir_ / "Other\\cleanup.log");
    SetIdentity();
    SetVersionStore("5.0", a);
    // The 6.0 root has no trailing backslash, yet its cleanup log is found.
    SetVersionStore("6.0", b);  // the backslash is added
    SetVersionStore("7.0", a);  // met once more, nothing left there
    SetVersionStore("5.0", dir_ / "Other\\", "{00000000-0000-0000-0000-000000000000}");
    SetOldStoreRoot(dir_ / "Old");
    const std::string identity = IdentityStore();
    Plant(identity + "cleanup.log", 300);
    Plant(identity + "Inbox.dbx");
    const std::string roaming = RoamingStore();
    Plant(roaming + "cleanup.log");

    EXPECT_TRUE(WashCleanupLogs());

    EXPECT_EQ(ListNames(a), Names{"Inbox.dbx"});
    EXPECT_EQ(ListNames(b + "\\"), Names{});
    EXPECT_EQ(ListNames(identity), Names{"Inbox.dbx"});
    for (const auto& kept :
         {dir_ / "cleanup.log", dir_ / "Old\\Mail\\cleanup.log", dir_ / "Other\\cleanup.log", roaming + "cleanup.log"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // The default identity's stores give 100 + 200 + 300 = 600 bytes. The other identity's store,
    // the old program's root, the roaming store and the scratch folder's own log are not touched.
    EXPECT_EQ(Entries(), "3/" + SizeToText(600));
    // The logged name is lower case although the file in Store B was CLEANUP.LOG.
    EXPECT_EQ(NewLog(),
              "hh:mm:ss Washing: Outlook Express Cleanup Logs\r\n"
              "Deleting Cleanup Log " +
                  a +
                  "cleanup.log\r\n"
                  "Deleting Cleanup Log " +
                  b +
                  "\\cleanup.log\r\n"
                  "Deleting Cleanup Log " +
                  identity +
                  "cleanup.log\r\n"
                  "hh:mm:ss Washing: Washing Outlook Express Cleanup Logs Complete {3/" +
                  SizeToText(600) + "}\r\n");
}

TEST_F(OEWashers, WhileTheMailProgramRunsBothRefuseAndChangeNothing) {
    const std::string store = IdentityStore();
    SetIdentity();
    Plant(store + "Inbox.dbx", 100);
    Plant(store + "cleanup.log", 100);
    chosen_ = {Line(store, "Inbox.dbx")};
    const std::string refused =
        "hh:mm:ss Washing: Outlook Express Mail Boxes\r\n"
        "hh:mm:ss Outlook Express is active, Washing Mail Boxes aborted\r\n"
        "hh:mm:ss Washing: Outlook Express Mail Boxes Complete {0/0 Kb}\r\n"
        "hh:mm:ss Washing: Outlook Express Cleanup Logs\r\n"
        "hh:mm:ss Outlook Express is active, Washing Cleanup Logs aborted\r\n"
        "hh:mm:ss Washing: Washing Outlook Express Cleanup Logs Complete {0/0 Kb}\r\n";
    // Each window class on its own counts as the mail program running, and the helper ends when
    // `program` goes out of scope at the end of the pass.
    for (const char* windowClass : {kMailWindowClass, kOldMailWindowClass}) {
        SCOPED_TRACE(windowClass);
        MailProgram program(windowClass);
        ASSERT_TRUE(program.Started());
        // Taken after the helper starts, so only these two washes' lines are compared.
        const std::size_t before = NewLog().size();

        // The mail boxes washer returns false on refusal, while the cleanup-log washer returns
        // true, yet both leave the store unchanged.
        EXPECT_FALSE(WashMailBoxes());
        EXPECT_EQ(Entries(), "0/0 Kb");
        EXPECT_TRUE(WashCleanupLogs());

        EXPECT_EQ(ListNames(store), (Names{"Inbox.dbx", "cleanup.log"}));
        EXPECT_EQ(NewLog().substr(before), refused);
    }
}

TEST_F(OEWashers, TheDriverLeavesTheRefusedMailBoxesWithoutStatus) {
    const std::string store = IdentityStore();
    SetIdentity();
    Plant(store + "Inbox.dbx");
    Plant(store + "cleanup.log");
    TKeepLists keepLists;
    WasherTable table;
    RegisterInternetWashers(table, keepLists);
    TWashItems items(2);
    items[0].ItemType = wlitOE_Mail_Boxes;
    items[1].ItemType = wlitOE_Cleanup_Log;
    for (auto& item : items)
        item.Selected = true;
    // Chosen after registering: the washer reads the list when it runs.
    keepLists.MailBoxesToWash = {Line(store, "Inbox.dbx")};

    {
        MailProgram program(kMailWindowClass);
        ASSERT_TRUE(program.Started());
        // While the helper runs, the refused mail boxes keep wlsNone and the cleanup logs read
        // wlsComplete though nothing was deleted.
        RunWash(run_, items, table);
        EXPECT_EQ(items[0].Status, wlsNone);
        EXPECT_EQ(items[1].Status, wlsComplete);
        EXPECT_EQ(ListNames(store), (Names{"Inbox.dbx", "cleanup.log"}));
    }
    // With the helper ended by the block above, the same items wash fully and the store is left
    // empty.
    RunWash(run_, items, table);
    EXPECT_EQ(items[0].Status, wlsComplete);
    EXPECT_EQ(items[1].Status, wlsComplete);
    EXPECT_EQ(ListNames(store), Names{});
}

}  // namespace
