// A mail store that is a folder link (planted by tests/support/planted.sh, as Wine
// makes none itself) is neither listed nor washed through: the mail behind
// it keeps its files, while a real store beside it is washed as usual.
#include <cstdlib>

#include "MailBoxesPage.h"
#include "MailStoreFixture.h"
#include "OEWashers.h"
#include "OutlookExpress.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;
using MailTest::Names;

class MailLinks : public MailTest::MailStoreFixture {
protected:
    void SetUp() override {
        if (!std::getenv("PURLEX_MAIL_LINKS")) GTEST_SKIP() << "run by planted.sh";
        MailStoreFixture::SetUp();
        ASSERT_TRUE(Erasix::IsReparsePoint(linked_));
        SetIdentity();
        SetVersionStore("5.0", linked_);
        SetVersionStore("6.0", own_);
    }

    const std::string farm_ = TestSupport::ExeFolder() + "mail-link-farm\\";
    const std::string linked_ = farm_ + "stores\\linked\\";
    const std::string own_ = farm_ + "stores\\own\\";
};

TEST_F(MailLinks, AreNeitherListedNorWashedThrough) {
    EXPECT_EQ(OutlookExpressStoreFolders(), Names{own_});
    std::vector<std::string> chosen;
    std::vector<TMailBoxListLine> list;
    MailBoxesPageClick({chosen, list, state_, host_});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Text, "inbox=" + own_ + "Inbox.dbx");

    chosen = {MailBoxLine(linked_, "Inbox.dbx"), MailBoxLine(own_, "Inbox.dbx")};
    item_.ItemType = wlitOE_Mail_Boxes;
    EXPECT_TRUE(WashOEMailBoxes(Call(), chosen));
    EXPECT_EQ(Entries(), "1/" + SizeToText(3));
    item_.ItemType = wlitOE_Cleanup_Log;
    EXPECT_TRUE(WashOECleanupLogs(Call()));
    EXPECT_EQ(Entries(), "1/" + SizeToText(3));

    EXPECT_EQ(TestSupport::ListNames(own_), Names{});
    for (const char* file : {"Inbox.dbx", "cleanup.log"})
        EXPECT_EQ(TestSupport::ReadBytes(farm_ + "target\\" + file), "precious") << file;
    EXPECT_TRUE(Erasix::IsReparsePoint(linked_));
}

}  // namespace
