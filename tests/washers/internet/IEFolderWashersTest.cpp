// The directory values, the favorites order and the favorites on the
// sandbox's real keys (kept aside and put back) and its real Favorites folder.
#include "IEFolderWashers.h"

#include "InternetFixture.h"
#include "ShellFolders.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace InternetTest;
using TestSupport::Exists;
using TestSupport::ListNames;

namespace {

// Key paths used by the tests. kOrderKey drops the last character of kFavoritesOrderKey, and is
// then used as a key path and extended with \\Links.
constexpr char kIEKey[] = "Software\\Microsoft\\Internet Explorer";
constexpr char kMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
const std::string kOrderKey = std::string(kFavoritesOrderKey).substr(0, std::string(kFavoritesOrderKey).size() - 1);

class DirectoryValues : public WasherFixture {
protected:
    // saved_ is constructed after the base fixture's lock_, so the key is saved and deleted while
    // the lock is held. On destruction it is put back before the lock is released.
    SavedKey saved_{HKEY_CURRENT_USER, kIEKey};
};

// 29 characters stored as REG_SZ with their terminator make 30 bytes. The wash leaves a REG_SZ
// holding only the terminator, spares the other value, and reports 29.
TEST_F(DirectoryValues, AValueOfThirtyBytesIsLeftEmpty) {
    SetString(HKEY_CURRENT_USER, kIEKey, "Download Directory", std::string(29, 'd'));
    SetString(HKEY_CURRENT_USER, kIEKey, "Other", "stays");
    EXPECT_TRUE(WashIEDownloadDirectory(Call()));
    const auto value = ReadValue(HKEY_CURRENT_USER, kIEKey, "Download Directory");
    EXPECT_EQ(value.Type, DWORD{REG_SZ});
    EXPECT_EQ(value.Data, std::string(1, '\0'));
    // SetString writes the terminator, so five characters read back as six bytes.
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kIEKey, "Other").Data, std::string("stays", 6));
    EXPECT_EQ(Entries(), "1/" + SizeToText(29));
    EXPECT_EQ(host_.Labels, (Names{"Clearing HKCU\\Software\\Microsoft\\Internet Explorer\\Download Directory"}));
}

// Save Directory lives under the Main key. The wash creates the value when the key exists, and
// does nothing when the whole Internet Explorer key is gone.
TEST_F(DirectoryValues, AMissingValueIsCreatedEmptyAndAMissingKeyIsLeftAlone) {
    // Writing Start Page only makes the Main key exist, without any Save Directory value.
    SetString(HKEY_CURRENT_USER, kMainKey, "Start Page", "about:blank");
    EXPECT_TRUE(WashIESaveDirectory(Call()));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kMainKey, "Save Directory").Data, std::string(1, '\0'));
    EXPECT_EQ(Entries(), "1/" + SizeToText(0));
    // The shown path leaves out the key's last part.
    EXPECT_EQ(host_.Labels, (Names{"Clearing HKCU\\Software\\Microsoft\\Internet Explorer\\Save Directory"}));

    DeleteKeyTree(HKEY_CURRENT_USER, kIEKey);
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, kIEKey));
    EXPECT_TRUE(WashIEDownloadDirectory(Call()));
    // The washer must not create a key it finds missing.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kIEKey));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
}

// A test run prints each value with its quoted text and size and writes nothing. The missing Save
// Directory shows as empty text and stays REG_NONE.
TEST_F(DirectoryValues, TestRunShowsTheValueAndChangesNothing) {
    SetString(HKEY_CURRENT_USER, kIEKey, "Download Directory", "C:\\Downloads");
    SetString(HKEY_CURRENT_USER, kMainKey, "Start Page", "about:blank");
    MakeTestRun();
    EXPECT_TRUE(WashIEDownloadDirectory(Call()));
    EXPECT_TRUE(WashIESaveDirectory(Call()));
    EXPECT_EQ(host_.TestLines,
              (Names{"CLR HKCU\\Software\\Microsoft\\Internet Explorer\\Download Directory \"C:\\Downloads\" " +
                         SizeToText(13),
                     "CLR HKCU\\Software\\Microsoft\\Internet Explorer\\Save Directory \"\" " + SizeToText(0)}));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kIEKey, "Download Directory").Data, std::string("C:\\Downloads", 13));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kMainKey, "Save Directory").Type, DWORD{REG_NONE});
    EXPECT_EQ(state_.TestEntriesTotal, 2);
    EXPECT_EQ(state_.TestBytesTotal, 0u);
}

class Favorites : public WasherFixture {
protected:
    // The real Favorites folder must be empty, because TearDown removes everything in it. Setup
    // then plants two shortcuts, desktop.ini files at two levels, and order values on the key and
    // on a Links subkey.
    void SetUp() override {
        WasherFixture::SetUp();
        ASSERT_NE(favorites_, kNoSuchFolder);
        ASSERT_EQ(ListNames(favorites_), (Names{})) << "the sandbox's Favorites folder is not empty";
        TestSupport::MakeFolders(favorites_ + "Links\\Deeper");
        TestSupport::WriteSized(favorites_ + "desktop.ini", 10);
        TestSupport::WriteSized(favorites_ + "Site.url", 40);
        TestSupport::WriteSized(favorites_ + "Links\\desktop.ini", 10);
        TestSupport::WriteSized(favorites_ + "Links\\Deeper\\Other.url", 50);
        SetBinary(HKEY_CURRENT_USER, kOrderKey, "Order", "\x01\x02\x03\x04");
        SetString(HKEY_CURRENT_USER, kOrderKey, "Other", "value");
        SetBinary(HKEY_CURRENT_USER, kOrderKey + "\\Links", "Order", "\x05\x06");
    }
    // Removes every name in the folder, relying on the check in SetUp that the folder started
    // empty.
    void TearDown() override {
        for (const auto& name : ListNames(favorites_))
            TestSupport::RemoveTree(favorites_ + name);
        WasherFixture::TearDown();
    }

    // Declared before any SetUp runs, so the order key is already deleted when SetUp writes to it,
    // and it is restored only after TearDown.
    SavedKey saved_{HKEY_CURRENT_USER, kOrderKey};
    const std::string favorites_ = GetShellFolder(ftFavorites);
};

// Only the Order value of the order key itself becomes a single NUL. Its other value and the Links
// subkey's Order keep their data, and no favorite is touched.
TEST_F(Favorites, OrderHistoryClearsOnlyTheOrderValueOfTheKeyItself) {
    EXPECT_TRUE(WashIEFavoritesOrder(Call()));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kOrderKey, "Order").Data, std::string(1, '\0'));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kOrderKey, "Other").Data, std::string("value", 6));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kOrderKey + "\\Links", "Order").Data, "\x05\x06");
    EXPECT_TRUE(Exists(favorites_ + "Site.url"));
    EXPECT_EQ(Entries(), "1/" + SizeToText(3));
}

// The shortcuts are deleted and the desktop.ini files stay, while the Deeper folder, which held
// only a shortcut, is gone. The order key remains with no values, and its Links subkey is deleted.
TEST_F(Favorites, FavoritesGoWithTheirMenuOrderButTheFolderAndKeyStay) {
    EXPECT_TRUE(WashIEFavorites(Call()));
    EXPECT_EQ(ListNames(favorites_), (Names{"Links", "desktop.ini"}));
    EXPECT_EQ(ListNames(favorites_ + "Links\\"), (Names{"desktop.ini"}));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kOrderKey));
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kOrderKey), (Names{}));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kOrderKey + "\\Links"));
}

// A test run lists each shortcut but no desktop.ini, and lists deletions under the order key while
// leaving the files, values and subkey in place.
TEST_F(Favorites, TestRunListsFavoritesAndValuesAndChangesNothing) {
    MakeTestRun();
    EXPECT_TRUE(WashIEFavorites(Call()));
    EXPECT_EQ(LinesWith("BLR " + favorites_ + "Site.url").size(), 1u);
    EXPECT_EQ(LinesWith("BLR " + favorites_ + "Links\\Deeper\\Other.url").size(), 1u);
    EXPECT_TRUE(LinesWith("desktop.ini").empty());
    // Three values and the sub-key they leave empty.
    EXPECT_EQ(LinesWith("DEL HKCU\\" + kOrderKey).size(), 4u) << ::testing::PrintToString(host_.TestLines);
    EXPECT_TRUE(Exists(favorites_ + "Links\\Deeper\\Other.url"));
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kOrderKey), (Names{"Order", "Other"}));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kOrderKey + "\\Links"));
}

}  // namespace
