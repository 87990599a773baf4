// The cookie keep list and its tab, filled from the sandbox's real URL cache.
#include "AcceptedCookies.h"

#include "IECacheWashers.h"
#include "UrlCacheFixture.h"

using namespace Purlex;
using namespace InternetTest;

namespace {

using Lines = std::vector<std::pair<std::string, bool>>;

// Each test starts from the sandbox URL cache the base fixture gives it; the page context ties
// this fixture's keep list, tab lines and shared wash state together.
class CookiesPage : public UrlCacheFixture {
protected:
    // Flattens the tab into text and tick pairs, so one comparison checks the order, the texts and
    // the ticks at once.
    Lines Shown() const {
        Lines shown;
        for (const auto& line : list_)
            shown.emplace_back(line.Text, line.Checked);
        return shown;
    }
    // The cache's cookies in its own order: the tab shows them in this order.
    Names CachedCookies() const {
        Names cookies;
        for (const auto& url : CacheUrls())
            if (url.rfind("Cookie:", 0) == 0) cookies.push_back(url);
        return cookies;
    }

    std::vector<std::string> accepted_;
    std::vector<TCookieListLine> list_;
    int statusUpdates_ = 0;
    // Declared after the fields it refers to, so they are built before the context takes them;
    // each status update it reports bumps the counter.
    TCookiesPageContext page_{accepted_, list_, state_, [this] { ++statusUpdates_; }};
};

TEST_F(CookiesPage, KeepListComesFirstTickedThenCacheCookiesOnceEach) {
    const std::string alsoCached = AddCookie("both.test");
    const std::string cachedOnly = AddCookie("cached.test");
    AddCacheEntry("http://pages.test/page.txt", "not a cookie");
    // Skipping the seven characters of "Cookie:" gives the same cookie under a capitalised prefix;
    // it still matches the cached entry, so alsoCached is not listed a second time.
    const std::string upper = "COOKIE:" + alsoCached.substr(7);
    accepted_ = {"Cookie:someone@gone.test/", upper};

    CookiesPageClick(page_);
    EXPECT_EQ(Shown(), (Lines{{"Cookie:someone@gone.test/", true}, {upper, true}, {cachedOnly, false}}));
    // One fill gives exactly one status update.
    EXPECT_EQ(statusUpdates_, 1);
    EXPECT_EQ(accepted_.size(), 2u);  // filling changes no keep list

    // A line twice on the keep list: both shown, the first ticked again.
    accepted_ = {upper, alsoCached};
    // The tab is rebuilt, not added to: three lines again, not six.
    CookiesPageClick(page_);
    EXPECT_EQ(Shown(), (Lines{{upper, true}, {alsoCached, false}, {cachedOnly, false}}));
}

TEST_F(CookiesPage, ATickClickFlipsMembershipAndTheNextWashFollowsIt) {
    const std::string cookie = AddCookie("toggle.test");
    CookiesPageClick(page_);
    ASSERT_EQ(Shown(), (Lines{{cookie, false}}));

    // Ticking an unticked line appends its text to the keep list, and the next wash leaves that
    // cookie in the cache.
    CookieListClickCheck(page_, 0);
    EXPECT_EQ(accepted_, (Names{cookie}));
    EXPECT_TRUE(list_[0].Checked);
    EXPECT_TRUE(WashIECache(Call(), kIECookieOptions, &accepted_));
    EXPECT_TRUE(InCache(cookie));

    // A second click takes the cookie off the keep list, so the next wash removes it.
    CookieListClickCheck(page_, 0);
    EXPECT_TRUE(accepted_.empty());
    EXPECT_TRUE(WashIECache(Call(), kIECookieOptions, &accepted_));
    EXPECT_FALSE(InCache(cookie));

    CookieListClickCheck(page_, 1);  // no such line
    CookieListClickCheck(page_, -1);
    // Out-of-range indexes, above or below, change neither the keep list nor the tab.
    EXPECT_TRUE(accepted_.empty());
    EXPECT_EQ(Shown(), (Lines{{cookie, false}}));
}

TEST_F(CookiesPage, DuringAWashTheTickMovesButTheKeepListStays) {
    const std::string cookie = AddCookie("busy.test");
    CookiesPageClick(page_);
    // While Washing is set, a click moves only the tick; select all, deselect all and a fill leave
    // the keep list alone.
    state_.Washing = true;
    CookieListClickCheck(page_, 0);
    EXPECT_TRUE(list_[0].Checked);
    EXPECT_TRUE(accepted_.empty());
    SelectAllCookieListItemsBtnClick(page_);
    EXPECT_TRUE(accepted_.empty());
    accepted_ = {cookie};
    DeselectAllCookieListItemsBtnClick(page_);
    EXPECT_EQ(accepted_, (Names{cookie}));
    list_.clear();
    CookiesPageClick(page_);
    // The fill was skipped: the cleared tab stays empty, and the count stays at the one update
    // from before the wash.
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(statusUpdates_, 1);

    // The next fill shows the keep list's true state.
    state_.Washing = false;
    accepted_.clear();
    CookiesPageClick(page_);
    EXPECT_EQ(Shown(), (Lines{{cookie, false}}));
}

TEST_F(CookiesPage, SelectAllAndDeselectAllEditTheKeepListOncePerLine) {
    AddCookie("one.test");
    AddCookie("two.test");
    accepted_ = {"Cookie:someone@gone.test/"};
    CookiesPageClick(page_);
    // The two cached cookies follow the kept line in cache order, so cached[0] and cached[1] give
    // the order in which select all appends them.
    Names cached = CachedCookies();
    ASSERT_EQ(cached.size(), 2u);

    SelectAllCookieListItemsBtnClick(page_);
    EXPECT_EQ(accepted_, (Names{"Cookie:someone@gone.test/", cached[0], cached[1]}));
    for (const auto& line : list_)
        EXPECT_TRUE(line.Checked);
    // A second select all finds every line ticked and appends nothing.
    SelectAllCookieListItemsBtnClick(page_);
    EXPECT_EQ(accepted_.size(), 3u);

    // Deselect all empties the keep list, including the uncached cookie, since that cookie is a
    // tab line too.
    DeselectAllCookieListItemsBtnClick(page_);
    EXPECT_TRUE(accepted_.empty());
    for (const auto& line : list_)
        EXPECT_FALSE(line.Checked);
}

TEST_F(CookiesPage, NothingCachedAndNothingKeptLeavesAnEmptyTab) {
    CookiesPageClick(page_);
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(statusUpdates_, 1);
    // Select all and deselect all on an empty tab do nothing.
    SelectAllCookieListItemsBtnClick(page_);
    DeselectAllCookieListItemsBtnClick(page_);
    EXPECT_TRUE(accepted_.empty());
    EXPECT_TRUE(list_.empty());
}

}  // namespace
