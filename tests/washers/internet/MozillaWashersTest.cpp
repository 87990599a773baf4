// The Firefox and Netscape washers on profiles in the sandbox's real
// application-data folders.
#include "MozillaWashers.h"

#include "BrowserWasherFixture.h"
#include "FirefoxDownloads.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;
using BrowserWasherTest::Names;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::ReadBytes;

class MozillaWashersTest : public BrowserWasherTest::BrowserWasherFixture {
protected:
    std::string Firefox(const std::string& profile) const {
        return appData_ + "Mozilla\\Firefox\\Profiles\\" + profile + "\\";
    }
    std::string LocalFirefox(const std::string& profile) const {
        return local_ + "Mozilla\\Firefox\\Profiles\\" + profile + "\\";
    }
    std::string Suite(const std::string& profileAndSalt) const {
        return appData_ + "Mozilla\\Profiles\\" + profileAndSalt + "\\";
    }
    std::string Navigator(const std::string& profile) const {
        return appData_ + "Netscape\\NSAE\\Profiles\\" + profile + "\\";
    }
};

// Cookie files are emptied rather than deleted, and other files in the same profile are left
// alone. The row reads "2/1 Kb" because 600 + 424 = 1024 bytes, which is 1 Kb.
TEST_F(MozillaWashersTest, CookiesOfTwoProfilesAreClearedInPlace) {
    Plant(Firefox("abc.default") + "cookies.txt", 600);
    Plant(Firefox("xyz.work") + "cookies.txt", 424);
    Plant(Firefox("xyz.work") + "prefs.js", 30);

    EXPECT_TRUE(Wash(WashFirefox, wlitFirefox_Cookies));

    EXPECT_EQ(SizeOf(Firefox("abc.default") + "cookies.txt"), 0);
    EXPECT_EQ(SizeOf(Firefox("xyz.work") + "cookies.txt"), 0);
    EXPECT_EQ(SizeOf(Firefox("xyz.work") + "prefs.js"), 30);
    EXPECT_EQ(host_.RowEntries[0], "2/1 Kb");
    EXPECT_NE(Log().find(" Washing: Firefox Cookies {2/1 Kb}\r\n"), std::string::npos);
}

// A shared washer handed an object that is not its browser's refuses it and
// touches nothing: no object falls through to the bookmarks.
TEST_F(MozillaWashersTest, AnotherBrowsersObjectIsRefusedNotWashedAsBookmarks) {
    Plant(Firefox("abc.default") + "bookmarks.html", 50);
    Plant(Suite("abc\\salt.slt") + "bookmarks.html", 60);

    // A refused object makes the washer return false without writing a row entry.
    EXPECT_FALSE(Wash(WashFirefox, wlitOpera_Bookmarks));
    EXPECT_FALSE(Wash(WashNetscape, wlitFirefox_Bookmarks));

    EXPECT_EQ(SizeOf(Firefox("abc.default") + "bookmarks.html"), 50);
    EXPECT_EQ(SizeOf(Suite("abc\\salt.slt") + "bookmarks.html"), 60);
    EXPECT_TRUE(host_.RowEntries.empty());
}

// In a test run the paths are reported with the local profile first, the files keep their sizes,
// and the totals become 2 entries of 10 + 20 = 30 bytes.
TEST_F(MozillaWashersTest, LocalProfilesComeBeforeRoamingOnesAndATestRunChangesNothing) {
    Plant(Firefox("roaming.default") + "history.dat", 20);
    Plant(LocalFirefox("local.default") + "history.dat", 10);
    MakeTestRun();

    Wash(WashFirefox, wlitFirefox_History);

    EXPECT_EQ(TestPaths(),
              (Names{LocalFirefox("local.default") + "history.dat", Firefox("roaming.default") + "history.dat"}));
    EXPECT_EQ(SizeOf(LocalFirefox("local.default") + "history.dat"), 10);
    EXPECT_EQ(SizeOf(Firefox("roaming.default") + "history.dat"), 20);
    EXPECT_EQ(state_.TestEntriesTotal, 2);
    EXPECT_EQ(state_.TestBytesTotal, 30u);
}

// Only _CACHE_MAP_ is deleted, giving 1 entry of 100 bytes. The "01" subfolder and its file stay,
// and the profile without a Cache folder is passed over.
TEST_F(MozillaWashersTest, OnlyFilesDirectlyInTheCacheFolderAreDeleted) {
    const std::string cache = Firefox("abc.default") + "Cache\\";
    Plant(cache + "_CACHE_MAP_", 100);
    Plant(cache + "01\\A1B2C3d01", 50);
    Plant(Firefox("abc.default") + "cookies.txt", 5);
    Plant(Firefox("nocache.default") + "cookies.txt", 5);  // a profile without a cache is passed by

    Wash(WashFirefox, wlitFirefox_Cache);

    EXPECT_EQ(ListNames(cache), Names{"01"});
    EXPECT_TRUE(Exists(cache + "01\\A1B2C3d01"));
    EXPECT_EQ(SizeOf(Firefox("abc.default") + "cookies.txt"), 5);
    EXPECT_EQ(Entries(), EntriesText(1, 100));
}

// The path is the text after the resource marker, which matches whatever its case, up to a quote
// directly followed by "/>", so quotes inside the path are kept. An empty string means the marker
// is there but has no such closing; nullopt means the marker is missing.
TEST(FirefoxDownloadList, AnEntryIsTheTextBetweenTheMarkerAndItsClosing) {
    const struct {
        const char* line;
        std::optional<std::string> path;
    } cases[] = {
        {R"(  <NC:File RDF:resource="C:\Downloads\setup.exe"/>)", "C:\\Downloads\\setup.exe"},
        {R"(<nc:file rdf:resource="D:\a "quoted" name.txt"/>)", "D:\\a \"quoted\" name.txt"},
        {R"(<NC:File RDF:resource="C:\Downloads\open.zip">)", ""},  // no closing
        {R"(<NC:File RDF:resource="C:\x.zip" />)", ""},             // the quote must touch "/>"
        {R"(<NC:URL RDF:resource="http://example.com/x.zip"/>)", std::nullopt},
        {R"(<NC:File RDF:resource=C:\x.zip/>)", std::nullopt},  // the marker ends with a quote
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadEntryPath(c.line), c.path) << c.line;
}

// Deleted are one.zip, two.exe (its line ends in LF only) and three.pdf (its marker is lower
// case). Kept are kept.txt, whose line has no closing, the folder, and the relative name.
TEST_F(MozillaWashersTest, DownloadedFilesAreDeletedAndTheListCleared) {
    const std::string downloads = dir_ / "My Downloads\\";
    for (const char* name : {"one.zip", "two.exe", "three.pdf", "kept.txt"})
        Plant(downloads + name, 100);
    TestSupport::MakeFolders(downloads + "folder\\");
    Plant(downloads + "folder\\inside.txt", 7);

    const std::string list = Firefox("abc.default") + "downloads.rdf";
    const std::string rdf =
        "<?xml version=\"1.0\"?>\r\n<RDF:RDF xmlns:NC=\"http://home.netscape.com/NC-rdf#\">\r\n"
        "  <RDF:Description RDF:about=\"rdf:#$1\">\r\n"
        "    <NC:File RDF:resource=\"" +
        downloads +
        "one.zip\"/>\r\n"
        "  </RDF:Description>\r\n"
        "    <NC:File RDF:resource=\"" +
        downloads +
        "two.exe\"/>\n"
        "    <nc:file rdf:resource=\"" +
        downloads +
        "three.pdf\"/>\r\n"
        "    <NC:File RDF:resource=\"" +
        downloads +
        "kept.txt\">\r\n"  // no closing: nothing
        "    <NC:File RDF:resource=\"" +
        downloads +
        "folder\"/>\r\n"                                // a folder: never
        "    <NC:File RDF:resource=\"kept.txt\"/>\r\n"  // relative: never
        "</RDF:RDF>\r\n";
    Plant(list);
    TestSupport::WriteBytes(list, rdf);
    // Lists that name no file are left as they are.
    const std::string noEntries = Firefox("empty.default") + "downloads.rdf";
    Plant(noEntries);
    TestSupport::WriteBytes(noEntries, "<RDF:RDF>\r\n</RDF:RDF>\r\n");
    const std::string folderOnly = Firefox("folder.default") + "downloads.rdf";
    Plant(folderOnly);
    TestSupport::WriteBytes(folderOnly, "<NC:File RDF:resource=\"" + downloads + "folder\"/>\r\n");

    Wash(WashFirefox, wlitFirefox_Downloaded_Files);

    EXPECT_EQ(ListNames(downloads), (Names{"folder", "kept.txt"}));
    EXPECT_TRUE(Exists(downloads + "folder\\inside.txt"));
    // A list that named at least one deletable file is emptied; the two lists below are not
    // changed.
    EXPECT_EQ(SizeOf(list), 0);
    EXPECT_EQ(ReadBytes(noEntries), "<RDF:RDF>\r\n</RDF:RDF>\r\n");
    EXPECT_EQ(ReadBytes(folderOnly), "<NC:File RDF:resource=\"" + downloads + "folder\"/>\r\n");
    // Three downloads and the list itself.
    EXPECT_EQ(host_.RowEntries[0], EntriesText(4, static_cast<std::uint32_t>(300 + rdf.size())));
}

// A test run still reads the list and reports the file and then the list, but both stay as they
// are.
TEST_F(MozillaWashersTest, ATestRunStillReadsTheDownloadList) {
    const std::string file = dir_ / "got.zip";
    Plant(file, 100);
    const std::string list = Firefox("abc.default") + "downloads.rdf";
    Plant(list);
    TestSupport::WriteBytes(list, "<NC:File RDF:resource=\"" + file + "\"/>\r\n");
    MakeTestRun();

    Wash(WashFirefox, wlitFirefox_Downloaded_Files);

    EXPECT_EQ(TestPaths(), (Names{file, list}));
    EXPECT_TRUE(Exists(file));
    EXPECT_GT(SizeOf(list), 0);
}

// In the Mozilla suite tree only the salt (.slt) folders are washed, so the cookies directly in
// the "default" profile keep their 40 bytes. The log reads 3/0.06 Kb because 30 + 20 + 10 = 60
// bytes.
TEST_F(MozillaWashersTest, SuiteProfilesAreWashedInTheirSaltFolders) {
    Plant(Suite("default") + "cookies.txt", 40);
    Plant(Suite("default\\k3x9.slt") + "cookies.txt", 30);
    Plant(Suite("work\\a1b2.slt") + "cookies.txt", 20);
    Plant(Navigator("Default") + "cookies.txt", 10);

    Wash(WashNetscape, wlitNetscape_Cookies);

    EXPECT_EQ(SizeOf(Suite("default") + "cookies.txt"), 40);
    EXPECT_EQ(SizeOf(Suite("default\\k3x9.slt") + "cookies.txt"), 0);
    EXPECT_EQ(SizeOf(Suite("work\\a1b2.slt") + "cookies.txt"), 0);
    EXPECT_EQ(SizeOf(Navigator("Default") + "cookies.txt"), 0);
    EXPECT_NE(Log().find(" Washing: Netscape Cookies {3/0.06 Kb}"), std::string::npos);
}

// The suite clears localstore.rdf and keeps history.dat, while the Netscape tree does the reverse.
TEST_F(MozillaWashersTest, NetscapeVisitedAddressesLiveInDifferentFilesPerTree) {
    for (const std::string& profile : {Suite("default\\k3x9.slt"), Navigator("Default")}) {
        Plant(profile + "localstore.rdf", 10);
        Plant(profile + "history.dat", 10);
    }

    Wash(WashNetscape, wlitNetscape_Visited_Typed_Urls);

    EXPECT_EQ(SizeOf(Suite("default\\k3x9.slt") + "localstore.rdf"), 0);
    EXPECT_EQ(SizeOf(Suite("default\\k3x9.slt") + "history.dat"), 10);
    EXPECT_EQ(SizeOf(Navigator("Default") + "localstore.rdf"), 10);
    EXPECT_EQ(SizeOf(Navigator("Default") + "history.dat"), 0);
}

// Files directly in each Cache folder go, 2 of 10 bytes each giving "0.02 Kb"; the "keep"
// subfolder stays.
TEST_F(MozillaWashersTest, NetscapeCachesOfBothTreesLoseTheirFiles) {
    Plant(Suite("default\\k3x9.slt") + "Cache\\0A1B2C3D", 10);
    Plant(Navigator("Default") + "Cache\\_CACHE_001_", 10);
    Plant(Navigator("Default") + "Cache\\keep\\deep", 10);

    Wash(WashNetscape, wlitNetscape_Cache);

    EXPECT_EQ(ListNames(Suite("default\\k3x9.slt") + "Cache\\"), Names{});
    EXPECT_EQ(ListNames(Navigator("Default") + "Cache\\"), Names{"keep"});
    EXPECT_EQ(host_.RowEntries[0], "2/0.02 Kb");
}

// With no profiles at all, each washer still logs its object with 0/0 Kb.
TEST_F(MozillaWashersTest, WithoutProfilesNothingIsWashedAndTheLineIsStillWritten) {
    Wash(WashFirefox, wlitFirefox_Bookmarks);
    Wash(WashNetscape, wlitNetscape_Bookmarks);
    const std::string log = Log();
    EXPECT_NE(log.find(" Washing: Firefox Bookmarks Data {0/0 Kb}"), std::string::npos);
    EXPECT_NE(log.find(" Washing: Netscape Bookmarks Data {0/0 Kb}"), std::string::npos);
}

TEST(MozillaWashersRegistration, EveryFirefoxAndNetscapeObjectHasItsWasher) {
    WasherTable table;
    RegisterMozillaWashers(table);
    // Walks every type from the first Firefox object to the last Netscape one. Types after the
    // Firefox block and before the Netscape block must find no washer.
    for (int type = wlitFirefox_Visited_Typed_Urls; type <= wlitNetscape_Bookmarks; ++type) {
        TWashListItem item;
        item.ItemType = static_cast<TWashListItemType>(type);
        const bool mozilla = (type <= wlitFirefox_Bookmarks) || type >= wlitNetscape_Visited_Typed_Urls;
        EXPECT_EQ(table.Find(item) != nullptr, mozilla) << type;
    }
}

}  // namespace
