// The Microsoft accessory and Office washers on the sandbox's real keys and
// folders (each emptied or planted for the test and put back afterwards).
#include "AccessoryWashers.h"
#include "OfficeWashers.h"

#include "DriveRoots.h"
#include "RegistryAccess.h"
#include "ShellFolders.h"
#include "WashLevels.h"
#include "WashTexts.h"
#include "WasherFixture.h"

// This test program's washer table holds only the accessory and Office families.
void WashTest::RegisterFixtureWashers(Purlex::WasherTable& table) {
    Purlex::RegisterAccessoryWashers(table);
    Purlex::RegisterOfficeWashers(table);
}

namespace {

using namespace Purlex;
using WashTest::FreshKey;
using WashTest::Names;

const std::string kOffice = "Software\\Microsoft\\Office";

class MicrosoftAppWashers : public WashTest::WasherFixture {};

// Numbering stops at the missing File3, so only File1 and File2 count. Each "C:\a.tif" is 9 bytes,
// shown as 0.01 Kb, and the two give 18 bytes, which is 0.02 Kb.
TEST_F(MicrosoftAppWashers, RecentFileListsEndAtTheFirstMissingNumber) {
    const std::string applets = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\";
    const std::pair<TWashListItemType, std::string> lists[] = {
        {wlitMS_Imaging_History, "Software\\Kodak\\Imaging\\Recent File List"},
        {wlitMS_Paint_History, applets + "Paint\\Recent File List"},
        {wlitMS_WordPad_History, applets + "WordPad\\Recent File List"},
    };
    for (const auto& [type, path] : lists) {
        SCOPED_TRACE(ItemTypeNames[type]);
        FreshKey key(HKEY_CURRENT_USER, path);
        for (const char* name : {"File1", "File2", "File4", "Settings"})
            key.SetString(name, "C:\\a.tif");
        // Cleared so that each list's expectation sees only its own lines.
        host_.TestLines.clear();

        ASSERT_TRUE(TestRunOf(type));
        const std::string shown = "HKCU\\" + path + "\\";
        EXPECT_EQ(host_.TestLines, (Names{"DEL " + shown + "File1 \"C:\\a.tif\" 0.01 Kb",
                                          "DEL " + shown + "File2 \"C:\\a.tif\" 0.01 Kb"}));
        // The same fixture now performs the real wash on the key the test run left untouched.
        state_.TestRun = false;
        ASSERT_TRUE(Wash(type));
        EXPECT_EQ(key.Values(), (Names{"File4", "Settings"}));
        EXPECT_EQ(Entries(), "2/0.02 Kb");
    }
}

// Only values inside a version's Excel Recent File List go. The File1 under Common must stay. The
// six values total 72 bytes, which is 0.07 Kb.
TEST_F(MicrosoftAppWashers, ExcelCleansTheListOfEveryVersion) {
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    for (const char* version : {"11.0", "12.0"})
        for (const char* name : {"File1", "File2", "File3"})
            office.SetString(name, "C:\\book.xls", std::string(version) + "\\Excel\\Recent File List");
    office.SetString("File1", "no list here", "Common");

    ASSERT_TRUE(Wash(wlitMS_Excel));

    for (const char* version : {"11.0", "12.0"})
        EXPECT_EQ(office.Values(std::string(version) + "\\Excel\\Recent File List"), Names{});
    EXPECT_EQ(office.Values("Common"), Names{"File1"});
    EXPECT_EQ(Entries(), "6/0.07 Kb");  // six values of 12 bytes
}

// MRU1 has the companion MRUFlags1, MRU2 has none, and MRU4 lies past the missing MRU3, so it is
// kept. Only the companion appears as a line or a label. The two main values give the count of 2,
// while the companion's bytes are added to the size.
TEST_F(MicrosoftAppWashers, AccessPairsCountOncePerMainValueAndReportTheCompanion) {
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    const std::string settings = "11.0\\Access\\Settings";
    office.SetString("MRU1", "C:\\db1.mdb", settings);
    office.SetDword("MRUFlags1", 1, settings);
    office.SetString("MRU2", "C:\\db2.mdb", settings);
    office.SetString("MRU4", "C:\\db4.mdb", settings);

    ASSERT_TRUE(TestRunOf(wlitMS_Access));
    const std::string flags = "HKCU\\" + kOffice + "\\" + settings + "\\MRUFlags1";
    EXPECT_EQ(host_.TestLines, Names{"DEL " + flags + " 0.00 Kb"});
    // Kept so the real wash can be checked against the test run's totals.
    const std::string testRunEntries = Entries();

    state_.TestRun = false;
    host_.Labels.clear();
    ASSERT_TRUE(Wash(wlitMS_Access));
    EXPECT_EQ(host_.Labels, Names{"Deleting " + ShortenForLabel(flags)});
    EXPECT_EQ(office.Values(settings), Names{"MRU4"});
    EXPECT_EQ(Entries(), "2/0.03 Kb");  // 11 + 4 + 11 bytes
    EXPECT_EQ(testRunEntries, Entries());
}

// LastFile1 to LastFile4 and MyLastFile go, and LastDir and Toolbars stay. That is five values of
// 12 bytes, or 60 bytes, which is 0.06 Kb.
TEST_F(MicrosoftAppWashers, VisioDeletesOnlyTheLastFileValues) {
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    const std::string application = "11.0\\Visio\\Application";
    for (const char* name : {"LastFile1", "LastFile2", "LastFile3", "LastFile4", "MyLastFile", "LastDir", "Toolbars"})
        office.SetString(name, "C:\\plan.vsd", application);

    ASSERT_TRUE(Wash(wlitMS_Visio));

    EXPECT_EQ(office.Values(application), (Names{"LastDir", "Toolbars"}));
    EXPECT_EQ(Entries(), "5/0.06 Kb");
}

// The 100-byte binary Settings value shows no text and 0.10 Kb. The 5-byte string "text" shows
// 0.00 Kb. Together they make 105 bytes, which is 0.10 Kb. Toolbars beside it is kept.
TEST_F(MicrosoftAppWashers, WordDeletesItsSettingsValueOfEveryVersion) {
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    office.SetBinary("Settings", std::string(100, 's'), "11.0\\Word\\Data");
    office.SetBinary("Toolbars", "t", "11.0\\Word\\Data");
    office.SetString("Settings", "text", "12.0\\Word\\Data");

    ASSERT_TRUE(TestRunOf(wlitMS_Word));
    const std::string shown = "HKCU\\" + kOffice + "\\";
    EXPECT_EQ(host_.TestLines, (Names{"DEL " + shown + "11.0\\Word\\Data\\Settings \"\" 0.10 Kb",
                                      "DEL " + shown + "12.0\\Word\\Data\\Settings \"text\" 0.00 Kb"}));

    state_.TestRun = false;
    ASSERT_TRUE(Wash(wlitMS_Word));
    EXPECT_EQ(office.Values("11.0\\Word\\Data"), Names{"Toolbars"});
    EXPECT_EQ(office.Values("12.0\\Word\\Data"), Names{});
    EXPECT_EQ(Entries(), "2/0.10 Kb");
}

// The Office object's work does not depend on the version, so it runs once per
// version key. A test run lists each entry once, as many as the wash removes.
TEST_F(MicrosoftAppWashers, OfficeTestRunOverTwoVersionsCountsWhatTheWashRemoves) {
    // Two version keys make the Office work run twice. RecentDocs holds a 512-byte "0" and an
    // 8-byte MRUListEx, and the Recent folder holds a 512-byte link. That gives three entries of
    // 1032 bytes, shown as 1 Kb. The ".doc" subkey's value must survive.
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    office.SetString("x", "", "11.0\\Common");
    office.SetString("x", "", "12.0\\Common");
    FreshKey recentDocs(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs");
    recentDocs.SetBinary("0", std::string(512, 'r'));
    recentDocs.SetBinary("MRUListEx", std::string(8, 'm'));
    recentDocs.SetBinary("0", "per type", ".doc");
    const WashTest::PlantedFolder recent(GetShellFolder(ftAppData), "Microsoft\\Office\\Recent\\");
    TestSupport::WriteSized(recent.path() + "report.doc.lnk", 512);

    ASSERT_TRUE(TestRunOf(wlitMS_Office));
    EXPECT_EQ(host_.TestLines.size(), 3u);
    EXPECT_EQ(LinesWith("report.doc.lnk").size(), 1u);
    const std::string testRunEntries = Entries();
    EXPECT_EQ(recentDocs.Values(), (Names{"0", "MRUListEx"}));

    state_.TestRun = false;
    ASSERT_TRUE(Wash(wlitMS_Office));
    EXPECT_EQ(Entries(), testRunEntries);
    EXPECT_EQ(Entries(), "3/1 Kb");
    EXPECT_EQ(recentDocs.Values(), Names{});
    EXPECT_EQ(recentDocs.Values(".doc"), Names{"0"});
    EXPECT_EQ(TestSupport::ListNames(recent.path()), Names{});
}

// The Office key is hidden, so both washers must report nothing. The RecentDocs and FrontPage
// values they would otherwise touch must remain.
TEST_F(MicrosoftAppWashers, OfficeAndFrontPageNeedAnOfficeKey) {
    const WashTest::HiddenKey office(HKEY_CURRENT_USER, kOffice);
    FreshKey recentDocs(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs");
    recentDocs.SetString("a", "doc");
    FreshKey frontPage(HKEY_CURRENT_USER,
                       "Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent File List");
    frontPage.SetString("File1", "C:\\web.htm");

    for (const auto type : {wlitMS_Office, wlitMS_FrontPage}) {
        ASSERT_TRUE(Wash(type));
        EXPECT_EQ(Entries(), "0/0 Kb");
    }
    EXPECT_EQ(recentDocs.Values(), Names{"a"});
    EXPECT_EQ(frontPage.Values(), Names{"File1"});
}

// LastType1 is the companion of LastFile1 and is the only line shown. The wash still removes all
// three values. Two main values count, and 11 + 5 + 11 bytes make 0.03 Kb.
TEST_F(MicrosoftAppWashers, PhotoEditorPairsOfEveryKeyAndNothingWithoutIt) {
    const std::string photo = "Software\\Microsoft\\Photo Editor";
    {
        FreshKey key(HKEY_CURRENT_USER, photo);
        key.SetString("LastFile1", "C:\\cat.jpg", "3.0\\Microsoft Photo Editor");
        key.SetString("LastType1", "JPEG", "3.0\\Microsoft Photo Editor");
        key.SetString("LastFile2", "C:\\dog.jpg", "3.0\\Microsoft Photo Editor");

        ASSERT_TRUE(TestRunOf(wlitMS_Photo_Editor));
        EXPECT_EQ(host_.TestLines,
                  Names{"DEL HKCU\\" + photo + "\\3.0\\Microsoft Photo Editor\\LastType1 \"JPEG\" 0.00 Kb"});
        state_.TestRun = false;
        ASSERT_TRUE(Wash(wlitMS_Photo_Editor));
        EXPECT_EQ(key.Values("3.0\\Microsoft Photo Editor"), Names{});
        EXPECT_EQ(Entries(), "2/0.03 Kb");
    }
    // With the key hidden, a test run must find nothing and post no labels.
    const WashTest::HiddenKey missing(HKEY_CURRENT_USER, photo);
    host_.Labels.clear();
    host_.TestLines.clear();
    ASSERT_TRUE(TestRunOf(wlitMS_Photo_Editor));
    EXPECT_EQ(Entries(), "0/0 Kb");
    EXPECT_EQ(host_.Labels, Names{});
}

// Each listed key gets File1, Max Display and a subkey Below. The wash must empty the key itself,
// including Max Display, but leave the subkey.
TEST_F(MicrosoftAppWashers, ListsOfInfoPathPowerPointAndPublisher) {
    FreshKey office(HKEY_CURRENT_USER, kOffice);
    const std::pair<TWashListItemType, Names> apps[] = {
        {wlitMS_InfoPath, {"InfoPath\\Recent File List", "InfoPath\\Recent Templates"}},
        {wlitMS_PowerPoint, {"PowerPoint\\Recent File List"}},
        {wlitMS_Publisher, {"Publisher\\Recent File List"}},
    };
    for (const auto& [type, keys] : apps) {
        SCOPED_TRACE(ItemTypeNames[type]);
        for (const auto& key : keys) {
            office.SetString("File1", "C:\\x", "11.0\\" + key);
            office.SetString("Max Display", "9", "11.0\\" + key);
            office.SetString("File1", "C:\\x", "11.0\\" + key + "\\Below");
        }
        ASSERT_TRUE(Wash(type));
        for (const auto& key : keys) {
            EXPECT_EQ(office.Values("11.0\\" + key), Names{});
            EXPECT_EQ(office.Values("11.0\\" + key + "\\Below"), Names{"File1"});  // not recursive
        }
    }
}

struct ClearedFileCase {
    TWashListItemType type;
    std::string folder;  // an existing base folder
    std::string relative;
    std::string name;
};

// Files that are cleared: at level 1 counted and left as they are; at an
// overwriting level kept under their name with length 0.
TEST_F(MicrosoftAppWashers, ClearedFilesKeepTheirNames) {
    // The HTML Help case uses the AppData folder, the NetMeeting case uses Program Files, and the
    // scandisk case uses the Windows drive root.
    const ClearedFileCase files[] = {
        {wlitMS_HTML_Help_History, GetShellFolder(ftAppData), "Microsoft\\HTML Help\\", "hh.dat"},
        {wlitMS_Netmeeting_History, GetShellFolder(ftProgramFiles), "NetMeeting\\", "calllog.dat"},
        {wlitMS_Scandisk_Log, WindowsDriveRoot(), "", "scandisk.log"},
    };
    // Each pair is a wash level and the file content expected after that wash. The 7-byte
    // "history" counts as 0.01 Kb at both levels.
    const std::pair<int, std::string> levels[] = {{0, "history"}, {4, ""}};
    for (const auto& file : files) {
        for (const auto& [level, left] : levels) {
            SCOPED_TRACE(std::string(ItemTypeNames[file.type]) + " at level " + std::to_string(level));
            // Stops the case early if the base folder could not be found.
            ASSERT_FALSE(file.folder.empty());
            const WashTest::PlantedFolder folder(file.folder, file.relative);
            const std::string path = folder.path() + file.name;
            TestSupport::WriteBytes(path, "history");
            // A neighbour file proves that only the named file is touched.
            TestSupport::WriteBytes(folder.path() + "other.dat", "other");
            state_.Wipe = WashLevelSettings(level);

            ASSERT_TRUE(Wash(file.type));

            EXPECT_EQ(TestSupport::ReadBytes(path), left);
            EXPECT_EQ(TestSupport::ReadBytes(folder.path() + "other.dat"), "other");
            EXPECT_EQ(Entries(), "1/0.01 Kb");
            // Removes both planted files so the next level starts from fresh content.
            DeleteFileA(path.c_str());
            DeleteFileA((folder.path() + "other.dat").c_str());
        }
    }
}

TEST_F(MicrosoftAppWashers, NetmeetingDeletesItsCallList) {
    FreshKey calls(HKEY_CURRENT_USER, "Software\\Microsoft\\Conferencing\\UI\\CallMRU");
    calls.SetString("Name0", "Bob");
    calls.SetString("Addr0", "10.0.0.1");

    ASSERT_TRUE(Wash(wlitMS_Netmeeting_History));

    EXPECT_EQ(calls.Values(), Names{});
    EXPECT_EQ(Entries(), "2/0.01 Kb");
}

// Plants the HKLM VolumeCaches key whose Folder value each test sets.
class DownloadFolder : public MicrosoftAppWashers {
protected:
    WashTest::PlantedKey key_{HKEY_LOCAL_MACHINE,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\"
                              "Active Setup Temp Folders"};
};

TEST_F(DownloadFolder, WashesWhatPrecedesTheBarAndKeepsTheFolder) {
    const std::string setup = dir_ / "Setup\\";
    const std::string other = dir_ / "Other\\";
    TestSupport::MakeFolders(setup + "cab\\");
    TestSupport::MakeFolders(other);
    TestSupport::WriteSized(setup + "setup.exe", 1024);
    TestSupport::WriteSized(setup + "cab\\one.cab", 1024);
    TestSupport::WriteBytes(other + "stays.txt", "x");
    // Only the folder before the bar is washed. The folder after it must keep its file.
    key_.SetString("Folder", setup + "|" + other);

    ASSERT_TRUE(Wash(wlitMS_Download_Folder));

    EXPECT_TRUE(TestSupport::Exists(setup));
    EXPECT_EQ(TestSupport::ListNames(setup), Names{});
    EXPECT_EQ(TestSupport::ListNames(other), Names{"stays.txt"});
    EXPECT_EQ(Entries(), "3/2 Kb");  // two files and the emptied cab folder
}

// None of these names a folder of setup's downloads; a wrong reading could
// name the root of a drive or the Windows folder.
TEST_F(DownloadFolder, ValuesThatNameNoDownloadFolderWashNothing) {
    // These cover empty and bar-led values, drive roots in several spellings, a ".." that climbs
    // to a root, the system folder itself, a relative path and a missing folder. None of them may
    // post a label or count an entry.
    const std::string windows = GetShellFolder(ftWindows32);
    const std::string values[] = {
        "",
        "|" + dir_.path(),
        "C:\\",
        "C:\\\\",
        "C:\\.",
        "C:\\Windows\\..",
        windows,
        windows.substr(0, windows.size() - 1) + "\\|C:\\Other",
        "relative\\folder",
        dir_ / "missing\\",
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        key_.SetString("Folder", value);
        host_.Labels.clear();
        ASSERT_TRUE(Wash(wlitMS_Download_Folder));
        EXPECT_EQ(host_.Labels, Names{});
        EXPECT_EQ(Entries(), "0/0 Kb");
    }
}

}  // namespace
