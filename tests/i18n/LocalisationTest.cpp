// Texts by number in the chosen language, the language list and the language
// change, on small language files written by the build tool's own code.
#include "LanguageSource.h"
#include "LanguageStore.h"
#include "Localisation.h"
#include "RegistryAccess.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Purlex;

namespace {

// English has tags 530 and 531 only.
const std::string kEnglish =
    "iCountry=44\nsLanguage=en\nsCountry=English\n"
    "530\tGo..\n531\tStop!\n";
// German lacks 531. It adds a hint on 600, a blank caption on 612, a list on 700 to 703 and a
// non-ASCII caption on 1015.
const std::string kGerman =
    "iCountry=49\nsLanguage=de\nsCountry=Deutsch\n"
    "530\tLos\n"
    "600\tObjekte\tObjekte w\xC3\xA4hlen\n"
    "612\t\n"       // a blank caption blanks
    "700\tListe\n"  // a list's own record
    "701\tEins\n702\tZwei\n703\tDrei\n"
    "1015\tGe\xC3\xA4ndert\n";
// The country name holds a non-ASCII letter, so the language list shows it in Windows-1252.
const std::string kFrench =
    "iCountry=33\nsLanguage=fr\nsCountry=Fran\xC3\xA7"
    "ais\n530\tAllez\n";
// The tests below treat this language as one that ReadLanguageList leaves out while GetText still
// reads its texts.
const std::string kHidden = "iCountry=998\nsLanguage=xx_test\nsCountry=Hidden\n530\tVerborgen\n";

class Localisation : public ::testing::Test {
protected:
    // A language file from readable sources, as the build makes Purlex.lng.
    std::string Write(const std::vector<std::string>& texts, const std::string& name = "Purlex.lng") {
        std::vector<TLanguageSource> sources;
        std::string error;
        for (const auto& text : texts) {
            EXPECT_TRUE(ParseLanguageSource(text, name, sources.emplace_back(), error)) << error;
        }
        TQBWriter writer;
        EXPECT_TRUE(BuildLanguageStore(sources, writer, error)) << error;
        EXPECT_TRUE(writer.SaveOneFile(dir / name)) << writer.LastError();
        return dir / name;
    }

    // One scratch folder per test, shared by every Write call in it.
    TestSupport::ScratchDir dir{"localisation"};
};

// GetText returns the caption of the record whose Tag equals the number. It looks in the named
// form's table for the language whose iCountry is lngID, and otherwise returns the given default.
// A record that exists wins even when its caption is blank (612). Tag 0 and the unknown languages
// 31 and -49 give the default.
TEST_F(Localisation, TextsOfTheChosenLanguageElseTheDefault) {
    const std::string file = Write({kEnglish, kGerman, kFrench});
    struct Case {
        int lngID, number;
        const char* expected;
    } const cases[] = {
        {49, 530, "Los"},      {49, 1015, "Ge\xE4ndert"},  // Windows-1252, as the program shows it
        {49, 612, ""},                                     // blank caption: blank text
        {49, 531, "default"},                              // no record: the built-in text
        {49, 0, "default"},    {33, 530, "Allez"},
        {44, 531, "Stop!"},    {31, 530, "default"},  // no such language in the file
        {-49, 530, "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetText(c.number, kMainFormName, file, c.lngID, "default"), c.expected) << c.lngID << " " << c.number;
    // German has 530 in MainForm, but another form name reads only that form's table, which does
    // not exist.
    EXPECT_EQ(GetText(530, "OtherForm", file, 49, "default"), "default");  // only the named form's table
}

// Five unusable files: missing, not a store, a folder, a password-protected store and an empty
// path. Each must leave GetText at its default, give an empty list with Selected -1, and make
// ChangeLanguage return false without touching lngID.
TEST_F(Localisation, WithoutAUsableFileEverythingStaysDefault) {
    // A valid store whose only difference is its password: it has a Contents table with no
    // columns.
    TQBWriter locked;
    locked.SetPassword("secret");
    ASSERT_TRUE(locked.AddTable("Contents", {}));
    ASSERT_TRUE(locked.SaveOneFile(dir / "locked.lng"));
    TestSupport::WriteBytes(dir / "garbage.lng", std::string(4096, 'G'));
    // A folder carrying the file name, so the path exists but is no file.
    TestSupport::MakeFolders(dir / "folder.lng");

    // A file with a password does not open, and nobody is asked for one.
    for (const std::string& file :
         {dir / "missing.lng", dir / "garbage.lng", dir / "folder.lng", dir / "locked.lng", std::string()}) {
        EXPECT_EQ(GetText(530, kMainFormName, file, 44, "Go.."), "Go..") << file;
        const TLanguageList list = ReadLanguageList(file, 44);
        EXPECT_TRUE(list.Names.empty());
        EXPECT_EQ(list.Selected, -1);
        int lngID = 44;
        EXPECT_FALSE(ChangeLanguage(file, "English", lngID));
        EXPECT_EQ(lngID, 44);
    }
}

// With no English in the file, lngID 44 finds no text table, so every text keeps its default. The
// sorted list of the other two languages has no entry to select.
TEST_F(Localisation, EnglishMissingFromTheFileKeepsEveryDefaultAndSelectsNothing) {
    const std::string file = Write({kGerman, kFrench});
    EXPECT_EQ(GetText(530, kMainFormName, file, 44, "Go.."), "Go..");
    EXPECT_EQ(GetText(1015, kMainFormName, file, 44, "Modified"), "Modified");
    const TLanguageList list = ReadLanguageList(file, 44);
    EXPECT_EQ(list.Names, (std::vector<std::string>{"Deutsch",
                                                    "Fran\xE7"
                                                    "ais"}));
    EXPECT_EQ(list.Selected, -1);
}

// Whether the current lngID is 44 or the hidden 998, the list holds only English. With 998,
// Selected is -1 because its name is not listed, yet GetText still reads its table.
TEST_F(Localisation, AHiddenLanguageIsNotListedButItsTextsAreUsed) {
    const std::string file = Write({kEnglish, kHidden});
    EXPECT_EQ(ReadLanguageList(file, 44).Names, std::vector<std::string>{"English"});
    const TLanguageList list = ReadLanguageList(file, 998);
    EXPECT_EQ(list.Names, std::vector<std::string>{"English"});
    EXPECT_EQ(list.Selected, -1);
    EXPECT_EQ(GetText(530, kMainFormName, file, 998, "Go.."), "Verborgen");
}

// Selected is the index of the current lngID's name in the sorted list. lngID 7 is in no record,
// so it gives -1.
TEST_F(Localisation, TheListIsSortedAlphabeticallyWithTheCurrentLanguageSelected) {
    const std::string file = Write({kEnglish, kGerman, kFrench, "iCountry=31\nsLanguage=nl\nsCountry=nederlands\n",
                                    "iCountry=39\nsLanguage=it\nsCountry=Italiano\n"});
    const std::vector<std::string> sorted = {"Deutsch", "English",
                                             "Fran\xE7"
                                             "ais",
                                             "Italiano", "nederlands"};
    const std::pair<int, int> selections[] = {{49, 0}, {44, 1}, {33, 2}, {39, 3}, {31, 4}, {7, -1}};
    for (const auto& [lngID, selected] : selections) {
        const TLanguageList list = ReadLanguageList(file, lngID);
        EXPECT_EQ(list.Names, sorted);
        EXPECT_EQ(list.Selected, selected) << lngID;
    }
}

// ChangeLanguage finds the Contents record by sCountry and sets lngID to its iCountry. It returns
// true only when that value differs from the old one, and unknown or empty names return false and
// leave lngID unchanged.
TEST_F(Localisation, ChoosingALanguageChangesLngIDOnlyWhenItDiffers) {
    const std::string file = Write({kEnglish, kGerman, kHidden});
    struct Case {
        int before;
        const char* name;
        bool changed;
        int after;
    } const cases[] = {
        {44, "English", false, 44},  // the current one: nothing to save or reload
        {44, "Deutsch", true, 49},  {49, "English", true, 44}, {44, "Klingon", false, 44},
        {44, "", false, 44},        {44, "Hidden", true, 998},  // found by name even though not listed
    };
    for (const auto& c : cases) {
        int lngID = c.before;
        EXPECT_EQ(ChangeLanguage(file, c.name, lngID), c.changed) << c.name;
        EXPECT_EQ(lngID, c.after) << c.name;
    }
}

// A file the build tool would refuse: repeated languages and a language
// number that is no number. The first matching record wins, as in lookups.
TEST_F(Localisation, OddContentsRecordsFollowTheFirstMatch) {
    TQBWriter writer;
    // Columns built by hand. iCountry is a string column here, so a value like "x1" can be stored.
    // Tag is an integer column.
    TQBColumn number{"iCountry"}, code{"sLanguage"}, name{"sCountry"}, tag{"Tag"}, caption{"Caption"};
    number.Type = code.Type = name.Type = caption.Type = qbtString;
    number.Width = code.Width = name.Width = caption.Width = 20;
    tag.Type = qbtInteger;
    // Four records: 44 twice under different names, an iCountry that is no number, and 49 named
    // "English" again.
    const int contents = writer.AddTable("Contents", {number, code, name});
    const std::vector<std::vector<std::string>> records = {
        {"44", "en", "English"}, {"x1", "xx", "Broken"}, {"44", "en", "Second English"}, {"49", "de", "English"}};
    for (const auto& r : records)
        ASSERT_TRUE(writer.AddRecord(contents, {TQBValue::Str(r[0]), TQBValue::Str(r[1]), TQBValue::Str(r[2])}));
    // Each text table has a single 530 record whose caption is its language name, so GetText shows
    // which table was read.
    for (const char* language : {"English", "Second English"}) {
        const int table = writer.AddTable(LanguageTableName(kMainFormName, language), {tag, caption});
        ASSERT_TRUE(writer.AddRecord(table, {TQBValue::Int(530), TQBValue::Str(language)}));
    }
    ASSERT_TRUE(writer.SaveOneFile(dir / "odd.lng"));
    const std::string file = dir / "odd.lng";

    // For 44, the first matching record ("English") chooses the table, not "Second English".
    EXPECT_EQ(GetText(530, kMainFormName, file, 44, "Go.."), "English");
    const TLanguageList list = ReadLanguageList(file, 44);
    // Every name is listed, including "Broken" and both "English" entries. Selected 1 is the first
    // "English", the name of the first record with 44.
    EXPECT_EQ(list.Names, (std::vector<std::string>{"Broken", "English", "English", "Second English"}));
    EXPECT_EQ(list.Selected, 1);
    int lngID = 31;
    EXPECT_FALSE(ChangeLanguage(file, "Broken", lngID));  // "x1" is no number: kept
    EXPECT_EQ(lngID, 31);
    EXPECT_TRUE(ChangeLanguage(file, "English", lngID));  // the first "English" is 44
    EXPECT_EQ(lngID, 44);
    // Two records may name one text table.
    EXPECT_EQ(GetText(530, kMainFormName, file, 49, "Go.."), "English");
}

// TLanguageTexts opens one language's table for a form. FindTag gives a 1-based record number, or
// 0 when the tag is missing. Caption and Hint take that number and give nullopt when it is out of
// range. CaptionsFrom collects up to a count of captions from consecutive records.
TEST_F(Localisation, ListItemsComeFromTheRecordsFollowingATag) {
    const std::string file = Write({kGerman});
    TLanguageTexts texts;
    ASSERT_TRUE(texts.Open(file, 49, kMainFormName));
    const int list = texts.FindTag(700);
    ASSERT_GT(list, 0);
    EXPECT_EQ(texts.Caption(list), "Liste");
    // The items start at the record after the list's own tag record, and the count is taken from
    // there.
    EXPECT_EQ(texts.CaptionsFrom(list + 1, 2), (std::vector<std::string>{"Eins", "Zwei"}));
    EXPECT_EQ(texts.CaptionsFrom(texts.FindTag(701), 3), (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
    // The table ends before the list does: the remaining items keep their texts.
    EXPECT_EQ(texts.CaptionsFrom(texts.FindTag(703), 5), (std::vector<std::string>{"Drei", "Ge\xE4ndert"}));
    // Record 0 or a count of 0 yields no captions.
    EXPECT_TRUE(texts.CaptionsFrom(0, 3).empty());
    EXPECT_TRUE(texts.CaptionsFrom(texts.FindTag(530), 0).empty());

    EXPECT_EQ(texts.Hint(texts.FindTag(600)), "Objekte w\xE4hlen");
    // A record without a hint gives an empty hint, not nullopt.
    EXPECT_EQ(texts.Hint(texts.FindTag(530)), "");
    EXPECT_EQ(texts.FindTag(531), 0);
    EXPECT_EQ(texts.Caption(0), std::nullopt);
    EXPECT_EQ(texts.Caption(99), std::nullopt);

    // Opening a language the file lacks fails and leaves nothing found, so the earlier German
    // table is not kept.
    EXPECT_FALSE(texts.Open(file, 44, kMainFormName));
    EXPECT_EQ(texts.FindTag(530), 0);
}

// Only the first two letters count, in either case: nl gives 31, fr 33, it 39 and de 49. Every
// other code gives 44, including ESP, a single letter, an empty code and a leading space.
TEST(LanguageCode, FirstTwoLettersChooseTheLanguage) {
    const std::pair<const char*, int> cases[] = {{"NLD", 31}, {"nlb", 31}, {"FRA", 33}, {"frc", 33}, {"ITA", 39},
                                                 {"DEU", 49}, {"deu", 49}, {"De", 49},  {"ENU", 44}, {"ESP", 44},
                                                 {"d", 44},   {"", 44},    {" de", 44}};
    for (const auto& [code, lngID] : cases)
        EXPECT_EQ(LngIDFromLanguageCode(code), lngID) << code;
}

// The real regional settings value of this Windows user, put back afterwards.
class RegionalLanguage : public ::testing::Test {
protected:
    // The per-user regional settings key whose sLanguage value DefaultLngID reads.
    static constexpr char kKey[] = "Control Panel\\International";
    // Saves the current value, if there is one, so TearDown can restore it.
    void SetUp() override {
        if (RegistryValueExists(HKEY_CURRENT_USER, kKey, "sLanguage"))
            saved_ = ReadRegistryValue(HKEY_CURRENT_USER, kKey, "ftString", "sLanguage");
    }
    // Writes the saved value back, or deletes the value if it did not exist before, so the user's
    // setting is left as it was found.
    void TearDown() override {
        if (saved_)
            EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, kKey, "ftString", *saved_, "sLanguage"));
        else
            EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, kKey, "sLanguage", false));
    }
    // Empty when the value did not exist before the test.
    std::optional<std::string> saved_;
};

// DefaultLngID gives the same numbers for these codes as LngIDFromLanguageCode, and 44 when the
// value is empty or deleted.
TEST_F(RegionalLanguage, GermanSettingsGiveGermanAndAnEmptyOrMissingValueEnglish) {
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, kKey, "ftString", "DEU", "sLanguage"));
    EXPECT_EQ(DefaultLngID(), 49);
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, kKey, "ftString", "FRA", "sLanguage"));
    EXPECT_EQ(DefaultLngID(), 33);
    ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, kKey, "ftString", "", "sLanguage"));
    EXPECT_EQ(DefaultLngID(), 44);
    ASSERT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, kKey, "sLanguage", false));
    EXPECT_EQ(DefaultLngID(), 44);
}

TEST(LanguageFileName, LiesBesideTheProgram) {
    // ExeFolder is joined directly to the name, so it ends with a path separator.
    EXPECT_EQ(LanguageFile(), TestSupport::ExeFolder() + "Purlex.lng");
}

}  // namespace
