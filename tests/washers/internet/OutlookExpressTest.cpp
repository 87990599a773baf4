// The mail program's running test and the store-folder discovery, on the
// sandbox's real windows, folders and registry.
#include "OutlookExpress.h"

#include "MailStoreFixture.h"
#include "TextCase.h"

namespace {

using namespace Purlex;
using MailTest::MailProgram;
using MailTest::Names;

// An empty subclass that gives the mail-store fixture a name for these tests.
class MailStores : public MailTest::MailStoreFixture {};

TEST_F(MailStores, EitherMainWindowClassMeansTheMailProgramRuns) {
    // The first two window classes belong to the mail program and the third to an unrelated
    // window. Only the first two may make IsOutlookExpressRunning true.
    for (const char* windowClass : {kMailWindowClass, kOldMailWindowClass, "PurlexNotTheMailProgram"}) {
        SCOPED_TRACE(windowClass);
        // Checked at the start of every pass, so it also confirms that the previous pass's End
        // removed its window.
        ASSERT_FALSE(IsOutlookExpressRunning());
        MailProgram program(windowClass);
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(IsOutlookExpressRunning(), std::string(windowClass) != "PurlexNotTheMailProgram");
        program.End();
        EXPECT_FALSE(IsOutlookExpressRunning());
    }
}

// Usable store folders come back with a trailing backslash, once each even when two versions
// differ only in letter case. Empty, unexpanded, missing and relative paths are dropped, as are
// stores of identities other than the default.
TEST_F(MailStores, StoreFoldersComeInOrderOnceEachAndOnlyWhenUsable) {
    const std::string first = dir_ / "Store A";
    TestSupport::MakeFolders(first + "\\");
    TestSupport::MakeFolders(dir_ / "Old Store\\Mail\\");
    SetIdentity();
    SetVersionStore("5.0", first);                     // no trailing backslash
    SetVersionStore("6.0", AsciiUpper(first + "\\"));  // the same folder again
    SetVersionStore("7.0", "");                        // would be the current folder
    SetVersionStore("8.0", "%UserProfile%\\Mail");     // not expanded, so relative
    SetVersionStore("9.0", dir_ / "Missing\\");
    SetVersionStore("9.5", "Store A");  // relative to the current folder
    SetVersionStore("5.0", dir_ / "Elsewhere\\", "{00000000-0000-0000-0000-000000000000}");  // not the default
    const std::string identityStore = IdentityStore();
    SetOldStoreRoot(dir_ / "Old Store\\");
    const std::string roaming = RoamingStore();

    // The required order: version stores, then the identity store, then the old store's Mail
    // folder, then the roaming store.
    EXPECT_EQ(OutlookExpressStoreFolders(), (Names{first + "\\", identityStore, dir_ / "Old Store\\Mail\\", roaming}));
}

// With no SetIdentity call, neither the version stores nor the identity store are reported. The
// old root, given without a trailing backslash, still yields its Mail folder.
TEST_F(MailStores, WithoutDefaultIdentityOnlyTheOldAndRoamingStoresCount) {
    SetVersionStore("5.0", dir_.path());
    IdentityStore();
    EXPECT_EQ(OutlookExpressStoreFolders(), Names{});

    TestSupport::MakeFolders(dir_ / "Old\\Mail\\");
    SetOldStoreRoot(dir_ / "Old");
    const std::string roaming = RoamingStore();
    EXPECT_EQ(OutlookExpressStoreFolders(), (Names{dir_ / "Old\\Mail\\", roaming}));
}

// Only the exact store file names match, in any letter case; other .dbx files, other extensions
// and longer names do not.
TEST(MailStoreFiles, TheProgramsOwnStoresAreKnownInAnyLetterCase) {
    for (const char* name : {"folders.dbx", "Folders.dbx", "OFFLINE.DBX", "Pop3uidl.Dbx"})
        EXPECT_TRUE(IsProgramStoreFile(name)) << name;
    for (const char* name : {"Inbox.dbx", "folders.mbx", "xfolders.dbx", "offline.dbx.bak"})
        EXPECT_FALSE(IsProgramStoreFile(name)) << name;
}

}  // namespace
