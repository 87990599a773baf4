// Folder links inside a washed folder: removed as themselves at most, never
// entered, their targets untouched. Under Wine a link to a file looks like a
// plain file, so the farm holds folder links only.
#include "FolderWalk.h"

#include <cstdlib>

#include "WashFixture.h"

namespace {

using namespace Purlex;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::MakeFolderLink;
using TestSupport::MakeFolders;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using WashTest::Names;

class LinkFarm : public WashTest::WashFixture {
protected:
    // A fresh set: target\precious.txt, target\sub\deep.tmp, washed\own.tmp,
    // washed\link.tmp -> target, washed\sub\link2 -> target. Empty when the
    // system cannot make one.
    std::string Plant() {
        static int planted = 0;
        const std::string set = NextSetFolder(++planted);
        if (set.empty()) return {};
        WriteBytes(set + "washed\\own.tmp", "own");
        return Erasix::IsReparsePoint(set + "washed\\link.tmp") && Erasix::IsReparsePoint(set + "washed\\sub\\link2")
                   ? set
                   : std::string();
    }

    void ExpectTargetUntouched(const std::string& set) {
        EXPECT_EQ(ListNames(set + "target\\"), (Names{"precious.txt", "sub"}));
        EXPECT_EQ(ReadBytes(set + "target\\precious.txt"), "precious");
        EXPECT_EQ(ReadBytes(set + "target\\sub\\deep.tmp"), "deep");
    }

    // Removed, or (where the system cannot remove a link, as under Wine) still a link.
    static bool GoneOrStillALink(const std::string& path) { return !Exists(path) || Erasix::IsReparsePoint(path); }

    static constexpr const char* kCannotLink =
        "this system cannot create folder links; under Wine, the wash_link_farm test runs these "
        "cases on Unix symbolic links";

private:
    std::string NextSetFolder(int n) {
        // Wine makes no links from the Windows side; the farm script plants them beside us.
        if (std::getenv("PURLEX_LINK_FARM"))
            return TestSupport::ExeFolder() + "link-farm\\set" + std::to_string(n) + "\\";
        const std::string set = dir_ / ("set" + std::to_string(n) + "\\");
        MakeFolders(set + "target\\sub");
        WriteBytes(set + "target\\precious.txt", "precious");
        WriteBytes(set + "target\\sub\\deep.tmp", "deep");
        MakeFolders(set + "washed\\sub");
        if (!MakeFolderLink(set + "washed\\link.tmp", set + "target") ||
            !MakeFolderLink(set + "washed\\sub\\link2", set + "target"))
            return {};
        return set;
    }
};

TEST_F(LinkFarm, WashFolderNeverEntersALink) {
    struct Case {
        const char* what;
        FolderWalk walk;
        bool testRun;
        bool ownGoes;
        bool linksMayGo;
    };
    const Case cases[] = {
        {"all files", {.Recurse = true}, false, true, true},
        {"mask matching the link's name", {.Mask = "*.tmp", .Recurse = true}, false, true, true},
        {"clearing", {.Recurse = true, .DeleteFiles = false}, false, false, false},
        {"test run", {.Recurse = true}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string set = Plant();
        if (set.empty()) GTEST_SKIP() << kCannotLink;
        state_.TestRun = c.testRun;
        host_.TestWindowOpen = true;
        host_.TestLines.clear();

        WashFolder(ctx_, set + "washed\\", c.walk, tally_);
        ExpectTargetUntouched(set);
        EXPECT_EQ(Exists(set + "washed\\own.tmp"), !c.ownGoes);
        for (const char* link : {"washed\\link.tmp", "washed\\sub\\link2"}) {
            if (c.linksMayGo)
                EXPECT_TRUE(GoneOrStillALink(set + link)) << link;
            else
                EXPECT_TRUE(Erasix::IsReparsePoint(set + link)) << link;
        }
        EXPECT_TRUE(LinesWith("precious").empty());
        EXPECT_TRUE(LinesWith("deep").empty());
    }
}

TEST_F(LinkFarm, MaskKeepsALinkWhoseNameDoesNotMatch) {
    const std::string set = Plant();
    if (set.empty()) GTEST_SKIP() << kCannotLink;
    tally_.Prompt = true;
    WashFolder(ctx_, set + "washed\\", {.Mask = "*.tmp", .Recurse = true}, tally_);
    EXPECT_TRUE(Erasix::IsReparsePoint(set + "washed\\sub\\link2"));
    for (const auto& question : host_.Prompts)
        EXPECT_EQ(question.find("link2"), std::string::npos);
    ExpectTargetUntouched(set);
}

TEST_F(LinkFarm, WashFileListNeverEntersALink) {
    const std::string set = Plant();
    if (set.empty()) GTEST_SKIP() << kCannotLink;
    tally_.Prompt = true;
    EXPECT_TRUE(WashFileList(ctx_, set + "washed\\", {"link.tmp"}, false, tally_));
    EXPECT_TRUE(Erasix::IsReparsePoint(set + "washed\\link.tmp"));  // clearing goes through no link
    EXPECT_TRUE(host_.Prompts.empty());

    WashFileList(ctx_, set + "washed\\", {"link.tmp", "sub"}, true, tally_);
    // Only the links themselves are asked about, never what is behind them, and
    // the folder that held one once it is empty (where the system cannot
    // remove a link, as under Wine, the folder keeps it and is not asked about).
    Names asked{"Delete " + set + "washed\\link.tmp\\ ?", "Delete " + set + "washed\\sub\\link2\\ ?"};
    if (!Erasix::IsReparsePoint(set + "washed\\sub\\link2")) asked.push_back("Delete " + set + "washed\\sub\\ ?");
    EXPECT_EQ(host_.Prompts, asked);
    EXPECT_TRUE(GoneOrStillALink(set + "washed\\link.tmp"));
    EXPECT_TRUE(GoneOrStillALink(set + "washed\\sub\\link2"));
    EXPECT_TRUE(Exists(set + "washed\\own.tmp"));
    ExpectTargetUntouched(set);
}

}  // namespace
