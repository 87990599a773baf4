// Today's browsers: the shipped plug-in objects and the built-in Firefox
// objects on profiles planted in the sandbox's real application-data folders
// as Windows lays them out. Each object must remove exactly what it names in
// every profile, a test run must list exactly that beforehand, nothing else
// may change, and nothing at all while the browser runs.
#include <functional>
#include <map>
#include <set>

#include "Availability.h"
#include "BrowserWasherFixture.h"
#include "MailStoreFixture.h"
#include "MozillaWashers.h"
#include "PluginObjects.h"
#include "UserObjectWashers.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;
using BrowserWasherTest::Names;
using Paths = std::set<std::string>;

// Files (with their sizes) and folders ("\" at the end) below a root.
using Tree = std::map<std::string, long long>;

Tree TreeOf(const std::string& root, const std::string& below = "") {
    Tree tree;
    for (const std::string& name : TestSupport::ListNames(root + below)) {
        const std::string relative = below + name;
        const std::string path = root + relative;
        if (Erasix::FolderExists(path + "\\") && !Erasix::IsReparsePoint(path)) {
            tree[relative + "\\"] = 0;
            tree.merge(TreeOf(root, relative + "\\"));
        } else {
            WIN32_FILE_ATTRIBUTE_DATA data;
            tree[relative] = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : -1;
        }
    }
    return tree;
}

// What went from `before` to `after`; fails the test for anything new or changed.
Paths Removed(const Tree& before, const Tree& after) {
    Paths removed;
    for (const auto& [path, size] : before) {
        const auto found = after.find(path);
        if (found == after.end())
            removed.insert(path);
        else
            EXPECT_EQ(found->second, size) << "changed: " << path;
    }
    for (const auto& [path, size] : after)
        EXPECT_TRUE(before.count(path)) << "new: " << path;
    return removed;
}

// A Chromium profile as today's browsers leave it: each file names the object
// that removes it, or "" for what no object may touch.
const std::map<std::string, std::string> kChromiumProfile = {
    {"Cache\\Cache_Data\\data_0", "Cache"},
    {"Cache\\Cache_Data\\f_000001", "Cache"},
    {"Code Cache\\js\\index", "Cache"},
    {"Code Cache\\wasm\\index-dir\\the-real-index", "Cache"},
    {"GPUCache\\data_1", "Cache"},
    {"DawnGraphiteCache\\data_0", "Cache"},
    {"DawnWebGPUCache\\index", "Cache"},
    {"Network\\Cookies", "Cookies"},
    {"Network\\Cookies-journal", "Cookies"},
    {"Cookies", "Cookies"},  // where older profiles keep them
    {"Local Storage\\leveldb\\000003.log", "Site_Data"},
    {"Session Storage\\000005.ldb", "Site_Data"},
    {"IndexedDB\\https_example.com_0.indexeddb.leveldb\\000003.log", "Site_Data"},
    {"History", "History"},
    {"History-journal", "History"},
    {"Visited Links", "History"},
    {"Top Sites", "History"},
    {"Shortcuts", "History"},
    {"Sessions\\Session_13350000000000000", "Sessions"},
    {"Sessions\\Tabs_13350000000000000", "Sessions"},
    {"Current Session", "Sessions"},
    {"Last Tabs", "Sessions"},
    // Bookmarks, saved passwords, form entries with the search engines,
    // settings, extensions: never.
    {"Bookmarks", ""},
    {"Login Data", ""},
    {"Web Data", ""},
    {"Web Data-journal", ""},
    {"Preferences", ""},
    {"Favicons", ""},
    {"Extensions\\abcdefgh\\1.0_0\\manifest.json", ""},
    {"Network\\Network Persistent State", ""},
};

// Emptied folders that go with their files, relative to a profile.
const std::map<std::string, Names> kChromiumEmptiedFolders = {
    {"Cache", {"Cache\\Cache_Data\\", "Code Cache\\js\\", "Code Cache\\wasm\\", "Code Cache\\wasm\\index-dir\\"}},
    {"Site_Data", {"Local Storage\\leveldb\\", "IndexedDB\\https_example.com_0.indexeddb.leveldb\\"}},
};

constexpr char kStandInClass[] = "PurlexStandInBrowser";

const char* const kObjects[] = {"Cache", "Cookies", "Site_Data", "History", "Sessions"};

struct Chromium {
    const char* Key;
    const char* Data;  // below the local application-data folder
    const char* Program;
};
const Chromium kChromiumBrowsers[] = {
    {"Chrome", "Google\\Chrome\\User Data\\", "chrome.exe"},
    {"Edge", "Microsoft\\Edge\\User Data\\", "msedge.exe"},
    {"Brave", "BraveSoftware\\Brave-Browser\\User Data\\", "brave.exe"},
    {"Vivaldi", "Vivaldi\\User Data\\", "vivaldi.exe"},
};
// Two profiles, one with blanks in its name.
const char* const kChromiumProfiles[] = {"Default\\", "Profile 1\\"};

class TodaysBrowsers : public BrowserWasherTest::BrowserWasherFixture {
protected:
    // The shipped definition of `key`, as the program loads it.
    static TWashListItem Shipped(const std::string& key) {
        static const TiDbRecFile file(TestSupport::ExeFolder() + "..\\..\\..\\bin\\purlex_2431.dat");
        for (const TPluginRecord& record : file.Records())
            if (IsPluginObjectKey(record.KeyText) && PluginKeyOf(record.KeyText) == key)
                return MakePluginEntry(record, 44, true);
        ADD_FAILURE() << "not shipped: " << key;
        return {};
    }

    bool WashShipped(const std::string& key) {
        const TWashListItem item = Shipped(key);
        return item.PluginItem && WashPluginObject(WasherCall{run_, item, 0});
    }

    // The paths a test run listed, files and folders.
    Paths Listed() const {
        Paths paths;
        for (std::string line : host_.TestLines) {
            if (line.rfind("BLR ", 0) != 0) continue;
            line = line.substr(4);
            const std::string folder = " (folder)";
            if (line.size() > folder.size() && line.compare(line.size() - folder.size(), folder.size(), folder) == 0)
                line.erase(line.size() - folder.size());
            for (int blank = 0; blank < 2; ++blank)
                line.erase(line.rfind(' '));
            paths.insert(line);
        }
        return paths;
    }

    // Runs `wash` as a test run and then for real: both must find exactly
    // `expected` (full paths) below `root`, the test run changing nothing.
    void ExpectWashes(const std::string& root, const std::function<bool()>& wash, const Paths& expected) {
        const Tree before = TreeOf(root);
        MakeTestRun();
        host_.TestLines.clear();
        EXPECT_TRUE(wash());
        EXPECT_EQ(Listed(), expected);
        EXPECT_EQ(TreeOf(root), before);
        state_.TestRun = false;

        EXPECT_TRUE(wash());
        Paths removed;
        for (const std::string& path : Removed(before, TreeOf(root)))
            removed.insert(root + path);
        EXPECT_EQ(removed, expected);
    }

    void PlantChromium(const std::string& data) {
        for (const char* profile : kChromiumProfiles)
            for (const auto& [file, object] : kChromiumProfile)
                Plant(data + profile + file, 10);
        Plant(data + "GrShaderCache\\data_0", 10);
        Plant(data + "Local State", 10);
        Plant(data + "Crashpad\\settings.dat", 10);
    }

    // What one object of a Chromium browser removes: its files and emptied
    // folders in both profiles, and the shader cache beside them.
    static Paths ChromiumTargets(const std::string& data, const std::string& object) {
        Paths paths;
        for (const char* profile : kChromiumProfiles) {
            for (const auto& [file, owner] : kChromiumProfile)
                if (owner == object) paths.insert(data + profile + file);
            if (const auto folders = kChromiumEmptiedFolders.find(object); folders != kChromiumEmptiedFolders.end())
                for (const std::string& folder : folders->second)
                    paths.insert(data + profile + folder);
        }
        if (object == "Cache") paths.insert(data + "GrShaderCache\\data_0");
        return paths;
    }
};

TEST_F(TodaysBrowsers, EachChromiumObjectRemovesExactlyWhatItNamesInEveryProfile) {
    for (const Chromium& browser : kChromiumBrowsers) {
        SCOPED_TRACE(browser.Key);
        const std::string data = local_ + browser.Data;
        const std::string prefix = std::string("wlitPlugin_") + browser.Key + "_";
        for (const char* object : kObjects) {
            const TWashListItem item = Shipped(prefix + object);
            ASSERT_TRUE(item.PluginItem) << object;
            EXPECT_FALSE(PluginObjectAvailable(*item.PluginItem)) << "not installed: " << object;
        }
        PlantChromium(data);

        for (const char* object : kObjects) {
            SCOPED_TRACE(object);
            const TWashListItem item = Shipped(prefix + object);
            ASSERT_TRUE(item.PluginItem);
            EXPECT_TRUE(PluginObjectAvailable(*item.PluginItem));
            EXPECT_EQ(item.PluginItem->Program, browser.Program);
            ExpectWashes(
                data,
                [&] {
                    return WashPluginObject(WasherCall{run_, item, 0});
                },
                ChromiumTargets(data, object));
        }
        // What stays: every file that belongs to no object, and the folders.
        for (const char* profile : kChromiumProfiles)
            for (const auto& [file, object] : kChromiumProfile)
                EXPECT_EQ(TestSupport::Exists(data + profile + file), object.empty()) << profile << file;
        EXPECT_TRUE(TestSupport::Exists(data + "Default\\Cache\\"));
        EXPECT_TRUE(TestSupport::Exists(data + "Profile 1\\Local Storage\\"));
        EXPECT_TRUE(TestSupport::Exists(data + "Local State"));
    }
}

TEST_F(TodaysBrowsers, OperaKeepsItsProfileInItsOwnFolderAndItsCachesLocally) {
    const std::string roaming = appData_ + "Opera Software\\Opera Stable\\";
    const std::string local = local_ + "Opera Software\\Opera Stable\\";
    for (const auto& [file, object] : kChromiumProfile)
        if (file.find("Cache") == std::string::npos) Plant(roaming + file, 10);
    Plant(roaming + "Default\\Network\\Cookies", 10);  // the layout of newer versions
    Plant(local + "Cache\\Cache_Data\\data_0", 10);
    Plant(local + "Code Cache\\js\\index", 10);

    ExpectWashes(local_ + "Opera Software\\", [&] { return WashShipped("wlitPlugin_Opera_Cache"); },
                 {local + "Cache\\Cache_Data\\data_0", local + "Cache\\Cache_Data\\", local + "Code Cache\\js\\index",
                  local + "Code Cache\\js\\"});
    ExpectWashes(roaming, [&] { return WashShipped("wlitPlugin_Opera_Cookies"); },
                 {roaming + "Network\\Cookies", roaming + "Network\\Cookies-journal", roaming + "Cookies",
                  roaming + "Default\\Network\\Cookies"});
    EXPECT_TRUE(TestSupport::Exists(roaming + "Bookmarks"));
    EXPECT_TRUE(TestSupport::Exists(roaming + "Web Data"));
}

class TodaysFirefox : public TodaysBrowsers {
protected:
    void SetUp() override {
        TodaysBrowsers::SetUp();
        // profiles.ini places both profiles below "Profiles"; one name has blanks.
        TestSupport::MakeFolders(appData_ + "Mozilla\\Firefox\\");
        TestSupport::WriteBytes(appData_ + "Mozilla\\Firefox\\profiles.ini",
                                "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\n"
                                "Path=Profiles/k3x9a1b2.default-release\r\n\r\n"
                                "[Profile1]\r\nName=work\r\nIsRelative=1\r\nPath=Profiles/x7y8 work profile\r\n");
        for (const char* profile : kProfiles) {
            for (const char* file :
                 {"cookies.sqlite", "cookies.sqlite-wal", "cookies.sqlite-shm", "formhistory.sqlite",
                  "formhistory.sqlite-wal", "sessionstore.jsonlz4", "sessionstore-backups\\recovery.jsonlz4",
                  "sessionstore-backups\\previous.jsonlz4", "storage\\default\\https+++example.com\\ls\\data.sqlite",
                  "storage\\default\\https+++example.com\\idb\\1234.sqlite", "webappsstore.sqlite",
                  // Never: bookmarks and history together, passwords, settings, extensions.
                  "places.sqlite", "places.sqlite-wal", "favicons.sqlite", "logins.json", "key4.db", "prefs.js",
                  "extensions\\addon@example.xpi", "storage\\permanent\\chrome\\idb\\1.sqlite",
                  "bookmarkbackups\\bookmarks-2026-12-01.jsonlz4"})
                Plant(Roaming(profile) + file, 10);
            TestSupport::MakeFolders(Roaming(profile) + "minidumps\\");  // an empty folder stays too
            for (const char* file : {"cache2\\entries\\0A1B2C3D", "cache2\\index",
                                     "startupCache\\startupCache.8.little", "thumbnails\\a.png"})
                Plant(Local(profile) + file, 10);
        }
    }
    std::string Roaming(const std::string& profile) const {
        return appData_ + "Mozilla\\Firefox\\Profiles\\" + profile;
    }
    std::string Local(const std::string& profile) const { return local_ + "Mozilla\\Firefox\\Profiles\\" + profile; }
    // Each file name in both profiles, in the roaming or the local halves.
    Paths InBoth(bool local, const Names& files) const {
        Paths paths;
        for (const char* profile : kProfiles)
            for (const std::string& file : files)
                paths.insert((local ? Local(profile) : Roaming(profile)) + file);
        return paths;
    }

    static constexpr const char* kProfiles[] = {"k3x9a1b2.default-release\\", "x7y8 work profile\\"};
};

TEST_F(TodaysFirefox, EachObjectRemovesExactlyWhatItNamesInEveryProfile) {
    const std::string roaming = appData_ + "Mozilla\\";
    const std::string local = local_ + "Mozilla\\";
    ExpectWashes(
        roaming, [&] { return Wash(WashFirefox, wlitFirefox_Cookies); },
        InBoth(false, {"cookies.sqlite", "cookies.sqlite-wal", "cookies.sqlite-shm"}));
    ExpectWashes(
        local, [&] { return Wash(WashFirefox, wlitFirefox_Cache); },
        InBoth(true, {"cache2\\entries\\0A1B2C3D", "cache2\\entries\\", "cache2\\index"}));
    ExpectWashes(
        local, [&] { return WashShipped("wlitPlugin_Firefox_Profile_Cache"); },
        InBoth(true, {"startupCache\\startupCache.8.little", "startupCache\\", "thumbnails\\a.png", "thumbnails\\",
                      "cache2\\"}));
    ExpectWashes(
        roaming, [&] { return WashShipped("wlitPlugin_Firefox_Session_History"); },
        InBoth(false, {"sessionstore.jsonlz4", "sessionstore-backups\\recovery.jsonlz4",
                       "sessionstore-backups\\previous.jsonlz4"}));
    ExpectWashes(
        roaming, [&] { return WashShipped("wlitPlugin_Firefox_Form_History"); },
        InBoth(false, {"formhistory.sqlite", "formhistory.sqlite-wal"}));
    ExpectWashes(
        roaming, [&] { return WashShipped("wlitPlugin_Firefox_Site_Data"); },
        InBoth(
            false,
            {"storage\\default\\https+++example.com\\ls\\data.sqlite", "storage\\default\\https+++example.com\\ls\\",
             "storage\\default\\https+++example.com\\idb\\1234.sqlite", "storage\\default\\https+++example.com\\idb\\",
             "storage\\default\\https+++example.com\\", "webappsstore.sqlite"}));
    for (const char* profile : kProfiles) {
        EXPECT_TRUE(TestSupport::Exists(Local(profile)));
        EXPECT_TRUE(TestSupport::Exists(Roaming(profile) + "places.sqlite"));
        EXPECT_TRUE(TestSupport::Exists(Roaming(profile) + "minidumps\\"));
        EXPECT_TRUE(TestSupport::Exists(Roaming(profile) + "storage\\default\\"));
    }
}

// While the browser runs, none of its objects washes anything, and the log
// says so as it does for the mail program; another browser's objects go on.
TEST_F(TodaysFirefox, NothingIsWashedWhileItsBrowserRuns) {
    const std::string chrome = local_ + "Google\\Chrome\\User Data\\";
    PlantChromium(chrome);
    const Tree firefoxBefore = TreeOf(appData_ + "Mozilla\\");
    const Tree chromeBefore = TreeOf(chrome);
    // The stand-ins' windows are of no browser's class: the window tests of
    // other test programs on the same desktop must not find them.
    MailTest::MailProgram firefox(kStandInClass, "firefox.exe");
    ASSERT_TRUE(firefox.Started());

    EXPECT_FALSE(Wash(WashFirefox, wlitFirefox_Cookies));
    EXPECT_FALSE(WashShipped("wlitPlugin_Firefox_Site_Data"));
    EXPECT_EQ(Entries(), "0/0 Kb");
    EXPECT_EQ(TreeOf(appData_ + "Mozilla\\"), firefoxBefore);
    const std::string log = Log();
    for (const char* line :
         {" Washing: Firefox Cookies\r\n", " firefox.exe is active, Washing Firefox Cookies aborted\r\n",
          " Washing: Firefox Cookies Complete {0/0 Kb}\r\n",
          " Washing: Plugin Data Firefox Site Data (current versions)\r\n",
          " firefox.exe is active, Washing Firefox Site Data (current versions) aborted\r\n",
          " Washing: Plugin Data Firefox Site Data (current versions) Complete {0/0 Kb}\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    EXPECT_TRUE(WashShipped("wlitPlugin_Chrome_Cookies"));
    EXPECT_EQ(Removed(chromeBefore, TreeOf(chrome)).size(), 6u);
    {
        MailTest::MailProgram browser(kStandInClass, "chrome.exe");
        ASSERT_TRUE(browser.Started());
        const Tree before = TreeOf(chrome);
        MakeTestRun();
        EXPECT_FALSE(WashShipped("wlitPlugin_Chrome_History"));
        EXPECT_EQ(LinesWith("chrome.exe is active, Washing Google Chrome History and Download List aborted").size(),
                  1u);
        state_.TestRun = false;
        EXPECT_FALSE(WashShipped("wlitPlugin_Chrome_History"));
        EXPECT_EQ(TreeOf(chrome), before);
    }
    firefox.End();
    EXPECT_TRUE(Wash(WashFirefox, wlitFirefox_Cookies));
    EXPECT_EQ(Entries(), EntriesText(6, 60));
}

}  // namespace
