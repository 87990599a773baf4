// The "Outlook Express Mail" tab: its list from the chosen mail boxes and the
// stores of the sandbox, and the choice with its warning.
#include "MailBoxesPage.h"

#include <ostream>

#include "MailStoreFixture.h"
#include "TextCase.h"

namespace Purlex {
// Shown by gtest when lines differ.
void PrintTo(const TMailBoxListLine& line, std::ostream* out) {
    *out << (line.Checked ? "[x] " : "[ ] ") << line.Text;
}
// Comparing both the text and the tick lets EXPECT_EQ on whole lists check each line's state, and
// PrintTo above shows any lines that differ.
bool operator==(const TMailBoxListLine& a, const TMailBoxListLine& b) {
    return a.Text == b.Text && a.Checked == b.Checked;
}
}  // namespace Purlex

namespace {

using namespace Purlex;
using MailTest::Names;
using Lines = std::vector<TMailBoxListLine>;

// Every text shows its number, so a question built from the wrong one shows.
std::string NumberedText(int number, const std::string& defaultText) {
    // For example, NumberedText(3, "Hi") gives "<3>Hi".
    return "<" + std::to_string(number) + ">" + defaultText;
}

class MailBoxesPage : public MailTest::MailStoreFixture {
protected:
    // The status callback goes through host_, so each call shows up in host_.Events as
    // "UpdateStatus".
    TMailBoxesPageContext Page() {
        return {chosen_, list_, state_, host_, NumberedText, [this] { host_.UpdateStatus(); }};
    }
    // The prompt the page is expected to show: the warning, a blank line, then the particular
    // question, each tagged with the number of its text.
    static std::string Question(int number, const char* text) {
        return NumberedText(kMailBoxesWarningText, kMailBoxesWarningDefault) + "\r\n\r\n" + NumberedText(number, text);
    }

    // chosen_ stands for the settings' "caption=path" lines of the chosen boxes, and list_ for the
    // shown list.
    std::vector<std::string> chosen_;
    Lines list_;
};

TEST_F(MailBoxesPage, ListsTheChosenBoxesTickedAndTheStoresBoxesUnticked) {
    const std::string a = dir_ / "Store A\\", b = dir_ / "Store B\\";
    // Of these, only Inbox, Sent Items and Old Box.MBX are expected in the list; the program's own
    // Folders, Offline and Pop3uidl files, the index, the text file and the Sub.dbx folder with
    // its contents are left out.
    for (const char* name : {"Inbox.dbx", "Sent Items.DBX", "Folders.dbx", "OFFLINE.DBX", "Pop3uidl.Dbx", "Old Box.MBX",
                             "Old Box.idx", "notes.txt", "Sub.dbx\\inner.dbx"})
        Plant(a + name);
    Plant(b + "Inbox.dbx");
    Plant(dir_ / "Outside.dbx");
    SetIdentity();
    SetVersionStore("5.0", a);
    SetVersionStore("6.0", b);
    const std::string identity = IdentityStore();
    Plant(identity + "Drafts.dbx");
    Plant(identity + "folders.DBX");

    // The upper-cased path still matches Store A's Inbox when case is ignored, so that box appears
    // once, ticked and spelt as in the settings.
    const std::string chosenInbox = "inbox=" + AsciiUpper(a) + "Inbox.dbx";
    chosen_ = {"gone=" + a + "Gone.dbx", chosenInbox};
    MailBoxesPageClick(Page());

    // The expected order is by text with case ignored. Gone.dbx stays listed and ticked although
    // the file is missing, and the captions are the lower-cased file names without their
    // extensions.
    EXPECT_EQ(list_, (Lines{{"drafts=" + identity + "Drafts.dbx", false},
                            {"gone=" + a + "Gone.dbx", true},
                            {chosenInbox, true},
                            {"inbox=" + b + "Inbox.dbx", false},
                            {"old box=" + a + "Old Box.MBX", false},
                            {"sent items=" + a + "Sent Items.DBX", false}}));
    EXPECT_EQ(chosen_, (Names{"gone=" + a + "Gone.dbx", chosenInbox}));
    EXPECT_TRUE(host_.Prompts.empty());
    EXPECT_EQ(host_.Events, Names{"UpdateStatus"});
    // The caption is the part before "=" and the path the part after it.
    EXPECT_EQ(MailBoxCaption(list_[4].Text), "old box");
    EXPECT_EQ(MailBoxPath(list_[4].Text), a + "Old Box.MBX");
}

TEST_F(MailBoxesPage, ATickChoosesABoxOnlyAfterTheWarningAndAnUntickAsksNothing) {
    list_ = {{"drafts=C:\\Store\\Drafts.dbx", false}, {"inbox=C:\\Store\\Inbox.dbx", false}};
    const std::string question = Question(kMailBoxChoiceText, kMailBoxChoiceDefault);

    // Answering No leaves the line unticked and chooses nothing, but the question was still asked
    // once.
    host_.Answers = {paNo};
    MailBoxesListClickCheck(Page(), 1);
    EXPECT_FALSE(list_[1].Checked);
    EXPECT_EQ(chosen_, Names{});
    EXPECT_EQ(host_.Prompts, Names{question});

    host_.Answers = {paYes};
    MailBoxesListClickCheck(Page(), 1);
    EXPECT_TRUE(list_[1].Checked);
    EXPECT_EQ(chosen_, Names{"inbox=C:\\Store\\Inbox.dbx"});

    // Named twice in the settings: one untick takes off the first only.
    chosen_.push_back("INBOX=C:\\Store\\Inbox.dbx");
    // Still two prompts afterwards: the No and the Yes above, since an untick asks nothing.
    MailBoxesListClickCheck(Page(), 1);
    EXPECT_FALSE(list_[1].Checked);
    EXPECT_EQ(chosen_, Names{"INBOX=C:\\Store\\Inbox.dbx"});
    EXPECT_EQ(host_.Prompts.size(), 2u);

    // Lines that are not there, and any click during a wash, change no choice.
    MailBoxesListClickCheck(Page(), -1);
    MailBoxesListClickCheck(Page(), 2);
    state_.Washing = true;
    MailBoxesListClickCheck(Page(), 0);
    EXPECT_TRUE(list_[0].Checked);  // the list box's own flip
    EXPECT_EQ(chosen_, Names{"INBOX=C:\\Store\\Inbox.dbx"});
    EXPECT_EQ(host_.Prompts.size(), 2u);
}

TEST_F(MailBoxesPage, SelectAllAsksOnceAndDeselectAllNever) {
    list_ = {{"drafts=C:\\Store\\Drafts.dbx", false}, {"inbox=C:\\Store\\Inbox.dbx", true}};
    chosen_ = {"inbox=C:\\Store\\Inbox.dbx"};
    const std::string question = Question(kAllMailBoxesChoiceText, kAllMailBoxesChoiceDefault);

    // No changes neither the ticks nor the choice.
    host_.Answers = {paNo};
    SelectAllMailBoxesListItemsBtnClick(Page());
    EXPECT_EQ(list_, (Lines{{"drafts=C:\\Store\\Drafts.dbx", false}, {"inbox=C:\\Store\\Inbox.dbx", true}}));
    EXPECT_EQ(chosen_, Names{"inbox=C:\\Store\\Inbox.dbx"});

    host_.Answers = {paYes};
    // Yes ticks every line and appends only the boxes not yet chosen, after the ones already
    // there.
    SelectAllMailBoxesListItemsBtnClick(Page());
    EXPECT_EQ(list_, (Lines{{"drafts=C:\\Store\\Drafts.dbx", true}, {"inbox=C:\\Store\\Inbox.dbx", true}}));
    EXPECT_EQ(chosen_, (Names{"inbox=C:\\Store\\Inbox.dbx", "drafts=C:\\Store\\Drafts.dbx"}));
    EXPECT_EQ(host_.Prompts, (Names{question, question}));

    // During a wash Deselect All leaves the choice as it was.
    state_.Washing = true;
    DeselectAllMailBoxesListItemsBtnClick(Page());
    EXPECT_EQ(chosen_.size(), 2u);
    state_.Washing = false;
    DeselectAllMailBoxesListItemsBtnClick(Page());
    EXPECT_EQ(list_, (Lines{{"drafts=C:\\Store\\Drafts.dbx", false}, {"inbox=C:\\Store\\Inbox.dbx", false}}));
    EXPECT_EQ(chosen_, Names{});
    EXPECT_EQ(host_.Prompts.size(), 2u);
}

}  // namespace
