// The "IE Active X / Spyware" tab and the IE Downloaded Program Files washer
// on ActiveX caches built in the sandbox: the Windows folder's "Downloaded
// Program Files" and a second cache folder in a scratch folder, both named by
// the real "ActiveX Cache" key, components registered in the real code store,
// class and module keys (kept aside and put back), a real COM server that
// regsvr32 unregisters and INF files whose uninstall section the setup
// library runs.
#include <algorithm>

#include "ActiveXList.h"
#include "ActiveXUnits.h"
#include "ActiveXWashers.h"
#include "InternetFixture.h"
#include "InternetWashers.h"
#include "ShellFolders.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace InternetTest;
using TestSupport::Exists;
using TestSupport::ListNames;

namespace {

// Its values "0", "1" and so on each name one ActiveX cache folder; SetUp writes the two sandbox
// caches here under the local machine.
constexpr char kCacheKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ActiveX Cache";
constexpr char kTestsKey[] = "Software\\Purlex Tests";
// Written by the test server and by the test INF files.
constexpr char kRegistrationsKey[] = "Software\\Purlex Tests\\ActiveX Server";
// The test INF files' AddReg lines write their markers below this key, which lies under kTestsKey
// and so is covered by marks_.
constexpr char kUninstallsKey[] = "Software\\Purlex Tests\\ActiveX Inf";

const std::string kOne = "{7A5C0001-0000-4000-8000-00000000AC01}";    // INF component
const std::string kTwo = "{7A5C0002-0000-4000-8000-00000000AC02}";    // INF component, class without a name
const std::string kThree = "{7A5C0003-0000-4000-8000-00000000AC03}";  // OSD component
const std::string kGone = "{7A5C0004-0000-4000-8000-00000000AC04}";   // its files are gone
const std::string kBare = "Bare Unit";                                // no download information

// A unit's key, its download information key (holding INF or OSD paths) and its class key under
// HKEY_CLASSES_ROOT are all built from the unit string.
std::string UnitKey(const std::string& unit) {
    return std::string(kDistributionUnitsKey) + "\\" + unit;
}
std::string InfoKey(const std::string& unit) {
    return UnitKey(unit) + "\\DownloadInformation";
}
std::string ClassKey(const std::string& unit) {
    return "CLSID\\" + unit;
}
// Windows names a server's module key with forward slashes ("C:/WINDOWS/...").
std::string ModuleKey(std::string server) {
    std::replace(server.begin(), server.end(), '\\', '/');
    return std::string(kModuleUsageKey) + "\\" + server;
}

// Returns -1 when the attributes cannot be read; otherwise it joins the high and low 32-bit halves
// of the size.
long long SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The log's lines after its start line, each without its time stamp.
Names LogLines(const std::string& log) {
    Names lines;
    // Starts at the end of the first line, so the start line is skipped; each pass then reads up
    // to the next CRLF, or to the end.
    std::size_t start = log.find("\r\n");
    // Stops when no CRLF remains or when the last one ends the text, so a trailing CRLF adds no
    // empty line.
    while (start != std::string::npos && start + 2 < log.size()) {
        start += 2;
        const std::size_t end = log.find("\r\n", start);
        std::string line = log.substr(start, end - start);
        // A leading stamp such as "12:34:56" has colons at 2 and 5; erasing its 8 characters keeps
        // whatever follows.
        if (line.size() >= 8 && line[2] == ':' && line[5] == ':') line.erase(0, 8);
        lines.push_back(line);
        start = end;
    }
    return lines;
}

// `wanted` occurs in `lines` in this order, other lines between allowed.
bool InOrder(const Names& lines, const Names& wanted) {
    auto at = lines.begin();
    for (const auto& line : wanted) {
        // Each search starts just past the previous match, so a line wanted twice needs two
        // occurrences; an empty wanted list is always in order.
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

class ActiveXFixture : public WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        // cache_ lies in the real Windows folder, so it must not exist beforehand, because
        // TearDown removes its whole tree.
        ASSERT_NE(GetShellFolder(ftWindows32), kNoSuchFolder);
        ASSERT_FALSE(Exists(cache_)) << "left over in the sandbox: " << cache_;
        // Each cache as Internet Explorer makes it: the shell's view file inside.
        for (const auto& cache : {cache_, second_}) {
            TestSupport::MakeFolders(cache);
            TestSupport::WriteBytes(cache + "desktop.ini", "[.ShellClassInfo]\r\n");
        }
        // The first cache is written without its trailing backslash and the second with it, so
        // both spellings are exercised.
        SetString(HKEY_LOCAL_MACHINE, kCacheKey, "0", cache_.substr(0, cache_.size() - 1));
        SetString(HKEY_LOCAL_MACHINE, kCacheKey, "1", second_);
        // Logging is turned on before the log starts, so the tests can read every line the washer
        // writes.
        options_.LogActivities = true;
        log_.Start();
    }
    void TearDown() override {
        TestSupport::RemoveTree(cache_);
        WasherFixture::TearDown();
    }

    // A copy of the test server, registered by its own entry point.
    static void PlantServer(const std::string& path) {
        // Registration goes through the DLL's own DllRegisterServer rather than regsvr32; the
        // library is freed again so that the wash can delete its file.
        ASSERT_TRUE(CopyFileA((TestSupport::ExeFolder() + "activex_test_server.dll").c_str(), path.c_str(), FALSE))
            << path;
        const HMODULE server = LoadLibraryA(path.c_str());
        ASSERT_NE(server, nullptr) << path;
        using Entry = HRESULT(STDAPICALLTYPE*)();
        const auto registerServer =
            reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(server, "DllRegisterServer")));
        ASSERT_NE(registerServer, nullptr);
        EXPECT_EQ(registerServer(), S_OK);
        FreeLibrary(server);
        ASSERT_TRUE(Registered(path));
    }
    static bool Registered(const std::string& server) {
        // A server counts as registered unless ReadValue reports REG_NONE for the value named by
        // its path.
        return ReadValue(HKEY_CURRENT_USER, kRegistrationsKey, server).Type != REG_NONE;
    }

    // An INF file whose uninstall section (when it has one) leaves `marker` behind.
    static void PlantInf(const std::string& path, const std::string& marker, bool withUninstall = true) {
        std::string text = "[Version]\r\nSignature=\"$CHICAGO$\"\r\n\r\n";
        // With an uninstall section, uninstalling writes the marker as "uninstalled"; without one,
        // only a DefaultInstall section writes it, so an uninstall run leaves no marker.
        if (withUninstall)
            text += "[DefaultUninstall]\r\nAddReg=Marker.Reg\r\n\r\n[Marker.Reg]\r\nHKCU,\"" +
                    std::string(kUninstallsKey) + "\",\"" + marker + "\",,\"uninstalled\"\r\n";
        else
            text += "[DefaultInstall]\r\nAddReg=Marker.Reg\r\n\r\n[Marker.Reg]\r\nHKCU,\"" +
                    std::string(kUninstallsKey) + "\",\"" + marker + "\",,\"installed\"\r\n";
        TestSupport::WriteBytes(path, text);
    }
    static bool Uninstalled(const std::string& marker) {
        return ReadValue(HKEY_CURRENT_USER, kUninstallsKey, marker).Type != REG_NONE;
    }

    // A unit installed from an INF file, with its class, server and module keys.
    static void PlantInfUnit(const std::string& unit, const std::string& displayName, const std::string& inf,
                             const std::string& server) {
        // Four keys: the INF path in the unit's download information, the class's display name,
        // its in-process server path, and the module usage entry owned by the unit.
        SetString(HKEY_LOCAL_MACHINE, InfoKey(unit), "INF", inf);
        SetString(HKEY_CLASSES_ROOT, ClassKey(unit), "", displayName);
        SetString(HKEY_CLASSES_ROOT, ClassKey(unit) + "\\InProcServer32", "", server);
        SetString(HKEY_LOCAL_MACHINE, ModuleKey(server), ".Owner", unit);
    }
    static bool ComponentKeysThere(const std::string& unit, const std::string& server) {
        return KeyExists(HKEY_CLASSES_ROOT, ClassKey(unit)) && KeyExists(HKEY_LOCAL_MACHINE, UnitKey(unit)) &&
               KeyExists(HKEY_LOCAL_MACHINE, ModuleKey(server));
    }
    static bool NoComponentKeys(const std::string& unit, const std::string& server) {
        // Not the negation of ComponentKeysThere: this needs all three keys gone, while that one
        // needs all three present.
        return !KeyExists(HKEY_CLASSES_ROOT, ClassKey(unit)) && !KeyExists(HKEY_LOCAL_MACHINE, UnitKey(unit)) &&
               !KeyExists(HKEY_LOCAL_MACHINE, ModuleKey(server));
    }

    bool Wash(const std::vector<std::string>& keep) {
        item_.ItemType = wlitIE_Downloaded_Program_Files;
        return WashIEDownloadedProgramFiles(Call(), keep);
    }

    // A fresh context over the fixture's fields on every call; it leaves the status callback
    // unset.
    TActiveXPageContext Page() { return {accepted_, list_, state_}; }
    Names ListTexts() const {
        Names texts;
        for (const auto& line : list_)
            texts.push_back(line.Text);
        return texts;
    }
    const TActiveXListLine& Line(const std::string& text) const {
        // Returned when no line has the text, so a lookup can be read without an index check.
        static const TActiveXListLine none{"<none>"};
        for (const auto& line : list_)
            if (line.Text == text) return line;
        return none;
    }
    int LineIndex(const std::string& text) const {
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (list_[i].Text == text) return static_cast<int>(i);
        // -1 when no line has the text, which the click handlers treat as no such line.
        return -1;
    }

    // marks_ covers kTestsKey and so both the server's and the INF files' marker keys; the three
    // class keys cover the test GUIDs' classes.
    SavedKey units_{HKEY_LOCAL_MACHINE, kDistributionUnitsKey};
    SavedKey caches_{HKEY_LOCAL_MACHINE, kCacheKey};
    SavedKey modules_{HKEY_LOCAL_MACHINE, kModuleUsageKey};
    SavedKey classOne_{HKEY_CLASSES_ROOT, ClassKey(kOne)};
    SavedKey classTwo_{HKEY_CLASSES_ROOT, ClassKey(kTwo)};
    SavedKey classThree_{HKEY_CLASSES_ROOT, ClassKey(kThree)};
    SavedKey marks_{HKEY_CURRENT_USER, kTestsKey};

    // Ends in a backslash, so cache_ + name forms a path inside it.
    const std::string cache_ = GetShellFolder(ftWindows32) + "Downloaded Program Files\\";
    const std::string second_ = dir_ / "Second Cache\\";
    std::vector<std::string> accepted_;
    std::vector<TActiveXListLine> list_;
};

using ActiveXWasher = ActiveXFixture;
using ActiveXPage = ActiveXFixture;

TEST_F(ActiveXWasher, UnacceptedComponentsAreUninstalledAndEverythingElseInTheCachesGoes) {
    const std::string inf = cache_ + "Comp One.inf", server = cache_ + "Comp Server.dll";
    PlantInf(inf, "one");
    PlantServer(server);
    PlantInfUnit(kOne, "Comp One Control", inf, server);
    PlantInf(second_ + "Stray Thing.inf", "stray");
    PlantInf(second_ + "No Uninstall.inf", "none", false);
    TestSupport::MakeFolders(second_ + "Sub Folder\\Deeper");
    TestSupport::WriteSized(second_ + "Sub Folder\\inner.bin", 300);
    TestSupport::WriteSized(second_ + "Sub Folder\\Deeper\\x.txt", 40);
    TestSupport::WriteSized(second_ + "tool.exe", 70);
    long long bytes = 0;
    for (const auto& path :
         {inf, server, second_ + "Stray Thing.inf", second_ + "No Uninstall.inf", second_ + "tool.exe"})
        bytes += SizeOf(path);
    // Sizes are summed before the wash deletes the files; the 340 added is the sub-folder's
    // 300-byte and 40-byte files.
    bytes += 340;

    EXPECT_TRUE(Wash({}));

    EXPECT_TRUE(Uninstalled("one"));
    EXPECT_TRUE(Uninstalled("stray"));
    // No DefaultUninstall section: the marker is never written, yet the INF file is still deleted.
    EXPECT_FALSE(Uninstalled("none"));
    EXPECT_FALSE(Registered(server));
    EXPECT_TRUE(NoComponentKeys(kOne, server));
    // The caches stay, with the shell's view file.
    EXPECT_EQ(ListNames(cache_), (Names{"desktop.ini"}));
    EXPECT_EQ(ListNames(second_), (Names{"desktop.ini"}));
    // Three INF files, the server, three keys, the sub-folder's two files and two folders, the program.
    EXPECT_EQ(Entries(), EntriesText(12, static_cast<std::uint32_t>(bytes)));

    const Names lines = LogLines(Log());
    ASSERT_FALSE(lines.empty());
    // The first and last log lines frame the wash, and the last one repeats the entries text in
    // braces.
    EXPECT_EQ(lines.front(), " Washing: IE Downloaded Program Files");
    EXPECT_EQ(lines.back(), " Washing: IE Downloaded Program Files Complete {" + Entries() + "}");
    // Uninstalling comes before deleting the INF, and unregistering comes before deleting the
    // server file.
    EXPECT_TRUE(
        InOrder(lines, {"Uninstalling INF file " + inf, "Default Uninstall Section Found in INF file " + inf,
                        "Deleting INF file " + inf, "Unregistering " + server, "Deleting ActiveX file " + server}));
    EXPECT_TRUE(InOrder(lines, {"Uninstalling INF file " + second_ + "No Uninstall.inf",
                                "Unable to find DefaultUninstall Section in INF file " + second_ + "No Uninstall.inf",
                                "Deleting INF file " + second_ + "No Uninstall.inf"}));
    EXPECT_TRUE(InOrder(lines, {"Deleting Directory " + second_ + "Sub Folder"}));
    EXPECT_TRUE(InOrder(lines, {"Deleting " + second_ + "tool.exe"}));
}

// A stop during the last walk, through the cache folders, ends it at its next entry.
TEST_F(ActiveXWasher, AStopEndsTheCacheFolderWalkAtItsNextEntry) {
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        TestSupport::WriteSized(second_ + name, 10);
    // The hook clears WashContinue once the host's latest label names a .bin file; the test
    // expects one of the three removed and two left.
    host_.OnProcessMessages = [&] {
        if (!host_.Labels.empty() && host_.Labels.back().ends_with(".bin")) state_.WashContinue = false;
    };
    EXPECT_TRUE(Wash({}));
    Names left;
    for (const auto& name : ListNames(second_))
        if (name.ends_with(".bin")) left.push_back(name);
    EXPECT_EQ(left.size(), 2u);
}

TEST_F(ActiveXWasher, AComponentTickedOnThePageSurvives) {
    const std::string inf = cache_ + "Two.inf", server = cache_ + "Two Server.dll";
    PlantInf(inf, "two");
    PlantServer(server);
    PlantInfUnit(kTwo, "Comp Two Control", inf, server);
    TestSupport::WriteSized(cache_ + "unwanted.dat", 8);
    // Kept under the name before the '='; the path part is stale, and the fill replaces it.
    accepted_ = {"Comp Two Control=C:\\Old Place\\two.inf"};

    ActiveXPageClick(Page());
    Names texts = ListTexts();
    // Only the unit's line, the server and unwanted.dat are listed: the unit's INF is not listed
    // again, and desktop.ini is not listed at all.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Comp Two Control=" + inf);
    // The cache entries come in no fixed order here, so they are sorted before comparing.
    std::sort(texts.begin() + 1, texts.end());
    EXPECT_EQ(Names(texts.begin() + 1, texts.end()),
              (Names{"Two Server.dll=" + server, "unwanted.dat=" + cache_ + "unwanted.dat"}));
    // The kept line follows the component to its new place.
    EXPECT_EQ(accepted_, (Names{"Comp Two Control=" + inf}));
    EXPECT_TRUE(list_[0].Checked);
    // Ticking the server line appends it after the rewritten unit line.
    ActiveXListClickCheck(Page(), LineIndex("Two Server.dll=" + server));
    EXPECT_EQ(accepted_, (Names{"Comp Two Control=" + inf, "Two Server.dll=" + server}));
    // A path that is the start of an accepted one counts as accepted.
    TestSupport::WriteSized(cache_ + "Two Server", 5);

    EXPECT_TRUE(Wash(accepted_));

    for (const auto& path : {inf, server, cache_ + "Two Server"})
        EXPECT_TRUE(Exists(path)) << path;
    EXPECT_FALSE(Exists(cache_ + "unwanted.dat"));
    EXPECT_TRUE(Registered(server));
    EXPECT_FALSE(Uninstalled("two"));
    EXPECT_TRUE(ComponentKeysThere(kTwo, server));
    // Only unwanted.dat goes, one entry of 8 bytes; the unit's keys, its registration and its INF
    // stay.
    EXPECT_EQ(Entries(), EntriesText(1, 8));
    const Names lines = LogLines(Log());
    EXPECT_TRUE(InOrder(lines, {"File is on Accepted Active X Component List " + inf}));
    EXPECT_TRUE(InOrder(lines, {"File is on Accepted Active X Component List " + server}));
    EXPECT_TRUE(InOrder(lines, {"File is on Accepted Active X Component List " + cache_ + "Two Server"}));
}

// kThree has no class key, so its line is named by the unit string itself.
TEST_F(ActiveXWasher, AnOsdComponentKeepsItsOsdFileButNotItsUntickedFiles) {
    const std::string osd = cache_ + "Three.osd", control = cache_ + "Three Control.ocx";
    TestSupport::WriteBytes(osd, "<SOFTPKG NAME=\"Three\"/>");
    PlantServer(control);
    SetString(HKEY_LOCAL_MACHINE, InfoKey(kThree), "OSD", osd);
    TestSupport::WriteBytes(second_ + "Rogue.osd", "<SOFTPKG/>");

    ActiveXPageClick(Page());
    ASSERT_EQ(ListTexts(),
              (Names{kThree + "=" + osd, "Three Control.ocx=" + control, "Rogue.osd=" + second_ + "Rogue.osd"}));
    // Ticked and disabled: no click, select or deselect changes it or the keep list.
    EXPECT_TRUE(list_[0].Checked);
    EXPECT_FALSE(list_[0].Enabled);
    ActiveXListClickCheck(Page(), 0);
    DeselectAllActiveXListItemsBtnClick(Page());
    EXPECT_TRUE(list_[0].Checked);
    // The OSD line never enters the keep list, even though it shows as ticked.
    EXPECT_EQ(accepted_, (Names{}));
    SelectAllActiveXListItemsBtnClick(Page());
    // Select all adds just the two enabled lines, in list order.
    EXPECT_EQ(accepted_, (Names{"Three Control.ocx=" + control, "Rogue.osd=" + second_ + "Rogue.osd"}));
    DeselectAllActiveXListItemsBtnClick(Page());
    EXPECT_EQ(accepted_, (Names{}));

    EXPECT_TRUE(Wash(accepted_));

    EXPECT_TRUE(Exists(osd));
    // The control is not the unit's download file and is unticked, so it is unregistered and
    // deleted while the OSD file stays.
    EXPECT_FALSE(Exists(control));
    EXPECT_FALSE(Registered(control));
    EXPECT_FALSE(Exists(second_ + "Rogue.osd"));
    const Names lines = LogLines(Log());
    EXPECT_TRUE(InOrder(lines, {"Properly Installed OSD (" + osd + ") Found"}));
    EXPECT_TRUE(InOrder(lines, {"Unregistering " + control, "Deleting ActiveX file " + control}));
    // An OSD file that no unit names is deleted as not properly installed.
    EXPECT_TRUE(InOrder(lines, {"Deleting Unproperly Installed OSD (" + second_ + "Rogue.osd) Found"}));
}

TEST_F(ActiveXWasher, TestRunReportsTheInfAndServerFilesAndRunsNothing) {
    const std::string inf = cache_ + "Comp One.inf", server = cache_ + "Comp Server.dll";
    PlantInf(inf, "one");
    PlantServer(server);
    PlantInfUnit(kOne, "Comp One Control", inf, server);
    const std::string stray = second_ + "Stray Thing.inf";
    PlantInf(stray, "stray", false);
    TestSupport::WriteSized(second_ + "junk.bin", 9);
    // A test run reports what it would wash and changes nothing on disk or in the registry.
    MakeTestRun();

    EXPECT_TRUE(Wash({}));

    // A file's size text, from its byte count cut to 32 bits.
    const auto size = [](const std::string& path) { return SizeToText(static_cast<std::uint32_t>(SizeOf(path))); };
    // Exactly these lines, in this order: each INF's note with its BLR line, then the server, then
    // the cache folder at size 0; junk.bin in second_ brings no line.
    EXPECT_EQ(host_.TestLines,
              (Names{inf + " .inf file with proper uninstall.", "BLR " + inf + " " + size(inf) + " (inf file)",
                     stray + " .inf file with no proper uninstall.", "BLR " + stray + " " + size(stray) + " (inf file)",
                     "BLR " + server + " " + size(server), "BLR " + cache_ + " " + SizeToText(0) + " (folder)"}));
    // The two INF files, the server and the three keys; the cache keeps its view file.
    EXPECT_EQ(state_.TestEntriesTotal, 6);
    for (const auto& path : {inf, server, stray, second_ + "junk.bin"})
        EXPECT_TRUE(Exists(path)) << path;
    EXPECT_TRUE(Registered(server));
    EXPECT_FALSE(Uninstalled("one"));
    EXPECT_TRUE(ComponentKeysThere(kOne, server));
}

TEST_F(ActiveXWasher, ABrowserThatStaysOpenCancelsTheObject) {
    PlantInf(second_ + "Stray Thing.inf", "stray");
    // Browsers that never close cancel the wash: a real run asks the host to close them and fails,
    // and a test run does not ask but is cancelled too.
    host_.BrowsersStayOpen = true;
    for (const bool testRun : {false, true}) {
        state_.TestRun = testRun;
        host_.Events.clear();
        EXPECT_FALSE(Wash({}));
        EXPECT_EQ(host_.Events, testRun ? Names{} : Names{"CloseBrowsers"});
    }
    EXPECT_TRUE(host_.RowEntries.empty());
    EXPECT_TRUE(host_.TestLines.empty());
    EXPECT_TRUE(Exists(second_ + "Stray Thing.inf"));
    EXPECT_FALSE(Uninstalled("stray"));
    const std::string error = " Error: IE Downloaded Program Files cancelled, unable to close all browsers";
    // One error line per run, and neither run logs its start line.
    EXPECT_EQ(LogLines(Log()), (Names{error, error}));
}

TEST_F(ActiveXWasher, NothingOutsideTheCacheFoldersIsTouched) {
    // A missing cache, an empty value and the Windows folder itself as caches.
    DeleteKeyTree(HKEY_LOCAL_MACHINE, kCacheKey);
    const std::string windows = GetShellFolder(ftWindows32);
    SetString(HKEY_LOCAL_MACHINE, kCacheKey, "0", dir_ / "Missing Cache");
    SetString(HKEY_LOCAL_MACHINE, kCacheKey, "1", "");
    // The Windows folder itself is named as a cache, and its listing must come back unchanged.
    SetString(HKEY_LOCAL_MACHINE, kCacheKey, "2", windows);
    // Components whose INF files lie elsewhere: their servers are no cache's business.
    TestSupport::MakeFolders(dir_ / "Elsewhere");
    const std::string server = dir_ / "Elsewhere\\victim.dll";
    TestSupport::WriteSized(server, 20);
    PlantInf(dir_ / "Elsewhere\\x.inf", "elsewhere");
    PlantInfUnit(kOne, "Elsewhere Control", dir_ / "Elsewhere\\x.inf", server);
    // Both units share one server outside the caches, and kTwo's INF sits at a drive root.
    PlantInfUnit(kTwo, "Drive Root Control", "C:\\nothing.inf", server);
    const Names windowsBefore = ListNames(windows);

    EXPECT_TRUE(Wash({}));

    EXPECT_EQ(ListNames(windows), windowsBefore);
    EXPECT_TRUE(Exists(server));
    EXPECT_TRUE(Exists(dir_ / "Elsewhere\\x.inf"));
    EXPECT_FALSE(Uninstalled("elsewhere"));
    EXPECT_TRUE(ComponentKeysThere(kOne, server));
    EXPECT_TRUE(ComponentKeysThere(kTwo, server));
    // Nothing is counted, and the log holds only the start and end lines.
    EXPECT_EQ(Entries(), EntriesText(0, 0));
    EXPECT_EQ(LogLines(Log()), (Names{" Washing: IE Downloaded Program Files",
                                      " Washing: IE Downloaded Program Files Complete {0/0 Kb}"}));
}

TEST_F(ActiveXWasher, RegisteredWasherReadsTheKeepListWhenItRuns) {
    TKeepLists keepLists;
    WasherTable table;
    // The table is built before AcceptedActiveX is filled, yet the wash still keeps kept.dat, so
    // the list is read when the washer runs.
    RegisterInternetWashers(table, keepLists);
    TestSupport::WriteSized(second_ + "kept.dat", 4);
    TestSupport::WriteSized(second_ + "gone.dat", 6);
    keepLists.AcceptedActiveX = {"kept.dat=" + second_ + "kept.dat"};
    item_.ItemType = wlitIE_Downloaded_Program_Files;
    const Washer* washer = table.Find(item_);
    ASSERT_NE(washer, nullptr);
    EXPECT_TRUE((*washer)(Call()));
    EXPECT_EQ(ListNames(second_), (Names{"desktop.ini", "kept.dat"}));
    // One entry: the 6 bytes of gone.dat.
    EXPECT_EQ(Entries(), EntriesText(1, 6));
}

TEST_F(ActiveXPage, ListsEveryUnitAndWhatNoUnitAccountsFor) {
    const std::string inf = cache_ + "Comp One.inf", infTwo = cache_ + "Two.inf";
    PlantInf(inf, "one");
    PlantInf(infTwo, "two");
    PlantInfUnit(kOne, "Comp One Control", inf, cache_ + "missing.dll");
    // With an empty display name, the line falls back to the unit string.
    PlantInfUnit(kTwo, "", infTwo, cache_ + "missing.dll");
    SetString(HKEY_LOCAL_MACHINE, UnitKey(kBare), "Version", "1");
    // kGone's INF and OSD files do not exist and it gets no line: three unit lines, not four.
    SetString(HKEY_LOCAL_MACHINE, InfoKey(kGone), "OSD", cache_ + "gone.osd");
    SetString(HKEY_LOCAL_MACHINE, InfoKey(kGone), "INF", cache_ + "gone.inf");
    TestSupport::MakeFolders(second_ + "Some Folder");
    TestSupport::WriteSized(second_ + "spy.exe", 3);
    // Entries are matched by the name before '=': the spy.exe entry takes the cache's path, while
    // Other has no line and stays as written.
    accepted_ = {"spy.exe=C:\\Before\\spy.exe", "Other=kept as it is"};
    state_.Washing = true;  // filling the page is no edit
    int statusUpdates = 0;
    TActiveXPageContext page = Page();
    // Only this copy of the context counts status updates; later Page() contexts have no callback.
    page.UpdateStatus = [&] { ++statusUpdates; };

    ActiveXPageClick(page);

    // Units in registry order, then the caches' entries; the listed INF files are not listed again.
    Names texts = ListTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(Names(texts.begin(), texts.begin() + 3), (Names{kBare, "Comp One Control=" + inf, kTwo + "=" + infTwo}));
    Names cacheLines(texts.begin() + 3, texts.end());
    std::sort(cacheLines.begin(), cacheLines.end());
    EXPECT_EQ(cacheLines, (Names{"Some Folder=" + second_ + "Some Folder", "spy.exe=" + second_ + "spy.exe"}));
    EXPECT_EQ(accepted_, (Names{"spy.exe=" + second_ + "spy.exe", "Other=kept as it is"}));
    for (const auto& line : list_) {
        // Every line is enabled, and only the spy.exe line is ticked, from the keep list.
        EXPECT_TRUE(line.Enabled) << line.Text;
        EXPECT_EQ(line.Checked, line.Text == "spy.exe=" + second_ + "spy.exe") << line.Text;
    }
    EXPECT_EQ(statusUpdates, 1);

    // No editing during a wash; afterwards a click puts a line on the keep list and takes it off.
    SelectAllActiveXListItemsBtnClick(Page());
    DeselectAllActiveXListItemsBtnClick(Page());
    // Washing was still set, so select all and deselect all changed nothing.
    EXPECT_EQ(accepted_.size(), 2u);
    state_.Washing = false;
    const int bare = LineIndex(kBare);
    // A click after the wash appends the bare unit's text to the end of the keep list.
    ActiveXListClickCheck(Page(), bare);
    EXPECT_TRUE(Line(kBare).Checked);
    EXPECT_EQ(accepted_.back(), kBare);
    ActiveXListClickCheck(Page(), bare);
    EXPECT_FALSE(Line(kBare).Checked);
    ActiveXListClickCheck(Page(), static_cast<int>(list_.size()));  // no such line
    // The toggle and the out-of-range click leave the keep list as the fill made it.
    EXPECT_EQ(accepted_, (Names{"spy.exe=" + second_ + "spy.exe", "Other=kept as it is"}));
}

}  // namespace
