// IE Visited/Typed Urls on the sandbox's real TypedURLs key (kept aside and
// put back), and IE History on its real History folder with a stand-in store.
#include "IEHistoryWashers.h"

#include "FakeUrlHistory.h"
#include "InternetFixture.h"
#include "ShellFolders.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace InternetTest;
using TestSupport::Exists;

namespace {

// Each test starts with the TypedURLs key removed by SavedKey and ends with the key restored.
class TypedUrls : public WasherFixture {
protected:
    SavedKey saved_{HKEY_CURRENT_USER, kTypedUrlsKey};
};

TEST_F(TypedUrls, ValuesAreWashedInIndexOrderUpToTheFirstGap) {
    const struct {
        Names Present;
        Names Left;
        std::string Entries;
    } cases[] = {
        {{"Url1", "Url2", "Url3"}, {}, "3/" + SizeToText(3 * 20)},
        {{"Url2", "Url3"}, {"Url2", "Url3"}, "0/" + SizeToText(0)},
        {{"Url1", "Url3", "other"}, {"Url3", "other"}, "1/" + SizeToText(20)},
    };
    for (const auto& c : cases) {
        for (const auto& name : c.Present)
            SetString(HKEY_CURRENT_USER, kTypedUrlsKey, name, "http://site.test/xy");
        EXPECT_TRUE(WashIEVisitedTypedUrls(Call()));
        EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kTypedUrlsKey), c.Left) << c.Entries;
        EXPECT_EQ(Entries(), c.Entries);
        // Removing the leftovers gives the next case an empty key again.
        for (const auto& name : c.Left)
            DeleteValue(HKEY_CURRENT_USER, kTypedUrlsKey, name);
    }
}

TEST_F(TypedUrls, TestRunListsEachValueAndLeavesThemAlone) {
    SetString(HKEY_CURRENT_USER, kTypedUrlsKey, "Url1", "http://one.test/");
    SetString(HKEY_CURRENT_USER, kTypedUrlsKey, "Url2", "http://two.test/page");
    MakeTestRun();
    EXPECT_TRUE(WashIEVisitedTypedUrls(Call()));
    EXPECT_EQ(host_.TestLines,
              (Names{"DEL HKCU\\Software\\Microsoft\\Internet Explorer\\TypedURLs\\Url1 \"http://one.test/\" " +
                         SizeToText(17),
                     "DEL HKCU\\Software\\Microsoft\\Internet Explorer\\TypedURLs\\Url2 \"http://two.test/page\" " +
                         SizeToText(21)}));
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kTypedUrlsKey), (Names{"Url1", "Url2"}));
    EXPECT_EQ(Entries(), "2/" + SizeToText(38));
}

// With no key, the washer reports 0/0 and shows no label. It still logs its Washing line and does
// not create the key.
TEST_F(TypedUrls, AMissingKeyWashesNothing) {
    options_.LogActivities = true;
    log_.Start();
    EXPECT_TRUE(WashIEVisitedTypedUrls(Call()));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
    EXPECT_TRUE(host_.Labels.empty());
    EXPECT_NE(Log().find(" Washing: IE Visited/Typed Urls {0/" + SizeToText(0) + "}\r\n"), std::string::npos);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kTypedUrlsKey));
}

class IEHistory : public WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        // The three entries have a URL and title, a URL only, and a title only.
        store_.Entries = {{L"http://a.test/", L"Page A", 30}, {L"http://b.test/", L"", 10}, {L"", L"Title only", 20}};
        ASSERT_NE(history_, kNoSuchFolder);
    }
    void TearDown() override {
        TestSupport::RemoveTree(stray_);
        WasherFixture::TearDown();
    }
    // Hands the washer the fake store through the factory callback. The AddRef gives the washer
    // the reference it later releases, so References ending at 1 shows that reference was let go.
    bool Wash() {
        return WashIEHistory(Call(), [this](IUrlHistoryStg2** store) {
            store_.AddRef();
            *store = &store_;
            return S_OK;
        });
    }

    FakeUrlHistory store_;
    const std::string history_ = GetShellFolder(ftHistory);
    const std::string stray_ = history_ + "stray history.txt";
    // "http://a.test/ Page A", "http://b.test/ ", "Title only"
    const std::uint32_t textBytes_ = 21 + 15 + 10;
};

// A real wash removes files in the History folder without counting them. It counts each store
// entry with its text length, labels entries in store order so the title-only one comes last, and
// clears the store once.
TEST_F(IEHistory, ReportsEveryEntryInStoreOrderThenClearsTheStore) {
    TestSupport::WriteSized(stray_, 50);
    EXPECT_TRUE(Wash());
    EXPECT_EQ(store_.Clears, 1);
    EXPECT_TRUE(store_.Entries.empty());
    EXPECT_FALSE(Exists(stray_));
    EXPECT_EQ(Entries(), "3/" + SizeToText(textBytes_));  // the folder's file is not counted
    EXPECT_EQ(host_.Labels.back(), "Clearing Title only");
    EXPECT_EQ(store_.References, 1);
}

TEST_F(IEHistory, TestRunListsFolderAndEntriesAndClearsNothing) {
    TestSupport::WriteSized(stray_, 50);
    MakeTestRun();
    EXPECT_TRUE(Wash());
    EXPECT_EQ(store_.Clears, 0);
    EXPECT_TRUE(Exists(stray_));
    EXPECT_EQ(LinesWith("BLR " + stray_).size(), 1u);
    EXPECT_EQ(LinesWith("CLR "), (Names{"CLR http://a.test/ Page A " + SizeToText(21),
                                        "CLR http://b.test/  " + SizeToText(15), "CLR Title only " + SizeToText(10)}));
    EXPECT_EQ(Entries(), "3/" + SizeToText(textBytes_));
}

TEST_F(IEHistory, AnEntryThatCannotBeFetchedCountsWithoutBytes) {
    // Enumerate's walk sees all three; the text of the third cannot be had.
    store_.Fails = [](int enumeration, int position) { return enumeration > 1 && position == 3; };
    EXPECT_TRUE(Wash());
    EXPECT_EQ(Entries(), "3/" + SizeToText(21 + 15));
}

// An empty store still has its folder swept and reports 0/0. A store whose clear fails with
// E_ACCESSDENIED also reports 0/0, so nothing counts when the clear fails.
TEST_F(IEHistory, AnEmptyStoreOrOneThatCannotBeClearedCountsNothing) {
    TestSupport::WriteSized(stray_, 50);
    store_.Entries.clear();
    EXPECT_TRUE(Wash());
    EXPECT_FALSE(Exists(stray_));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));

    store_.Entries = {{L"http://a.test/", L"Page A", 1}};
    store_.ClearResult = E_ACCESSDENIED;
    EXPECT_TRUE(Wash());
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
}

TEST_F(IEHistory, TheSystemStoreEndsCleanly) {
    // Under Wine the store is created but enumerates nothing.
    EXPECT_TRUE(WashIEHistory(Call()));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
}

TEST(TUrlHistory, EnumerateSortsAndFilters) {
    FakeUrlHistory store;
    store.Entries = {{L"http://a.test/", L"Alpha", 30}, {L"http://b.test/", L"Beta", 10}, {L"http://c.test/", L"", 20}};
    TUrlHistory history(&store);
    auto urls = [&] {
        Names found;
        for (const auto& entry : history.Items())
            found.push_back(entry.Url);
        return found;
    };
    // Enumerate returns how many entries pass the search and OnAccept. By default it orders
    // ascending by the entries' third field, so 10, 20, 30 gives b, c, a; descending by URL gives
    // c, b, a.
    EXPECT_EQ(history.Enumerate(), 3);
    EXPECT_EQ(urls(), (Names{"http://b.test/", "http://c.test/", "http://a.test/"}));
    history.SortDirection = sdDescending;
    history.SortField = sfURL;
    history.Enumerate();
    EXPECT_EQ(urls(), (Names{"http://c.test/", "http://b.test/", "http://a.test/"}));
    // BETA matches the title Beta regardless of case, but matches no URL.
    history.Search = "BETA";
    history.SearchField = seTitle;
    EXPECT_EQ(history.Enumerate(), 1);
    history.SearchField = seURL;
    EXPECT_EQ(history.Enumerate(), 0);
    history.Search.clear();
    history.OnAccept = [](const std::string& url, const std::string&, const FILETIME&, const FILETIME&, const FILETIME&,
                          bool& accept) { accept = url != "http://a.test/"; };
    EXPECT_EQ(history.Enumerate(), 2);

    // EntryText takes 1-based store positions, not accepted items, since position 1 is the
    // rejected a.test. An empty title leaves a trailing space, and position 4, past the three
    // entries, gives S_FALSE.
    EXPECT_EQ(history.EntryText(1).Text, "http://a.test/ Alpha");
    EXPECT_EQ(history.EntryText(3).Text, "http://c.test/ ");
    EXPECT_EQ(history.EntryText(4).Status, S_FALSE);
    // After ClearHistory the store is empty, so Enumerate finds 0.
    EXPECT_EQ(history.ClearHistory(), S_OK);
    EXPECT_EQ(history.Enumerate(), 0);
}

}  // namespace
