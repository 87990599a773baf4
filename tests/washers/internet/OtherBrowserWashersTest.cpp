// Opera and the browsers built on the Internet Explorer engine, on their
// folders in the sandbox's application-data folder and their registry keys.
#include "OtherBrowserWashers.h"

#include <algorithm>

#include "BrowserWasherFixture.h"

namespace {

using namespace Purlex;
using BrowserWasherTest::Names;
using TestSupport::Exists;
using TestSupport::ListNames;

// Extends the shared browser-washer fixture with helpers that plant and check registry lists, and
// with a builder for paths below the Opera folder in the sandbox's application-data folder.
class OtherBrowserWashersTest : public BrowserWasherTest::BrowserWasherFixture {
protected:
    // A key with two values and a subkey that holds one.
    static void PlantRecentList(HKEY root, const std::string& key) {
        ASSERT_TRUE(WriteRegistryValue(root, key, "ftString", "http://a.example/", "File1"));
        ASSERT_TRUE(WriteRegistryValue(root, key, "ftString", "http://b.example/", "File2"));
        // The third value goes under a subkey, so KeyIsEmpty passes only if the washer removes
        // subkeys as well as the values in the key itself.
        ASSERT_TRUE(WriteRegistryValue(root, key + "Older\\", "ftString", "http://c.example/", "File3"));
    }
    // Gives false when the key cannot be opened, so a washer that deletes the whole key fails this
    // check. Gives true only when the key still exists with zero subkeys and zero values.
    static bool KeyIsEmpty(HKEY root, const std::string& key) {
        Erasix::RegKey k;
        if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, k.put()) != ERROR_SUCCESS) return false;
        DWORD keys = 0, values = 0;
        RegQueryInfoKeyA(k.get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        return keys == 0 && values == 0;
    }
    // Joins appData_, "Opera\\" and the relative path, so Opera("Opera\\profile\\") is the profile
    // folder two levels below the Opera root.
    std::string Opera(const std::string& relative) const { return appData_ + "Opera\\" + relative; }
};

// A folder counts as an Opera profile only when it sits two levels below the Opera root and has a
// cache4 folder beside its files. Only such profiles have their cookies emptied.
TEST_F(OtherBrowserWashersTest, OperaProfilesAreFoundTwoLevelsDownBesideTheirCache) {
    Plant(Opera("Opera\\profile\\cache4\\opr00001.htm"), 5);
    Plant(Opera("Opera\\profile\\cookies4.dat"), 300);
    Plant(Opera("Opera\\backup\\cookies4.dat"), 300);  // no cache4: not a profile
    Plant(Opera("direct\\cookies4.dat"), 300);         // one level deep: not found
    // The direct folder does have cache4, so its depth alone keeps it from being a profile.
    TestSupport::MakeFolders(Opera("direct\\cache4\\"));
    Plant(Opera("cookies4.dat"), 300);

    // Only the one real profile's 300-byte cookies file is washed, which gives the heading {1/0.29
    // Kb}: 300 / 1024 rounds to 0.29.
    Wash(WashOpera, wlitOpera_Cookies);

    EXPECT_EQ(SizeOf(Opera("Opera\\profile\\cookies4.dat")), 0);
    EXPECT_EQ(SizeOf(Opera("Opera\\backup\\cookies4.dat")), 300);
    EXPECT_EQ(SizeOf(Opera("direct\\cookies4.dat")), 300);
    EXPECT_EQ(SizeOf(Opera("cookies4.dat")), 300);
    // Washing cookies leaves the profile's cache alone.
    EXPECT_TRUE(Exists(Opera("Opera\\profile\\cache4\\opr00001.htm")));
    EXPECT_NE(Log().find(" Washing: Opera Cookies {1/0.29 Kb}"), std::string::npos);
}

TEST_F(OtherBrowserWashersTest, OperaObjectsWashTheirOwnFiles) {
    const std::string profile = Opera("Opera\\profile\\");
    const struct {
        TWashListItemType type;
        Names cleared;
    } cases[] = {
        {wlitOpera_Visited_Typed_Urls, {"opera.dir", "vlink4.dat"}},
        {wlitOpera_History, {"global.dat"}},
        {wlitOpera_Preferences, {"adprefs.ini"}},
        {wlitOpera_Bookmarks, {"opera6.adr"}},
    };
    // Each case plants all six names again, so files cleared by an earlier case start at 10 bytes
    // before the next wash.
    for (const auto& c : cases) {
        const Names all = {"opera.dir", "vlink4.dat", "global.dat", "adprefs.ini", "opera6.adr", "cookies4.dat"};
        for (const auto& name : all)
            Plant(profile + name, 10);
        // Without cache4 the folder would not be recognised as a profile and nothing would be
        // washed.
        TestSupport::MakeFolders(profile + "cache4\\");

        Wash(WashOpera, c.type);

        for (const auto& name : all) {
            // Names listed in the case must be emptied to 0 bytes; every other name must keep its
            // 10 bytes. No case lists cookies4.dat, so it must never change.
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), name) != c.cleared.end();
            EXPECT_EQ(SizeOf(profile + name), cleared ? 0 : 10) << c.type << " " << name;
        }
    }
}

// Files directly in cache4 are deleted outright, while a subfolder and everything in it are kept.
TEST_F(OtherBrowserWashersTest, OperaCacheLosesOnlyTheFilesDirectlyInIt) {
    const std::string cache = Opera("Opera\\profile\\cache4\\");
    Plant(cache + "opr00001.htm", 10);
    Plant(cache + "opr00002.gif", 10);
    Plant(cache + "sub\\opr00003.js", 10);

    Wash(WashOpera, wlitOpera_Cache);

    // Only the subfolder remains in the cache, which shows the two top-level files were removed
    // rather than emptied.
    EXPECT_EQ(ListNames(cache), Names{"sub"});
    EXPECT_TRUE(Exists(cache + "sub\\opr00003.js"));
}

// Each case plants its three listed files plus main.ini, all at 20 bytes. The heading counts only
// the listed files: 3 × 20 = 60 bytes, and 60 / 1024 rounds to 0.06 Kb. main.ini must stay
// untouched.
TEST_F(OtherBrowserWashersTest, BrowsersWithFilesOnlyClearTheirListedFiles) {
    const struct {
        Washer washer;
        TWashListItemType type;
        const char* folder;
        Names cleared;
        const char* heading;
    } cases[] = {
        {WashAdvancedBrowser,
         wlitAdvanced_Browser_History,
         "Advanced Browser\\",
         {"pages.dat", "recents.dat", "keywords.dat"},
         " Washing: Advanced Browser Data {3/0.06 Kb}"},
        {WashAvantBrowser,
         wlitAvant_Browser_History,
         "Avant Browser\\",
         {"reopen.dat", "recents.dat", "keywords.dat"},
         " Washing: Avant Browser Data {3/0.06 Kb}"},
    };
    for (const auto& c : cases) {
        const std::string folder = appData_ + c.folder;
        for (const auto& name : c.cleared)
            Plant(folder + name, 20);
        Plant(folder + "main.ini", 20);

        Wash(c.washer, c.type);

        for (const auto& name : c.cleared)
            EXPECT_EQ(SizeOf(folder + name), 0) << folder << name;
        EXPECT_EQ(SizeOf(folder + "main.ini"), 20) << folder;
        EXPECT_NE(Log().find(c.heading), std::string::npos) << c.heading;
    }
}

// No machine key names an Enigma program folder here, yet the user's recent list and the
// application-data files are still washed.
TEST_F(OtherBrowserWashersTest, EnigmaWithoutItsProgramFolderStillWashesItsListAndFiles) {
    const std::string key = "Software\\Enigma Browser\\Enigma Browser\\Recent File List\\";
    PlantRecentList(HKEY_CURRENT_USER, key);
    const std::string data = appData_ + "Enigma Browser\\";
    Plant(data + "recentclose.ini", 10);
    Plant(data + "group1.sgp", 10);
    // The upper-case extension checks that .sgp group files are matched in any letter case.
    Plant(data + "group2.SGP", 10);
    Plant(data + "settings.ini", 10);

    Wash(WashEnigmaBrowser, wlitEnigma_Browser_History);

    EXPECT_TRUE(KeyIsEmpty(HKEY_CURRENT_USER, key));
    // The listing shows both group files were deleted. The size checks below show recentclose.ini
    // was emptied but kept, while settings.ini was not touched.
    EXPECT_EQ(ListNames(data), (Names{"recentclose.ini", "settings.ini"}));
    EXPECT_EQ(SizeOf(data + "recentclose.ini"), 0);
    EXPECT_EQ(SizeOf(data + "settings.ini"), 10);
}

TEST_F(OtherBrowserWashersTest, EnigmaProgramFolderComesFromTheMachineKey) {
    const std::string program = dir_ / "Enigma Program";  // no trailing backslash, as installers write it
    Plant(program + "\\history.dat", 10);
    Plant(program + "\\searchhis.ini", 10);
    Plant(program + "\\enigma.exe", 10);
    // The program folder is stored as the key's unnamed value (empty name) under
    // HKEY_LOCAL_MACHINE.
    ASSERT_TRUE(
        WriteRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Enigma Browser\\Enigma Browser\\", "ftString", program, ""));

    Wash(WashEnigmaBrowser, wlitEnigma_Browser_History);

    EXPECT_EQ(SizeOf(program + "\\history.dat"), 0);
    EXPECT_EQ(SizeOf(program + "\\searchhis.ini"), 0);
    // Only the two history files are emptied; the program itself keeps its size.
    EXPECT_EQ(SizeOf(program + "\\enigma.exe"), 10);
}

TEST_F(OtherBrowserWashersTest, MaxthonClearsItsConfigurationInTheFolderItsValueNames) {
    const std::string program = dir_ / "Maxthon";
    Plant(program + "\\Config\\dynamic.ini", 10);
    Plant(program + "\\Config\\other.ini", 10);
    // The Maxthon folder is read from the value named Folder under the user's key. Inside it, only
    // Config\dynamic.ini is emptied.
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Maxthon\\", "ftString", program, "Folder"));

    Wash(WashMaxthon, wlitMaxthon_History);

    EXPECT_EQ(SizeOf(program + "\\Config\\dynamic.ini"), 0);
    EXPECT_EQ(SizeOf(program + "\\Config\\other.ini"), 10);
}

TEST_F(OtherBrowserWashersTest, MaxthonWithoutAFullFolderPathWashesNothing) {
    // A bare name rather than a full path makes the washer skip the folder entirely. Both the row
    // entry and the log heading then show 0 files and 0 Kb.
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Maxthon\\", "ftString", "Maxthon", "Folder"));
    Wash(WashMaxthon, wlitMaxthon_History);
    EXPECT_EQ(host_.RowEntries[0], "0/0 Kb");
    EXPECT_NE(Log().find(" Washing: Maxthon Data {0/0 Kb}"), std::string::npos);
}

TEST_F(OtherBrowserWashersTest, NetCaptorForgetsItsLastOpenSites) {
    const std::string key = "Software\\Stilesoft\\NetCaptor\\CurrentVersion\\Last Open Sites\\";
    PlantRecentList(HKEY_CURRENT_USER, key);
    // The CleanOnClose value sits in the parent of the washed key and must survive with its "0"
    // unchanged.
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString",
                                   "0", "CleanOnClose"));
    Plant(appData_ + "Stilesoft\\NetCaptor\\last.dat", 10);

    Wash(WashNetCaptor, wlitNetCaptor_History);

    EXPECT_TRUE(KeyIsEmpty(HKEY_CURRENT_USER, key));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, "Software\\Stilesoft\\NetCaptor\\CurrentVersion\\", "ftString",
                                "CleanOnClose"),
              "0");
    EXPECT_EQ(SizeOf(appData_ + "Stilesoft\\NetCaptor\\last.dat"), 0);
    // Only the start of the heading is checked, not its figures.
    EXPECT_NE(Log().find(" Washing: NetCaptor Data {"), std::string::npos);
}

// .sgp group files are deleted, the two history files are emptied but kept, and sbrowser.ini is
// left as it was.
TEST_F(OtherBrowserWashersTest, SlimBrowserDeletesItsGroupsAndEmptiesItsLists) {
    const std::string key = "Software\\FlashPeak\\SlimBrowser\\Recent File List\\";
    PlantRecentList(HKEY_CURRENT_USER, key);
    const std::string data = appData_ + "SlimBrowser\\";
    Plant(data + "recentclose.ini", 10);
    Plant(data + "searchhis.ini", 10);
    Plant(data + "home.sgp", 10);
    Plant(data + "sbrowser.ini", 10);

    Wash(WashSlimBrowser, wlitSlim_Browser_History);

    EXPECT_TRUE(KeyIsEmpty(HKEY_CURRENT_USER, key));
    EXPECT_EQ(ListNames(data), (Names{"recentclose.ini", "sbrowser.ini", "searchhis.ini"}));
    EXPECT_EQ(SizeOf(data + "recentclose.ini"), 0);
    EXPECT_EQ(SizeOf(data + "searchhis.ini"), 0);
    EXPECT_EQ(SizeOf(data + "sbrowser.ini"), 10);
    EXPECT_NE(Log().find(" Washing: SlimBrowser Data {"), std::string::npos);
}

TEST_F(OtherBrowserWashersTest, AStoppedWashStartsNoFurtherStep) {
    const std::string data = appData_ + "SlimBrowser\\";
    Plant(data + "recentclose.ini", 10);
    Plant(data + "home.sgp", 10);
    // With WashContinue already false before the wash, neither emptying recentclose.ini nor
    // deleting home.sgp may happen.
    state_.WashContinue = false;

    Wash(WashSlimBrowser, wlitSlim_Browser_History);

    EXPECT_EQ(SizeOf(data + "recentclose.ini"), 10);
    EXPECT_TRUE(Exists(data + "home.sgp"));
}

// Twelve item types must resolve after registration: the six Opera ones, plus one each for
// Advanced, Avant, Enigma, Maxthon, NetCaptor and Slim.
TEST(OtherBrowserWashersRegistration, OperaAndTheSixBrowsersHaveTheirWashers) {
    WasherTable table;
    RegisterOtherBrowserWashers(table);
    for (const TWashListItemType type :
         {wlitOpera_Visited_Typed_Urls, wlitOpera_History, wlitOpera_Cache, wlitOpera_Cookies, wlitOpera_Preferences,
          wlitOpera_Bookmarks, wlitAdvanced_Browser_History, wlitAvant_Browser_History, wlitEnigma_Browser_History,
          wlitMaxthon_History, wlitNetCaptor_History, wlitSlim_Browser_History}) {
        TWashListItem item;
        // Only ItemType is filled in before Find is called.
        item.ItemType = type;
        EXPECT_NE(table.Find(item), nullptr) << type;
    }
}

}  // namespace
