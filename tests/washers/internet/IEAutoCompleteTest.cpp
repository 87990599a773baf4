// IE AutoComplete History against a stand-in protected storage, and against
// the sandbox's own (Wine's) storage object.
#include "IEAutoComplete.h"

#include "FakeProtectedStore.h"
#include "InternetFixture.h"
#include "WashTexts.h"

using namespace Purlex;
using namespace InternetTest;

namespace {

class IEAutoComplete : public WasherFixture {
protected:
    void SetUp() override {
        WasherFixture::SetUp();
        store_.Items = {
            {L"Name", std::string(10, 'a')}, {L"Street", std::string(20, 'b')}, {L"Card", std::string(30, 'c')}};
    }
    ProtectedStoreSource Source() {
        return [this](IPStore** store) {
            store_.AddRef();
            *store = &store_;
            return S_OK;
        };
    }
    bool Wash() { return WashIEAutoComplete(Call(), Source()); }
    static std::string FoundLine(int count, std::uint32_t bytes) {
        return std::to_string(count) +
               " IE AutoComplete History (formdata, passwords, credit card data) items found, total size " +
               SizeToText(bytes);
    }

    FakeProtectedStore store_;
};

TEST_F(IEAutoComplete, DeletesEveryItemLastListedFirst) {
    options_.LogActivities = true;
    log_.Start();
    EXPECT_TRUE(Wash());
    EXPECT_TRUE(store_.Items.empty());
    EXPECT_EQ(store_.Deleted, (std::vector<std::wstring>{L"Card", L"Street", L"Name"}));
    EXPECT_EQ(store_.WrongKeyOrType, 0);
    EXPECT_EQ(store_.References, 1);
    EXPECT_EQ(Entries(), "3/" + SizeToText(60));
    EXPECT_EQ(host_.Labels, (Names{"Clearing IE AutoComplete History"}));
    EXPECT_NE(Log().find(" Washing: IE AutoComplete History {3/" + SizeToText(60) + "}\r\n"), std::string::npos);
}

TEST_F(IEAutoComplete, TestRunReportsTheCountAndSizeAndDeletesNothing) {
    MakeTestRun();
    EXPECT_TRUE(Wash());
    EXPECT_EQ(host_.TestLines, (Names{FoundLine(3, 60)}));
    EXPECT_EQ(store_.Items.size(), 3u);
    EXPECT_TRUE(store_.Deleted.empty());
    EXPECT_EQ(state_.TestEntriesTotal, 3);
    EXPECT_EQ(state_.TestBytesTotal, 60u);

    store_.Items.clear();
    host_.TestLines.clear();
    EXPECT_TRUE(Wash());
    EXPECT_EQ(host_.TestLines, (Names{FoundLine(0, 0)}));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
}

TEST_F(IEAutoComplete, UnreadableItemsStayAndUndeletableOnesDoNotCount) {
    store_.Unreadable = {L"Street"};
    store_.Undeletable = {L"Name"};
    EXPECT_TRUE(Wash());
    EXPECT_EQ(store_.Deleted, (std::vector<std::wstring>{L"Card", L"Name"}));
    EXPECT_EQ(store_.Items.size(), 2u);
    EXPECT_EQ(Entries(), "1/" + SizeToText(30));
}

TEST_F(IEAutoComplete, StorageThatCannotBeHadCountsNothing) {
    std::int32_t entries = 0;
    std::uint32_t bytes = 0;
    ClearAutoCompleteStorage(entries, bytes, false, [](IPStore** store) {
        *store = nullptr;
        return E_FAIL;
    });
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(IEAutoComplete, TheSystemStorageEndsCleanly) {
    // Under Wine pstorec.dll is there and creates a storage that enumerates nothing.
    MakeTestRun();
    EXPECT_TRUE(WashIEAutoComplete(Call()));
    EXPECT_EQ(Entries(), "0/" + SizeToText(0));
    EXPECT_EQ(host_.TestLines, (Names{FoundLine(0, 0)}));
}

}  // namespace
