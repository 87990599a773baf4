// The options, keep lists and their form in a real INI file; what the file
// holds is checked through the Windows profile functions.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

#include "Options.h"
#include "Scratch.h"
#include "WholeFile.h"

namespace {

using namespace Purlex;

// Each test gets a fresh scratch folder and a TSettingsFile for purlex.ini inside it. dir_ is
// declared first, so it already exists when file_ is built from it.
class OptionsFile : public ::testing::Test {
protected:
    // What the profile functions return for a key, or "<missing>".
    std::string Raw(const std::string& section, const std::string& key) const {
        // Values of 4096 bytes or more come back cut short, which is why long texts skip the Raw
        // check.
        char buffer[4096];
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "<missing>", buffer, sizeof buffer,
                                 file_.Path().c_str());
        return buffer;
    }
    void Put(const std::string& section, const std::string& key, const std::string& value) const {
        // Writes straight to disk through the profile API, bypassing file_. Call Opened()
        // afterwards to see the change.
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file_.Path().c_str());
    }
    // The file as it is on disk now.
    TSettingsFile Opened() const { return TSettingsFile(file_.Path()); }

    TestSupport::ScratchDir dir_{"options"};
    TSettingsFile file_{dir_ / "purlex.ini"};
};

TEST(Shortcut, TextForms) {
    struct Case {
        THotKey key;
        const char* text;
    };
    // Each pair is checked both ways: the key gives the text, and the text gives the key back.
    // Modifiers are written Shift, Ctrl, Alt in that order. A virtual key with no name is written
    // as "#" and its decimal code, so 0xBA becomes "#186". The empty key and the empty text match
    // each other.
    const Case cases[] = {
        {{VK_F10, kHotKeyCtrl}, "Ctrl+F10"},
        {{VK_F24, 0}, "F24"},
        {{'A', kHotKeyShift | kHotKeyCtrl | kHotKeyAlt}, "Shift+Ctrl+Alt+A"},
        {{'7', kHotKeyAlt}, "Alt+7"},
        {{VK_ADD, kHotKeyCtrl}, "Ctrl+Num +"},
        {{VK_DELETE, kHotKeyCtrl | kHotKeyAlt}, "Ctrl+Alt+Del"},
        {{VK_SPACE, kHotKeyShift}, "Shift+Space"},
        {{0xBA, kHotKeyCtrl}, "Ctrl+#186"},  // a key without a fixed name
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutToText(c.key), c.text);
        EXPECT_EQ(ShortcutFromText(c.text), c.key) << c.text;
    }
}

TEST(Shortcut, ReadingIsLenientOnCaseAndOrderButRefusesGarbage) {
    // Key names are matched without regard to case, modifiers may come in any order, and "pgdn"
    // names VK_NEXT.
    EXPECT_EQ(ShortcutFromText("ctrl+f12"), (THotKey{VK_F12, kHotKeyCtrl}));
    EXPECT_EQ(ShortcutFromText("Alt+Shift+pgdn"), (THotKey{VK_NEXT, kHotKeyAlt | kHotKeyShift}));
    // Any text that does not parse gives the empty key. That covers a missing key name, F outside
    // 1 to 24, a code outside 1 to 255, an unknown name, a space in place of a plus, and trailing
    // letters.
    for (const char* garbage :
         {"Ctrl+", "Ctrl", "F25", "F0", "Ctrl+Foo", "Ctrl+F+10", "10", "#0", "#256", "Ctrl F10", "Ctrl+F10x", "+F10"})
        EXPECT_EQ(ShortcutFromText(garbage), THotKey{}) << garbage;
}

TEST(DateAndTime, WrittenInTheUsersFormatsAndReadBack) {
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 2;
    st.wDay = 29;
    st.wHour = 17;
    char expected[128];
    // The expected texts come from the Windows formatting functions for the same moment, so the
    // test holds under any user locale.
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, expected, sizeof expected);
    EXPECT_EQ(TimeToText({17, 0, 0}), expected);
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, expected, sizeof expected);
    EXPECT_EQ(DateToText({2024, 2, 29}), expected);

    for (const TTimeOfDay time :
         {TTimeOfDay{0, 10, 0}, TTimeOfDay{17, 0, 0}, TTimeOfDay{23, 59, 59}, TTimeOfDay{0, 0, 0}}) {
        // Preset to another time, so a parse that leaves its output untouched cannot pass.
        TTimeOfDay back{9, 9, 9};
        ASSERT_TRUE(TimeFromText(TimeToText(time), back)) << TimeToText(time);
        EXPECT_EQ(back, time) << TimeToText(time);
    }
    // The dates include a leap day and today.
    for (const TDate date : {TDate{2024, 2, 29}, TDate{1999, 12, 31}, TDate{2031, 1, 1}, Today()}) {
        TDate back;
        ASSERT_TRUE(DateFromText(DateToText(date), back)) << DateToText(date);
        EXPECT_EQ(back, date) << DateToText(date);
    }
    TTimeOfDay time;
    TDate date;
    for (const char* garbage : {"", "soon", "25:99:00"}) {
        EXPECT_FALSE(TimeFromText(garbage, time)) << garbage;
        EXPECT_FALSE(DateFromText(garbage, date)) << garbage;
    }
    // Out-of-range values, such as hour 24 and month 13, format as empty text.
    EXPECT_EQ(TimeToText({24, 0, 0}), "");
    EXPECT_EQ(DateToText({2024, 13, 1}), "");
}

TEST_F(OptionsFile, IntegersAndBooleansFromText) {
    struct Case {
        const char* stored;
        bool isInteger;
        int value;
    };
    // A leading sign and surrounding blanks are accepted. Fractions, hex, letters, empty text and
    // values beyond int are refused, while INT_MIN itself is accepted.
    const Case cases[] = {
        {"0", true, 0},    {"1", true, 1},     {"-3", true, -3},          {"17", true, 17},
        {"+5", true, 5},   {" 7 ", true, 7},   {"abc", false, 0},         {"", false, 0},
        {"1.5", false, 0}, {"0x10", false, 0}, {"99999999999", false, 0}, {"-2147483648", true, INT_MIN},
    };
    for (const Case& c : cases) {
        Put("S", "K", c.stored);
        const TSettingsFile file = Opened();
        // 42 is not among the stored numbers, so getting it back shows the text was refused.
        EXPECT_EQ(file.ReadInteger("S", "K", 42), c.isInteger ? c.value : 42) << c.stored;
        // ReadBool follows ReadInteger: a number gives true when it is not zero, and anything else
        // gives the default. Both defaults are checked.
        for (const bool def : {false, true})
            EXPECT_EQ(file.ReadBool("S", "K", def), c.isInteger ? c.value != 0 : def) << c.stored;
    }
    // A missing key or a missing section gives the default.
    EXPECT_EQ(Opened().ReadInteger("S", "missing", -8), -8);
    EXPECT_EQ(Opened().ReadString("missing section", "K", "dflt"), "dflt");
}

TEST_F(OptionsFile, TextsReadBackAsWritten) {
    // Covers blanks at both ends, quotes that a plain reader might strip, characters that have
    // meaning in INI syntax, a trailing backslash, a 10000-character value and bytes above 127.
    const std::string texts[] = {
        "plain",
        "",
        "  leading and trailing  ",
        "\"quoted\"",
        "'single'",
        "\"half",
        "a=b;c[d]",
        "trailing backslash\\",
        std::string(10000, 'L'),
        "caf\xE9 \xFC",
    };
    // In memory, from the saved file, and as the profile functions read it.
    for (const std::string& text : texts) {
        file_.WriteString("Texts", "Key", text);
        // Each text is read first from memory, then after Save through a fresh TSettingsFile, and
        // finally through the profile API when it is short enough for Raw's buffer.
        EXPECT_EQ(file_.ReadString("Texts", "Key", "<default>"), text);
        ASSERT_TRUE(file_.Save());
        EXPECT_EQ(Opened().ReadString("Texts", "Key", "<default>"), text);
        if (text.size() < 4000) {
            EXPECT_EQ(Raw("Texts", "Key"), text);
        }
    }
    // Present but empty is not missing.
    file_.WriteString("Texts", "Empty", "");
    ASSERT_TRUE(file_.Save());
    // An empty value written on purpose reads as empty, not as the default.
    EXPECT_EQ(Opened().ReadString("Texts", "Empty", "<default>"), "");
}

TEST_F(OptionsFile, LineBreaksCannotStartNewKeysOrSections) {
    file_.WriteString("Texts", "Name", "evil\r\n[Objects]\r\nCount=99");
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces and the value stays
    // on one line.
    EXPECT_EQ(file_.ReadString("Texts", "Name", ""), "evil  [Objects]  Count=99");
    ASSERT_TRUE(file_.Save());
    // After saving, the file holds no [Objects] section.
    EXPECT_EQ(Raw("Objects", "Count"), "<missing>");
}

TEST_F(OptionsFile, SectionAndKeyNames) {
    Put("Object_1", "A", "1");
    Put("object_2", "B", "1");
    Put("Other", "C", "1");
    TSettingsFile file = Opened();
    // A section added in memory goes after the sections read from the file, and a 300-character
    // key name is kept whole.
    file.WriteString("Big", std::string(300, 'k'), "v");
    const auto sections = file.SectionNames();
    // Names keep the case they were written with and come in file order.
    EXPECT_EQ(sections, (std::vector<std::string>{"Object_1", "object_2", "Other", "Big"}));
    EXPECT_EQ(file.KeyNames("Big"), std::vector<std::string>{std::string(300, 'k')});
    // Erasing matches the section name without regard to case.
    file.EraseSection("OTHER");
    EXPECT_TRUE(file.KeyNames("Other").empty());
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Raw("Other", "C"), "<missing>");
    // Lookups also ignore case.
    EXPECT_EQ(Raw("object_1", "a"), "1");
}

// A file edited by hand reads as the profile functions read it.
TEST_F(OptionsFile, ReadsAsTheProfileFunctionsRead) {
    // The text holds a key above any section, a comment, blanks around names and values, quotes, a
    // line without "=", a blank line, and a key given twice in different case. It also holds an
    // empty value, a value with a second "=", a line ended by LF alone, a padded section name, a
    // section given twice in different case, text after a closing bracket, and a last line with no
    // line end.
    const std::string text =
        "top=above any section\r\n"
        "; a comment\r\n"
        "[Main]\r\n"
        "  Spaced  =  value with blanks  \r\n"
        "Quoted=\"in quotes\"\r\n"
        "Single='x'\r\n"
        "Half=\"open\r\n"
        "Lone=\"\r\n"
        "NoEquals\r\n"
        "\r\n"
        "Twice=first\r\n"
        "TWICE=second\r\n"
        "Empty=\r\n"
        "a=b=c\n"
        "[ Padded ]\r\n"
        "k=padded section\r\n"
        "[main]\r\n"
        "Later=in the second Main\r\n"
        "[Tail]junk\r\n"
        "t=1\r\n"
        "last=no line end";
    ASSERT_TRUE(Erasix::WriteWholeFile(file_.Path(), text));
    const TSettingsFile file = Opened();
    const std::pair<const char*, const char*> queries[] = {
        {"Main", "Spaced"}, {"main", "spaced"}, {"Main", " Spaced "}, {"Main", "Quoted"}, {"Main", "Single"},
        {"Main", "Half"},   {"Main", "Lone"},   {"Main", "NoEquals"}, {"Main", "Twice"},  {"Main", "Empty"},
        {"Main", "a"},      {"Main", "Later"},  {"Padded", "k"},      {" Padded ", "k"},  {"Tail", "t"},
        {"Tail", "last"},   {"Main", "top"},    {"Nowhere", "k"},
    };
    // Each query must give exactly what GetPrivateProfileStringA gives, including "<missing>".
    for (const auto& [section, key] : queries)
        EXPECT_EQ(file.ReadString(section, key, "<missing>"), Raw(section, key)) << section << "/" << key;
    // Both Main sections are listed, and the padded name keeps its blanks.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Main", " Padded ", "main", "Tail"}));
    // KeyNames gives only the keys of the first Main, lists both spellings of Twice, and leaves
    // out the line without "=".
    EXPECT_EQ(file.KeyNames("Main"),
              (std::vector<std::string>{"Spaced", "Quoted", "Single", "Half", "Lone", "Twice", "TWICE", "Empty", "a"}));
}

TEST_F(OptionsFile, SavingKeepsWhatItDidNotChange) {
    const std::string text = "; settings\r\n[A]\r\n; about x\r\nx=1\r\nfree text\r\n\r\n[B]\r\ny=2\r\n";
    ASSERT_TRUE(Erasix::WriteWholeFile(file_.Path(), text));
    TSettingsFile file = Opened();
    // With nothing changed, the file stays byte for byte as it was.
    EXPECT_TRUE(file.Save());  // nothing changed: nothing written
    EXPECT_EQ(Erasix::ReadWholeFile(file_.Path()), text);

    // Writing a value equal to the stored one counts as no change, and "a" finds section A without
    // regard to case.
    file.WriteString("A", "x", "1");  // the same value is no change
    file.WriteString("a", "new", "3");
    file.WriteString("C", "z", "4");
    ASSERT_TRUE(file.Save());
    // The new key goes after the last line of A, before its trailing blank line. The new section C
    // follows at the end after a blank line. A blank line is also put between the opening comment
    // and [A].
    EXPECT_EQ(
        Erasix::ReadWholeFile(file_.Path()),
        "; settings\r\n\r\n[A]\r\n; about x\r\nx=1\r\nfree text\r\nnew=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=4\r\n");
    EXPECT_EQ(Raw("A", "new"), "3");
}

TEST_F(OptionsFile, UnicodeFilesAreSavedInTheirOwnForm) {
    // The length is given explicitly because the UTF-16 text holds NUL bytes. Both files start
    // with a byte order mark: FF FE for UTF-16 and EF BB BF for UTF-8.
    const std::string utf16 = std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 22);
    const std::string utf8 = "\xEF\xBB\xBF[S]\r\nk=\xC3\xA9\r\n";
    for (const std::string& bytes : {utf16, utf8}) {
        ASSERT_TRUE(Erasix::WriteWholeFile(file_.Path(), bytes));
        TSettingsFile file = Opened();
        EXPECT_EQ(file.ReadString("S", "k", ""), "\xE9");  // the system code page here
        file.WriteString("S", "n", "1");
        ASSERT_TRUE(file.Save());
        const std::string saved = Erasix::ReadWholeFile(file_.Path()).value_or("");
        // The saved file begins with the same two bytes, so it keeps its encoding.
        EXPECT_EQ(saved.substr(0, 2), bytes.substr(0, 2));
        EXPECT_EQ(Opened().ReadString("S", "k", ""), "\xE9");
        // The profile API can still read the value that was added to the saved file.
        EXPECT_EQ(Raw("S", "n"), "1");
    }
}

TEST_F(OptionsFile, ReadOnlyFileKeepsWhatItHad) {
    Put("S", "k", "old");
    // Making the file read-only is what makes Save fail.
    ASSERT_TRUE(SetFileAttributesA(file_.Path().c_str(), FILE_ATTRIBUTE_READONLY));
    TSettingsFile file = Opened();
    file.WriteString("S", "k", "new");
    EXPECT_FALSE(file.Save());
    // Attributes are reset before the checks, so the scratch folder can be removed whatever the
    // outcome.
    SetFileAttributesA(file_.Path().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Raw("S", "k"), "old");
    // No .new file is left beside the original after the failed save.
    EXPECT_EQ(GetFileAttributesA((file_.Path() + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(NumberedNamesTest, OnlyPlainNumbersUpToTheLimit) {
    // Duplicates, a leading zero, a sign, letters, nothing after the prefix, and numbers above the
    // limit are all left out. The prefix matches without regard to case, and the result comes
    // sorted with each number once.
    const std::vector<std::string> names = {"Object_3", "object_1",          "Object_07", "Object_x", "Object_",
                                            "Objects",  "Object_2000000000", "Object_-1", "Object_5", "Object_3"};
    EXPECT_EQ(NumberedNames(names, "Object_", 10), (std::vector<int>{1, 3, 5}));
    // With limit 4, 5 is dropped, and with limit 0 nothing remains.
    EXPECT_EQ(NumberedNames(names, "Object_", 4), (std::vector<int>{1, 3}));
    EXPECT_TRUE(NumberedNames(names, "Object_", 0).empty());
    // An empty prefix takes the plain numeric names and skips Count.
    EXPECT_EQ(NumberedNames({"Count", "1", "2", "10"}, "", 5), (std::vector<int>{1, 2}));
}

TEST_F(OptionsFile, ListsKeepEmptyEntriesAndIgnoreWildCounts) {
    // Count holds the number of entries, and keys 1 to n hold their texts. The empty entry and the
    // blanks are kept as written.
    WriteList(file_, "U.Cookies", {"a@example.com", "", "  spaced  "});
    ASSERT_TRUE(file_.Save());
    EXPECT_EQ(Raw("U.Cookies", "Count"), "3");
    EXPECT_EQ(ReadList(Opened(), "U.Cookies"), (std::vector<std::string>{"a@example.com", "", "  spaced  "}));

    // Rewriting drops what the longer list had.
    WriteList(file_, "U.Cookies", {"only"});
    ASSERT_TRUE(file_.Save());
    // Key 2 from the longer list is gone after the rewrite.
    EXPECT_EQ(Raw("U.Cookies", "2"), "<missing>");
    EXPECT_EQ(ReadList(Opened(), "U.Cookies"), std::vector<std::string>{"only"});

    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> keys;
        std::vector<std::string> expected;
    };
    // A missing key within Count reads as an empty entry, and a Count below the keys cuts the list
    // short. A Count far beyond the keys yields only the entries present: 2000000000 with keys 1
    // and 2 gives two. A negative or non-numeric Count gives an empty list.
    const Case cases[] = {
        {"missing middle key", {{"Count", "3"}, {"1", "x"}, {"3", "z"}}, {"x", "", "z"}},
        {"count below the keys", {{"Count", "1"}, {"1", "x"}, {"2", "y"}}, {"x"}},
        {"wild count", {{"Count", "2000000000"}, {"1", "x"}, {"2", "y"}}, {"x", "y"}},
        {"negative count", {{"Count", "-4"}, {"1", "x"}}, {}},
        {"count is no number", {{"Count", "many"}, {"1", "x"}}, {}},
    };
    for (const Case& c : cases) {
        // A null key and a null value delete the whole section L, so each case starts from
        // nothing.
        WritePrivateProfileStringA("L", nullptr, nullptr, file_.Path().c_str());
        for (const auto& [key, value] : c.keys)
            Put("L", key, value);
        EXPECT_EQ(ReadList(Opened(), "L"), c.expected) << c.what;
    }
}

TEST_F(OptionsFile, MissingOptionsGiveTheDefaults) {
    TOptions options;
    // Non-default values are set beforehand to show that reading an empty file replaces them with
    // the defaults.
    options.WashBlurMode = 1;
    options.StealthModeHotKey = {};
    ReadOptions(file_, "U.Options", options);
    const TOptions defaults;
    EXPECT_EQ(options.WashBlurMode, 5);
    EXPECT_TRUE(options.CloseBrowsersDuringWash && options.AutoWashAfterBrowsersCloses && options.IEPurlexButton &&
                options.AutoCheckForUpdates);
    EXPECT_FALSE(options.StayInTrayDuringWash || options.HideInTrayAtStartup || options.AutoWashTimeInterval ||
                 options.AutoWashDailyTime || options.AutoWashDate || options.LogActivities ||
                 options.WashOnWindowsShutdown);
    EXPECT_EQ(options.AutoWashTimeIntervalTime, (TTimeOfDay{0, 10, 0}));
    EXPECT_EQ(options.AutoWashDailyTimeTime, (TTimeOfDay{17, 0, 0}));
    EXPECT_EQ(options.AutoWashDateDate, Today());
    EXPECT_TRUE(options.CloseAllBrowserWindows && options.HideShowAllBrowserWindows && options.StealthMode);
    EXPECT_EQ(ShortcutToText(options.CloseAllBrowserWindowsHotKey), "Ctrl+F10");
    EXPECT_EQ(ShortcutToText(options.HideShowAllBrowserWindowsHotKey), "Ctrl+F11");
    EXPECT_EQ(ShortcutToText(options.StealthModeHotKey), "Ctrl+F12");
}

TEST_F(OptionsFile, WrittenInTableOrderAndReadBack) {
    TOptions options;
    options.WashBlurMode = 7;
    options.CloseBrowsersDuringWash = false;
    options.HideInTrayAtStartup = true;
    options.AutoWashTimeInterval = true;
    options.AutoWashTimeIntervalTime = {1, 30, 0};
    options.AutoWashDailyTime = true;
    options.AutoWashDailyTimeTime = {6, 45, 15};
    options.AutoWashDate = true;
    options.AutoWashDateDate = {2030, 7, 4};
    options.LogActivities = true;
    options.CloseAllBrowserWindowsHotKey = {'Q', kHotKeyCtrl | kHotKeyShift};
    options.HideShowAllBrowserWindows = false;
    options.StealthModeHotKey = {};
    // Writes into file_ in memory; Save then puts it on disk for the fresh read below.
    WriteOptions(file_, "U.Options", options);
    ASSERT_TRUE(file_.Save());

    TOptions back;
    ReadOptions(Opened(), "U.Options", back);
    EXPECT_EQ(back.WashBlurMode, 7);
    EXPECT_FALSE(back.CloseBrowsersDuringWash);
    EXPECT_TRUE(back.HideInTrayAtStartup && back.AutoWashTimeInterval && back.AutoWashDailyTime && back.AutoWashDate &&
                back.LogActivities);
    EXPECT_EQ(back.AutoWashTimeIntervalTime, (TTimeOfDay{1, 30, 0}));
    EXPECT_EQ(back.AutoWashDailyTimeTime, (TTimeOfDay{6, 45, 15}));
    EXPECT_EQ(back.AutoWashDateDate, (TDate{2030, 7, 4}));
    EXPECT_EQ(back.CloseAllBrowserWindowsHotKey, (THotKey{'Q', kHotKeyCtrl | kHotKeyShift}));
    EXPECT_FALSE(back.HideShowAllBrowserWindows);
    EXPECT_EQ(back.StealthModeHotKey, THotKey{});  // cleared stays cleared, not the default

    // Hot keys are stored in their text form, booleans as 0 and 1, and a cleared hot key as an
    // empty value.
    EXPECT_EQ(Raw("U.Options", "CloseAllBrowserWindowsHotKey"), "Shift+Ctrl+Q");
    EXPECT_EQ(Raw("U.Options", "StealthModeHotKey"), "");
    EXPECT_EQ(Raw("U.Options", "CloseBrowsersDuringWash"), "0");
    EXPECT_EQ(Raw("U.Options", "LogActivities"), "1");
    const std::vector<std::string> order = {"WashBlurMode",
                                            "CloseBrowsersDuringWash",
                                            "AutoWashAfterBrowsersCloses",
                                            "StayInTrayDuringWash",
                                            "HideInTrayAtStartup",
                                            "IEPurlexButton",
                                            "AutoCheckForUpdates",
                                            "TrayMessageAfterWash",
                                            "AutoWashTimeInterval",
                                            "AutoWashTimeIntervalTime",
                                            "AutoWashDailyTime",
                                            "AutoWashDailyTimeTime",
                                            "AutoWashDate",
                                            "AutoWashDateDate",
                                            "LogActivities",
                                            "WashOnWindowsShutdown",
                                            "CloseAllBrowserWindows",
                                            "CloseAllBrowserWindowsHotKey",
                                            "HideShowAllBrowserWindows",
                                            "HideShowAllBrowserWindowsHotKey",
                                            "StealthMode",
                                            "StealthModeHotKey"};
    // The keys appear in the file in this fixed order, one per option.
    EXPECT_EQ(Opened().KeyNames("U.Options"), order);
}

TEST_F(OptionsFile, GarbageValuesGiveDefaults) {
    // Each value is one that cannot be read. Some are out of range, some are words in place of 0
    // or 1, and some are text that is no time, date or hot key.
    const std::pair<const char*, const char*> garbage[] = {
        {"WashBlurMode", "12"},
        {"CloseBrowsersDuringWash", "yes"},
        {"AutoWashTimeIntervalTime", "later"},
        {"AutoWashDailyTimeTime", "99"},
        {"AutoWashDateDate", "the 5th"},
        {"LogActivities", "true"},
        {"StealthModeHotKey", "Ctrl+Banana"},
    };
    for (const auto& [key, value] : garbage)
        Put("U.Options", key, value);
    // AutoWashDate is given a valid 1, so only its date value is unreadable.
    Put("U.Options", "AutoWashDate", "1");
    TOptions options;
    ReadOptions(Opened(), "U.Options", options);
    EXPECT_EQ(options.WashBlurMode, 5);
    EXPECT_TRUE(options.CloseBrowsersDuringWash);
    EXPECT_EQ(options.AutoWashTimeIntervalTime, (TTimeOfDay{0, 10, 0}));
    EXPECT_EQ(options.AutoWashDailyTimeTime, (TTimeOfDay{17, 0, 0}));
    EXPECT_EQ(options.AutoWashDateDate, Today());
    EXPECT_FALSE(options.LogActivities);
    EXPECT_EQ(options.StealthModeHotKey, THotKey{});  // a hot key that does not convert is none

    // A negative blur mode also gives the default 5.
    Put("U.Options", "WashBlurMode", "-1");
    ReadOptions(Opened(), "U.Options", options);
    EXPECT_EQ(options.WashBlurMode, 5);
}

TEST_F(OptionsFile, DateWrittenEmptyWhileOneOffWashIsOff) {
    TOptions options;
    options.AutoWashDate = false;
    options.AutoWashDateDate = {2030, 1, 2};
    // With the one-off wash off, the date is written as an empty value.
    WriteOptions(file_, "U.Options", options);
    ASSERT_TRUE(file_.Save());
    EXPECT_EQ(Raw("U.Options", "AutoWashDateDate"), "");
    TOptions back;
    back.AutoWashDateDate = {2001, 1, 1};
    // Reads from the in-memory file_. The empty date gives today, replacing the preset 2001 date.
    ReadOptions(file_, "U.Options", back);
    EXPECT_EQ(back.AutoWashDateDate, Today());
}

TEST(DefaultOptions, SetsItsSevenCheckBoxesOnly) {
    TOptions options;
    options.CloseBrowsersDuringWash = options.AutoWashAfterBrowsersCloses = false;
    options.StayInTrayDuringWash = true;
    options.IEPurlexButton = options.AutoCheckForUpdates = false;
    options.LogActivities = true;
    options.WashBlurMode = 2;
    // The seven are the six options expected true plus StayInTrayDuringWash expected false.
    // LogActivities and WashBlurMode keep the values set here.
    ApplyDefaultOptions(options);
    EXPECT_TRUE(options.CloseBrowsersDuringWash && options.AutoWashAfterBrowsersCloses &&
                options.ShowProgramShortcutOnDesktop && options.AutorunProgramAtWindowsStartup &&
                options.IEPurlexButton && options.AutoCheckForUpdates);
    EXPECT_FALSE(options.StayInTrayDuringWash);
    EXPECT_TRUE(options.LogActivities);
    EXPECT_EQ(options.WashBlurMode, 2);
}

}  // namespace
