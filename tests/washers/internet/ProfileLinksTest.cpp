// Profile folders that are links (planted by tests/support/planted.sh, since
// Wine cannot make folder links itself) are never washed through: their
// target, outside every profile, keeps its files.
#include <cstdlib>

#include "BrowserWasherFixture.h"
#include "MozillaWashers.h"
#include "OtherBrowserWashers.h"
#include "PluginObjects.h"
#include "UserObjectWashers.h"

namespace {

using namespace Purlex;

constexpr char kTarget[] = "C:\\purlex-link-target\\";

class ProfileLinks : public BrowserWasherTest::BrowserWasherFixture {
protected:
    ProfileLinks() { plantedOutside_ = true; }
    void SetUp() override {
        if (!std::getenv("PURLEX_PROFILE_LINKS")) GTEST_SKIP() << "runs under planted.sh";
        BrowserWasherFixture::SetUp();
        ASSERT_TRUE(Erasix::IsReparsePoint(appData_ + "Mozilla\\Firefox\\Profiles\\linked.default"));
    }
    void ExpectTargetUntouched() {
        for (const char* file :
             {"cookies.txt", "cookies4.dat", "cache4\\opr00001.htm", "Cache\\_CACHE_001_", "Cookies"})
            EXPECT_EQ(TestSupport::ReadBytes(std::string(kTarget) + file), "precious") << file;
    }
};

TEST_F(ProfileLinks, AreNotWashedThrough) {
    // A real profile beside each link is washed as usual.
    Plant(appData_ + "Mozilla\\Firefox\\Profiles\\real.default\\cookies.txt", 10);
    Plant(appData_ + "Opera\\Opera\\profile\\cookies4.dat", 10);
    TestSupport::MakeFolders(appData_ + "Opera\\Opera\\profile\\cache4\\");

    const struct {
        Washer washer;
        TWashListItemType type;
    } washes[] = {
        {WashFirefox, wlitFirefox_Cookies}, {WashFirefox, wlitFirefox_Cache}, {WashNetscape, wlitNetscape_Cookies},
        {WashNetscape, wlitNetscape_Cache}, {WashOpera, wlitOpera_Cookies},   {WashOpera, wlitOpera_Cache},
    };
    for (const auto& w : washes)
        Wash(w.washer, w.type);

    ExpectTargetUntouched();
    EXPECT_EQ(SizeOf(appData_ + "Mozilla\\Firefox\\Profiles\\real.default\\cookies.txt"), 0);
    EXPECT_EQ(SizeOf(appData_ + "Opera\\Opera\\profile\\cookies4.dat"), 0);
    EXPECT_TRUE(Erasix::IsReparsePoint(appData_ + "Mozilla\\Profiles\\suite\\linked.slt"));
    EXPECT_TRUE(Erasix::IsReparsePoint(appData_ + "Opera\\Opera\\linked"));
}

}  // namespace

namespace {

// Today's browsers: a profile folder that is a link is no profile, and a link
// inside a cache goes as itself, its target untouched.
TEST_F(ProfileLinks, TodaysBrowsersAreNotWashedThroughEither) {
    const std::string chrome = local_ + "Google\\Chrome\\User Data\\";
    ASSERT_TRUE(Erasix::IsReparsePoint(chrome + "Linked Profile"));
    ASSERT_TRUE(Erasix::IsReparsePoint(chrome + "Default\\Cache\\linked"));
    TiDbRecFile file(TestSupport::ExeFolder() + "..\\..\\..\\bin\\purlex_2431.dat");
    for (const TPluginRecord& record : file.Records()) {
        const std::string key = PluginKeyOf(record.KeyText);
        if (key != "wlitPlugin_Chrome_Cache" && key != "wlitPlugin_Chrome_Cookies") continue;
        const TWashListItem item = MakePluginEntry(record, 44, true);
        EXPECT_TRUE(WashPluginObject(WasherCall{run_, item, 0})) << key;
    }

    ExpectTargetUntouched();
    // Wine cannot remove a folder link, so the link inside the cache may stay.
    EXPECT_FALSE(TestSupport::Exists(chrome + "Default\\Cache\\Cache_Data"));
    EXPECT_FALSE(TestSupport::Exists(chrome + "Default\\Cookies"));
    EXPECT_TRUE(Erasix::IsReparsePoint(chrome + "Linked Profile"));
}

}  // namespace
