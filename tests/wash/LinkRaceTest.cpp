// A subfolder swapped for a link to a tree outside the object while the wash
// works through its neighbour: the walk checks each folder as it enters it,
// through a handle on the folder itself, so the link is never followed.
#include <cstdlib>

#include "FolderWalk.h"
#include "WashFixture.h"

namespace {

using namespace Purlex;
using TestSupport::Exists;
using TestSupport::ListNames;
using TestSupport::ReadBytes;

class LinkRace : public WashTest::WashFixture {
protected:
    void SetUp() override {
        WashFixture::SetUp();
        // Wine makes no links from the Windows side: the wash_link_race test
        // plants the farm and makes the swap from the Linux side.
        if (!std::getenv("PURLEX_LINK_FARM"))
            GTEST_SKIP() << "under Wine the wash_link_race test runs this with a link planted from the Linux side";
        farm_ = TestSupport::ExeFolder() + "link-race\\";
    }

    // Asks for `name` to be swapped for a link and waits until it is.
    bool Swap(const std::string& name) {
        TestSupport::WriteBytes(farm_ + "swap", name);
        for (int i = 0; i < 200 && !Exists(farm_ + "swapped"); ++i)
            Sleep(50);
        return Exists(farm_ + "swapped") && Erasix::IsReparsePoint(farm_ + "race\\" + name);
    }

    std::string farm_;
};

TEST_F(LinkRace, ASubfolderSwappedForALinkDuringTheWashIsNotEntered) {
    // At the first file reported the parent is listed and one subfolder is
    // entered; the other, not yet entered, becomes a link.
    bool swapped = false, asked = false;
    std::string linked;
    host_.OnProcessMessages = [&] {
        if (asked || host_.Labels.empty()) return;
        asked = true;
        const bool inA = host_.Labels.back().find("\\a_sub\\") != std::string::npos;
        linked = inA ? "z_sub" : "a_sub";
        swapped = Swap(linked);
    };
    WashFolder(ctx_, farm_ + "race\\", {.Recurse = true}, tally_);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(swapped) << "the link was not planted";

    EXPECT_EQ(ListNames(farm_ + "outside\\"), WashTest::Names{"precious.txt"});
    EXPECT_EQ(ReadBytes(farm_ + "outside\\precious.txt"), "precious");
    // The folder washed first went with its three files; the link went as
    // itself where the system can remove one (Windows), else it stays.
    const bool linkStays = Erasix::IsReparsePoint(farm_ + "race\\" + linked);
    EXPECT_EQ(tally_.Count, linkStays ? 4 : 5);
}

}  // namespace
