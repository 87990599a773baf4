// The language sources as the build tool reads them: what passes into the
// language file and every fault that must stop the build.
#include "Cp1252.h"
#include "LanguageSource.h"
#include "LanguageStore.h"
#include "TQBObject.h"
#include "Scratch.h"

#include <gtest/gtest.h>

using namespace Purlex;

namespace {

const std::string kHeader = "iCountry=49\nsLanguage=de\nsCountry=Deutsch\n";

// Each UTF-8 input must convert successfully and give exactly the listed Windows-1252 bytes. The
// empty input gives empty output.
TEST(Cp1252, EncodesEveryCharacterOfTheCodePage) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } const cases[] = {
        {"plain ASCII ~", "plain ASCII ~"},
        {"Ge\xC3\xA4ndert \xC3\x9F\xC3\xBF", "Ge\xE4ndert \xDF\xFF"},  // Latin-1 half
        {"\xC2\xA0\xC2\xA9", "\xA0\xA9"},                              // no-break space, copyright
        {"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\xA6 \xC5\xB8", "\x80 \x93q\x94 \x85 \x9F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string out, error;
        // The input and the error text are streamed only so that a failed case shows what was
        // refused and why.
        EXPECT_TRUE(Utf8ToCp1252(c.utf8, out, error)) << c.utf8 << ": " << error;
        EXPECT_EQ(out, c.cp1252);
    }
}

// Each input must make Utf8ToCp1252 return false and fill the error. The inputs cover characters
// the code page lacks as well as byte sequences that are not valid UTF-8.
TEST(Cp1252, RejectsWhatTheCodePageLacksAndMalformedUtf8) {
    const char* const cases[] = {
        "\xE2\x98\x83",      // snowman
        "\xC2\x81",          // C1 control with no place in the code page
        "\xC5\x81",          // L with stroke (Central European only)
        "\xF0\x9F\x98\x80",  // outside the basic plane
        "\xC3",              // cut short
        "\xC0\xA9",          // overlong form
        "\xED\xA0\x80",      // surrogate
        "\xA9",              // a Windows-1252 byte, not UTF-8
        "\xF8\x88\x80\x80\x80",
    };
    for (const char* utf8 : cases) {
        std::string out, error;
        // PrintToString prints the raw bytes escaped, because they are not readable as text.
        EXPECT_FALSE(Utf8ToCp1252(utf8, out, error)) << testing::PrintToString(utf8);
        EXPECT_FALSE(error.empty());
    }
}

// The source opens with a byte-order mark and mixes CRLF and LF endings. Blank and whitespace-only
// lines are skipped, and a leading # line is a comment. After the tag's tab, the text is kept
// verbatim, including trailing spaces and a leading # or space. Captions and hints come out in
// Windows-1252.
TEST(LanguageSource, ReadsHeadersAndRecordsExactlyAsWritten) {
    const std::string text = "\xEF\xBB\xBF# comment\r\n" + kHeader +
                             "\n  \n"
                             "530\tGo..\r\n"
                             "663\tStop bei \r\n"
                             "700\t\n"
                             "1015\tGe\xC3\xA4ndert\tHinweis mit \xE2\x82\xAC\n"
                             "620004\t # not a comment";
    TLanguageSource source;
    std::string error;
    ASSERT_TRUE(ParseLanguageSource(text, "de.txt", source, error)) << error;
    EXPECT_EQ(source.Country, 49);
    EXPECT_EQ(source.Language, "de");
    EXPECT_EQ(source.CountryName, "Deutsch");
    // Five records: the comment and blank lines add none, and the last line still counts although
    // it has no final newline.
    ASSERT_EQ(source.Texts.size(), 5u);
    // Tag, caption and hint in source order. The hint is empty when a line has only one tab.
    const std::tuple<int, std::string, std::string> expected[] = {{530, "Go..", ""},
                                                                  {663, "Stop bei ", ""},
                                                                  {700, "", ""},
                                                                  {1015, "Ge\xE4ndert", "Hinweis mit \x80"},
                                                                  {620004, " # not a comment", ""}};
    for (std::size_t i = 0; i < source.Texts.size(); ++i) {
        EXPECT_EQ(source.Texts[i].Tag, std::get<0>(expected[i]));
        EXPECT_EQ(source.Texts[i].Caption, std::get<1>(expected[i]));
        EXPECT_EQ(source.Texts[i].Hint, std::get<2>(expected[i]));
    }
}

// Each case must fail, and the error must begin with the given prefix: the file name, then the
// 1-based line number counted from the first header line, then the fault.
TEST(LanguageSource, EveryFaultStopsTheBuildAndNamesItsLine) {
    // 256 is one past the 255 characters that the next test shows still fit.
    const std::string long256(256, 'x');
    struct Case {
        std::string text;
        const char* where;  // the start of the message
    } const cases[] = {
        {kHeader + "10\tA\n10\tB\n", "de.txt:5: duplicate tag 10"},
        {kHeader + "20\tA\n10\tB\n", "de.txt:5: tag 10 after 20"},
        {kHeader + "10\tsnow \xE2\x98\x83\n", "de.txt:4: caption of tag 10"},
        {kHeader + "10\tA\thint \xE2\x98\x83\n", "de.txt:4: hint of tag 10"},
        {kHeader + "10\t\xC3\n", "de.txt:4: caption of tag 10: malformed"},
        {kHeader + "10\t" + long256 + "\n", "de.txt:4: caption of tag 10 is 256 characters"},
        {kHeader + "10\tA\t" + long256 + "\n", "de.txt:4: hint of tag 10 is 256"},
        {kHeader + "10\tA\tB\tC\n", "de.txt:4: expected"},
        {kHeader + "10\n", "de.txt:4: expected"},
        {kHeader + "10x\tA\n", "de.txt:4: the tag"},
        {kHeader + "0\tA\n", "de.txt:4: the tag"},
        {kHeader + "2147483648\tA\n", "de.txt:4: the tag"},
        {kHeader + "10\tA\rB\n", "de.txt:4: caption of tag 10: control"},
        {kHeader + "just words\n", "de.txt:4: expected a header"},
        {kHeader + "10\tA\nsCountry=Late\n", "de.txt:5: header line after"},
        {kHeader + "sLanguage=fr\n", "de.txt:4: repeated header sLanguage"},
        {kHeader + "sColour=red\n", "de.txt:4: unknown header"},
        {"iCountry=-49\nsLanguage=de\nsCountry=Deutsch\n", "de.txt:1: iCountry"},
        {"iCountry=49\nsLanguage=\nsCountry=Deutsch\n", "de.txt:2: sLanguage is empty"},
        {"iCountry=49\nsLanguage=de\nsCountry=" + std::string(53, 'n') + "\n", "de.txt:3: sCountry is 53"},
        {"iCountry=49\nsLanguage=de\n10\tA\n", "de.txt: the headers"},
    };
    for (const auto& c : cases) {
        TLanguageSource source;
        std::string error;
        EXPECT_FALSE(ParseLanguageSource(c.text, "de.txt", source, error)) << c.text;
        // rfind with position 0 can only match at the start, so it returns 0 exactly when the
        // error begins with the prefix.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

// The upper limits are 255 characters for a caption and a hint and 52 for sCountry, since the
// fault test rejects 256 and 53. The source is built into a store and read back through TQBObject
// to show that nothing is cut.
TEST(LanguageSource, TextsOf255CharactersAndTheLongestCountryNameFit) {
    const std::string name(52, 'n');
    const std::string text = "iCountry=7\nsLanguage=xx_yy\nsCountry=" + name + "\n1\t" + std::string(255, 'c') + "\t" +
                             std::string(255, 'h') + "\n";
    TLanguageSource source;
    std::string error;
    ASSERT_TRUE(ParseLanguageSource(text, "long.txt", source, error)) << error;

    TestSupport::ScratchDir dir("longest");
    TQBWriter writer;
    // A list with a single source is enough for BuildLanguageStore.
    ASSERT_TRUE(BuildLanguageStore({source}, writer, error)) << error;
    ASSERT_TRUE(writer.SaveOneFile(dir / "long.lng"));
    TQBObject store;
    ASSERT_TRUE(store.OpenStore(dir / "long.lng", dir / "long.lng", "", ""));
    // Each language's texts live in a table named "MainForm (" + sCountry + ")", so the longest
    // country name also gives the longest table name.
    const std::string table = "MainForm (" + name + ")";
    EXPECT_EQ(store.ReadFieldText(table, "Caption", 1), std::string(255, 'c'));
    EXPECT_EQ(store.ReadFieldText(table, "Hint", 1), std::string(255, 'h'));
}

// The sources are given in iCountry order 49, 31, 44. Contents must list them sorted (31, 44, 49),
// and the text tables must follow Contents in that same order.
TEST(LanguageStore, ContentsInICountryOrderAndOneTextTablePerLanguage) {
    const char* const texts[] = {
        "iCountry=49\nsLanguage=de\nsCountry=Deutsch\n530\tLos\n",
        "iCountry=31\nsLanguage=nl\nsCountry=Nederlands\n530\tStart\n531\tStop\n",
        "iCountry=44\nsLanguage=en\nsCountry=English\n",
    };
    std::vector<TLanguageSource> sources;
    for (const char* text : texts) {
        std::string error;
        // emplace_back returns a reference to the new element, so each parse fills a fresh source
        // in place.
        ASSERT_TRUE(ParseLanguageSource(text, "x.txt", sources.emplace_back(), error)) << error;
    }
    TQBWriter writer;
    std::string error;
    ASSERT_TRUE(BuildLanguageStore(sources, writer, error)) << error;
    TestSupport::ScratchDir dir("order");
    ASSERT_TRUE(writer.SaveOneFile(dir / "order.lng"));
    TQBObject store;
    ASSERT_TRUE(store.OpenStore(dir / "order.lng", dir / "order.lng", "", ""));

    ASSERT_EQ(store.TableRecordCount("Contents"), 3);
    const char* const order[][2] = {{"31", "Nederlands"}, {"44", "English"}, {"49", "Deutsch"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(store.ReadFieldText("Contents", "iCountry", r), order[r - 1][0]);
        EXPECT_EQ(store.ReadFieldText("Contents", "sCountry", r), order[r - 1][1]);
        // Table 1 is Contents, so the language in Contents record r has its text table at r + 1.
        EXPECT_EQ(store.Table(r + 1)->Name, std::string("MainForm (") + order[r - 1][1] + ")");
    }
    // A source with headers but no records still gets its text table, left empty.
    EXPECT_EQ(store.TableRecordCount("MainForm (English)"), 0);
    // Records are numbered from 1, so record 2 of the Dutch table is tag 531.
    EXPECT_EQ(store.ReadFieldText("MainForm (Nederlands)", "Caption", 2), "Stop");
    EXPECT_EQ(store.ReadFieldText("MainForm (Nederlands)", "Tag", 2), "531");
}

// Two sources with the same iCountry, or with the same sCountry, must fail the build. The error
// names both source files in the order they were given.
TEST(LanguageStore, TwoSourcesMayNotShareANumberOrAName) {
    const std::pair<const char*, const char*> clashes[] = {
        {"iCountry=44\nsLanguage=en\nsCountry=English\n", "iCountry=44\nsLanguage=xx\nsCountry=Other\n"},
        {"iCountry=44\nsLanguage=en\nsCountry=English\n", "iCountry=45\nsLanguage=en\nsCountry=English\n"},
    };
    for (const auto& [first, second] : clashes) {
        std::vector<TLanguageSource> sources(2);
        std::string error;
        ASSERT_TRUE(ParseLanguageSource(first, "a.txt", sources[0], error));
        ASSERT_TRUE(ParseLanguageSource(second, "b.txt", sources[1], error));
        TQBWriter writer;
        EXPECT_FALSE(BuildLanguageStore(sources, writer, error));
        EXPECT_EQ(error.rfind("a.txt and b.txt share their", 0), 0u) << error;
    }
    TQBWriter writer;
    std::string error;
    // An empty list of sources also fails.
    EXPECT_FALSE(BuildLanguageStore({}, writer, error));
}

}  // namespace
