// IE Cache, IE Cookies and IE Index.dat Files on the sandbox's real URL cache
// and its real cache, cookie and history folders.
#include "IECacheWashers.h"

#include <wininet.h>

#include <algorithm>
#include <string>

#include "InternetWashers.h"
#include "ShellFolders.h"
#include "TaskFile.h"
#include "UrlCacheFixture.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace InternetTest;
using TestSupport::Exists;
using TestSupport::MakeFolders;
using TestSupport::ReadBytes;
using TestSupport::RemoveTree;
using TestSupport::WriteBytes;
using TestSupport::WriteSized;

namespace {

// Each test plants files inside the real cache and cookie folders the shell reports, records what
// it created in planted_, and removes those paths in TearDown before the URL-cache fixture's own
// teardown runs.
class IECacheWasher : public UrlCacheFixture {
protected:
    void SetUp() override {
        UrlCacheFixture::SetUp();
        // Plant builds paths by appending names to these folders, so the tests stop here when
        // either one is the kNoSuchFolder placeholder.
        ASSERT_NE(cacheFolder_, kNoSuchFolder);
        ASSERT_NE(cookieFolder_, kNoSuchFolder);
    }
    void TearDown() override {
        // Each recorded path is removed together with everything below it.
        for (const auto& path : planted_)
            RemoveTree(path);
        UrlCacheFixture::TearDown();
    }
    // A file below a real folder, removed afterwards with its first new folder.
    std::string Plant(const std::string& base, const std::string& relative, unsigned size) {
        // For "Stray Folder\\deeper\\old.bin", first is base + "Stray Folder" and is recorded only
        // if it did not exist yet. Later files planted under that folder therefore add nothing to
        // planted_.
        const std::size_t slash = relative.find('\\');
        const std::string first = base + relative.substr(0, slash);
        if (!Exists(first)) planted_.push_back(first);
        // For a top-level name rfind finds no backslash, so no folder is made. For the example
        // above, MakeFolders creates base + "Stray Folder\\deeper".
        const std::size_t last = relative.rfind('\\');
        if (last != std::string::npos) MakeFolders(base + relative.substr(0, last));
        WriteSized(base + relative, size);
        // A name with no backslash is a file directly in the real folder, so the file itself is
        // recorded for removal.
        if (slash == std::string::npos) planted_.push_back(base + relative);
        return base + relative;
    }
    // The keep list is passed by address, so the cache tests can pass nullptr instead to mean no
    // list.
    bool WashCookies(const std::vector<std::string>& keep) { return WashIECache(Call(), kIECookieOptions, &keep); }

    const std::string cacheFolder_ = GetShellFolder(ftCache);
    const std::string cookieFolder_ = GetShellFolder(ftCookies);
    std::vector<std::string> planted_;
};

// One cookie is kept through a keep-list entry that is not spelled exactly like its URL. The match
// must be whole: a cookie whose URL merely contains the kept one is still washed.
TEST_F(IECacheWasher, CookiesOnTheKeepListStayInAnyLetterCase) {
    const std::string kept = AddCookie("kept.test");
    const std::string longer = AddCookie("kept.test", "/deeper/");  // its name only contains the kept one
    const std::string other = AddCookie("other.test");
    // A plain cache entry shows that the cookie options touch only cookies.
    AddCacheEntry("http://pages.test/page.txt", "not a cookie");
    const std::string keptFile = LocalFileOf(kept);
    const std::string otherFile = LocalFileOf(other);
    // A file in the cookie folder with no cache entry behind it, which the wash must leave in
    // place.
    const std::string stray = Plant(cookieFolder_, "stray cookie.txt", 5);
    ASSERT_TRUE(Exists(keptFile) && Exists(otherFile));
    // The expected size is the sizes of the two washed cookies' files, read before the wash
    // because afterwards they are gone. The kept cookie's file adds nothing.
    const std::string washedBytes =
        SizeToText(static_cast<std::uint32_t>(ReadBytes(LocalFileOf(longer)).size() + ReadBytes(otherFile).size()));

    options_.LogActivities = true;
    log_.Start();
    // The second entry is COOKIE: followed by the kept URL from its eighth character on. The first
    // entry matches no cookie.
    EXPECT_TRUE(WashCookies({"something else", "COOKIE:" + kept.substr(7)}));

    EXPECT_TRUE(InCache(kept));
    EXPECT_TRUE(Exists(keptFile));
    EXPECT_FALSE(InCache(longer));
    EXPECT_FALSE(InCache(other));
    EXPECT_FALSE(Exists(otherFile));
    EXPECT_TRUE(InCache("http://pages.test/page.txt"));
    EXPECT_TRUE(Exists(stray));  // IE Cookies never sweeps the cookie folder
    // Entries reads the row's final count/size cell, and the log's Washing line must carry the
    // same pair in braces.
    EXPECT_EQ(Entries(), "2/" + washedBytes);
    EXPECT_NE(Log().find(" Washing: IE Cache/Cookies {2/" + washedBytes + "}\r\n"), std::string::npos) << Log();
}

// With an empty keep list nothing is kept: both cookies are washed and the count begins 2/,
// whatever their files' sizes.
TEST_F(IECacheWasher, AnEmptyKeepListWashesEveryCookie) {
    const std::string one = AddCookie("one.test");
    const std::string two = AddCookie("two.test");
    EXPECT_TRUE(WashCookies({}));
    EXPECT_FALSE(InCache(one));
    EXPECT_FALSE(InCache(two));
    EXPECT_EQ(Entries().substr(0, 2), "2/");
}

// The cache options wash URL-cache entries but not cookies, then sweep the real cache folder.
// Other stray files go at any depth, while desktop.ini and index.dat files stay, both at the top
// and below a stray folder.
TEST_F(IECacheWasher, CacheWashesEntriesThenSweepsItsFolderSparingSystemFiles) {
    const std::string page = AddCacheEntry("http://pages.test/page.txt", "0123456789");
    const std::string cookie = AddCookie("kept.test");
    const std::string strayTop = Plant(cacheFolder_, "stray.bin", 100);
    const std::string strayDeep = Plant(cacheFolder_, "Stray Folder\\deeper\\old.bin", 200);
    const std::string deepIni = Plant(cacheFolder_, "Stray Folder\\desktop.ini", 3);
    const std::string deepIndex = Plant(cacheFolder_, "Stray Folder\\deeper\\index.dat", 4);
    // The cache folder may already hold a desktop.ini. One is planted only when it is missing, so
    // the check below sees one either way and TearDown never removes a real one.
    const std::string topIni = cacheFolder_ + "desktop.ini";
    if (!Exists(topIni)) Plant(cacheFolder_, "desktop.ini", 5);

    options_.LogActivities = true;
    log_.Start();
    EXPECT_TRUE(WashIECache(Call(), kIECacheOptions, nullptr));

    EXPECT_FALSE(InCache("http://pages.test/page.txt"));
    EXPECT_FALSE(Exists(page));
    EXPECT_TRUE(InCache(cookie));
    EXPECT_FALSE(Exists(strayTop));
    EXPECT_FALSE(Exists(strayDeep));
    EXPECT_TRUE(Exists(deepIni));
    EXPECT_TRUE(Exists(deepIndex));
    EXPECT_TRUE(Exists(topIni));
    EXPECT_NE(Log().find(" Washing: IE Cache {"), std::string::npos) << Log();
    // The entry and the two stray files at least; the sweep counts what else the folder held.
    EXPECT_GE(std::stoi(Entries()), 3) << Entries();
}

// A test run gives one BLR line, with the file's size, for each entry that has a local file. It
// counts every entry, including one without a file, and leaves the cache, the files and the folder
// untouched.
TEST_F(IECacheWasher, TestRunReportsEachEntryWithAFileAndChangesNothing) {
    const std::string page = AddCacheEntry("http://pages.test/page.txt", "0123456789");
    const std::string other = AddCacheEntry("http://pages.test/other.txt", "01234");
    const std::string stray = Plant(cacheFolder_, "stray.bin", 100);
    // An entry without a file of its own.
    const FILETIME none{};
    // Committed directly through WinINet with a null local file name and zero times, so the entry
    // is in the cache but has no local file.
    ASSERT_TRUE(CommitUrlCacheEntryA("http://pages.test/nofile", nullptr, none, none, NORMAL_CACHE_ENTRY, nullptr, 0,
                                     nullptr, nullptr));
    MakeTestRun();
    EXPECT_TRUE(WashIECache(Call(), kIECacheOptions, nullptr));

    Names lines = LinesWith("BLR ");
    // Both lists are sorted because the order of the BLR lines follows the cache's enumeration,
    // which the test does not control.
    std::sort(lines.begin(), lines.end());
    Names expected{"BLR " + other + " " + SizeToText(5), "BLR " + page + " " + SizeToText(10)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(host_.TestLines.size(), 2u);
    // The result is 3 entries but 15 bytes. The two files hold 10 and 5 bytes, and the entry
    // without a file adds a count but no size.
    EXPECT_EQ(Entries(), "3/" + SizeToText(15));
    // The run's totals match the row because this is the only object washed.
    EXPECT_EQ(state_.TestEntriesTotal, 3);
    EXPECT_EQ(state_.TestBytesTotal, 15u);
    EXPECT_TRUE(InCache("http://pages.test/page.txt"));
    EXPECT_TRUE(InCache("http://pages.test/nofile"));
    EXPECT_TRUE(Exists(page));
    EXPECT_TRUE(Exists(stray));  // no sweep in a test run
}

// OnProcessMessages is called from inside the wash. Clearing WashContinue on the first call lets
// one entry go, then stops the washer before the second entry and before the sweep.
TEST_F(IECacheWasher, AStopEndsTheObjectAtItsNextEntryAndSkipsTheSweep) {
    AddCacheEntry("http://pages.test/1.txt", "1");
    AddCacheEntry("http://pages.test/2.txt", "2");
    const std::string stray = Plant(cacheFolder_, "stray.bin", 100);
    host_.OnProcessMessages = [this] { state_.WashContinue = false; };
    EXPECT_TRUE(WashIECache(Call(), kIECacheOptions, nullptr));
    EXPECT_EQ(CacheUrls().size(), 1u);
    EXPECT_TRUE(Exists(stray));
    EXPECT_EQ(Entries(), "1/" + SizeToText(1));
}

// The washer table is registered against keepLists, and AcceptedCookies is filled only afterwards.
// The listed cookie still stays, which shows the cookie washer consults keepLists when it runs.
TEST_F(IECacheWasher, RegisteredCookieWasherReadsTheKeepListWhenItRuns) {
    TKeepLists keepLists;
    WasherTable table;
    RegisterInternetWashers(table, keepLists);
    const std::string kept = AddCookie("kept.test");
    const std::string gone = AddCookie("gone.test");
    keepLists.AcceptedCookies = {kept};
    item_.ItemType = wlitIE_Cookies;
    const Washer* washer = table.Find(item_);
    ASSERT_NE(washer, nullptr);
    EXPECT_TRUE((*washer)(Call()));
    EXPECT_TRUE(InCache(kept));
    EXPECT_FALSE(InCache(gone));
    // Every other Internet Explorer item type must also find a washer in the table. ItemTypeNames
    // names any type that is missing.
    for (const auto type :
         {wlitIE_Visited_Typed_Urls, wlitIE_History, wlitIE_Cache, wlitIE_Indexdotdat_Files, wlitIE_AutoComplete_Data,
          wlitIE_Download_Directory, wlitIE_Save_Directory, wlitIE_Favorites_Order_History, wlitIE_Favorites}) {
        item_.ItemType = type;
        EXPECT_NE(table.Find(item_), nullptr) << ItemTypeNames[type];
    }
}

// The task file beside the running program, put back as it was afterwards.
class IndexDatWasher : public WasherFixture {
protected:
    // Any existing task file is saved and then deleted, so each test starts without one. Then
    // every index.dat already under the cache, history and cookie folders is gathered into
    // indexFiles_, with count_ and bytes_ accumulating their number and size.
    void SetUp() override {
        WasherFixture::SetUp();
        hadTaskFile_ = Exists(taskFile_);
        if (hadTaskFile_) saved_ = ReadBytes(taskFile_);
        DeleteFileA(taskFile_.c_str());
        for (const int kind : {ftCache, ftHistory, ftCookies})
            FindFilesNamed(GetShellFolder(kind), "index.dat", true, indexFiles_, count_, bytes_);
    }
    // What the test wrote is deleted before the saved bytes are written back. When no file existed
    // before, none is left behind.
    void TearDown() override {
        DeleteFileA(taskFile_.c_str());
        if (hadTaskFile_) WriteBytes(taskFile_, saved_);
        WasherFixture::TearDown();
    }
    // Joins the lines, each ending in CRLF, in the form the washer leaves in the task file.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line + "\r\n";
        return text;
    }

    const std::string taskFile_ = Shredder::ProgramFolder() + Shredder::kTaskFileName;
    bool hadTaskFile_ = false;
    std::string saved_;
    std::vector<std::string> indexFiles_;
    std::int32_t count_ = 0;
    std::uint32_t bytes_ = 0;
};

// The task file starts with the header and two paths, one existing and one not. After two washes
// the header must be gone, both earlier lines must come first, and each found index.dat must
// appear exactly once.
TEST_F(IndexDatWasher, TaskFileGetsEachIndexFileOnceAndLosesItsHeader) {
    // Wine keeps an index.dat in each of the three containers, as Windows does.
    ASSERT_GE(indexFiles_.size(), 3u);
    const std::string earlier = dir_ / "earlier.dat";
    WriteSized(earlier, 7);
    WriteBytes(taskFile_, std::string(Shredder::kTaskFileHeader) + "\r\n" + earlier + "\r\n" + dir_ / "gone.dat\r\n");

    EXPECT_TRUE(WashIEIndexDatFiles(Call()));
    EXPECT_TRUE(WashIEIndexDatFiles(Call()));

    std::vector<std::string> expected{earlier, dir_ / "gone.dat"};
    expected.insert(expected.end(), indexFiles_.begin(), indexFiles_.end());
    EXPECT_EQ(ReadBytes(taskFile_), Lines(expected));
    for (const auto& path : indexFiles_)
        EXPECT_TRUE(Exists(path)) << path;  // nothing is deleted
    // Every line counts; only the paths that are there add their size.
    EXPECT_EQ(Entries(), std::to_string(expected.size()) + "/" + SizeToText(bytes_ + 7));
}

// The task file is what the next Windows start wipes: a test run writes none.
TEST_F(IndexDatWasher, TestRunWritesNoTaskFileAndReportsWhatIsThere) {
    // When there is no task file, a test run creates none. When there is one, the test run leaves
    // its contents unchanged and lists one BLR line per gathered index.dat.
    MakeTestRun();
    EXPECT_TRUE(WashIEIndexDatFiles(Call()));
    EXPECT_FALSE(Exists(taskFile_));
    WriteBytes(taskFile_, dir_ / "gone.dat\r\n");
    // Cleared so that the counts below cover only the second run.
    host_.TestLines.clear();
    host_.Labels.clear();
    EXPECT_TRUE(WashIEIndexDatFiles(Call()));
    EXPECT_EQ(ReadBytes(taskFile_), dir_ / "gone.dat\r\n");
    const Names lines = LinesWith("BLR ");
    ASSERT_EQ(lines.size(), indexFiles_.size());
    // rfind from position 0 returns 0 only when the line starts with that text. This makes a
    // starts-with check that leaves the size open.
    EXPECT_EQ(lines[0].rfind("BLR " + indexFiles_[0] + " ", 0), 0u) << lines[0];
    EXPECT_EQ(host_.Labels.size(), lines.size());  // no "Preparing" line in a test run
}

// The list starts with a known path written in other letter case. That path is matched and not
// added again, and files in subfolders are found before the folder's own file.
TEST(FindFilesNamed, SubfoldersComeFirstAndKnownPathsAreSkipped) {
    TestSupport::ScratchDir dir("find named");
    MakeFolders(dir / "sub\\inner");
    MakeFolders(dir / "other\\index.dat");  // a folder of that name is no file
    WriteSized(dir / "other\\index.dat\\x", 1);
    WriteSized(dir / "index.dat", 1);
    // INDEX.DAT2 and Index.dat.bak only begin with the searched name, so they must not match.
    WriteSized(dir / "INDEX.DAT2", 2);
    WriteSized(dir / "sub\\index.dat", 10);
    WriteSized(dir / "sub\\inner\\index.dat", 20);
    WriteSized(dir / "other\\Index.dat.bak", 40);

    std::vector<std::string> list{dir / "SUB\\INDEX.DAT"};
    std::int32_t count = 0;
    std::uint32_t bytes = 0;
    EXPECT_TRUE(FindFilesNamed(dir.path(), "index.dat", true, list, count, bytes));
    EXPECT_EQ(list,
              (std::vector<std::string>{dir / "SUB\\INDEX.DAT", dir / "sub\\inner\\index.dat", dir / "index.dat"}));
    // Only the two new files are counted: 20 bytes from sub\\inner plus 1 from the top give 21.
    // The known sub\\index.dat adds neither a count nor its 10 bytes.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bytes, 21u);

    list.clear();
    count = 0;
    bytes = 0;
    // Without recursion, only the top-level file is found.
    EXPECT_TRUE(FindFilesNamed(dir.path(), "index.dat", false, list, count, bytes));
    EXPECT_EQ(list, std::vector<std::string>{dir / "index.dat"});
    list.clear();
    // Neither the placeholder of a missing shell folder nor an empty path names a folder.
    EXPECT_TRUE(FindFilesNamed(kNoSuchFolder, "index.dat", true, list, count, bytes));
    EXPECT_TRUE(FindFilesNamed("", "index.dat", true, list, count, bytes));
    EXPECT_TRUE(list.empty());
}

}  // namespace
