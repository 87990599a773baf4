// Stores written by TQBWriter and read back by TQBObject, in every layout.
#include "Scratch.h"
#include "StoreSamples.h"
#include "TQBObject.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace Purlex;
using StoreSamples::AllTypes;

namespace {

// Each test below runs once for each of these three ways of saving AllTypes.
enum class Layout { OneFile, TwoFiles, Scrambled };

// Builds the expected date text with the user's locale short date format, so the test matches
// whatever locale the reader uses.
std::string ShortDate(WORD y, WORD m, WORD d) {
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = m;
    st.wDay = d;
    char buffer[128];
    // The returned count includes the terminating null, hence n - 1. On failure n is 0 and the
    // result is empty.
    const int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? n - 1 : 0);
}

class RoundTrip : public ::testing::TestWithParam<Layout> {
protected:
    // Saves AllTypes in the parameter's layout and opens it. Two files get a separate catalogue
    // name, while the other layouts pass one path twice.
    void SetUp() override {
        TQBWriter w = AllTypes();
        const std::string data = dir / "types.dat", catalogue = dir / "types.cat";
        switch (GetParam()) {
            case Layout::OneFile:
                ASSERT_TRUE(w.SaveOneFile(data)) << w.LastError();
                ASSERT_TRUE(store.OpenStore(data, data, "", ""));
                break;
            case Layout::TwoFiles:
                ASSERT_TRUE(w.SaveTwoFiles(catalogue, data)) << w.LastError();
                ASSERT_TRUE(store.OpenStore(data, catalogue, "", ""));
                break;
            case Layout::Scrambled:
                w.SetScrambled(true);
                ASSERT_TRUE(w.SaveOneFile(data)) << w.LastError();
                ASSERT_TRUE(store.OpenStore(data, data, "", ""));
                EXPECT_TRUE(store.Scrambled());
                // No string is readable in the file itself.
                EXPECT_EQ(TestSupport::ReadBytes(data).find("hello"), std::string::npos);
                break;
        }
    }

    TestSupport::ScratchDir dir{"roundtrip"};
    TQBObject store;
};

// The expected texts follow each column's style and decimals from AllTypes. For example, Int64
// with 2 decimals shows -9000000000.00, and Links {3, 0, 1} shows gamma,alpha: the entry 0 names
// no record and is left out, and records 3 and 1 of Names are gamma and alpha.
TEST_P(RoundTrip, EveryTypeGivesItsTextForm) {
    struct Case {
        const char* column;
        std::string first, second;
    };
    const Case cases[] = {
        {"Bool", "False", "True"},
        {"Byte", "0", "255"},
        {"Int64", "0.00", "-9000000000.00"},
        {"Integer", "0", "-2147483648"},
        {"Date", "", ShortDate(2024, 3, 5)},  // day 0 lies before year 1
        {"Extended", "0.000", "-12345.679"},
        {"LongInt", "0", "2147483647"},
        {"Counter", "0", "44"},
        {"Double", "0,00", "3,14"},
        {"Real48", "0.0000", "-2.5000"},
        {"Links", "", "gamma,alpha"},
        {"ShortInt", "0", "-128"},
        {"Single", "0.0%", "1.5%"},
        {"Text", "", "hello world!"},
        {"Word", "0", "65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(store.ReadFieldText("Types", c.column, 1), c.first);
        EXPECT_EQ(store.ReadFieldText("Types", c.column, 2), c.second);
    }
}

// Reads record 2 raw: integer columns carry Number 0, and floating columns carry Integer 0.
TEST_P(RoundTrip, RawValuesComeBackAsWritten) {
    struct Case {
        const char* column;
        std::uint8_t type;
        std::int64_t integer;
        long double number;
    };
    const Case cases[] = {
        {"Bool", qbtBoolean, 1, 0},
        {"Byte", qbtByte, 255, 0},
        {"Int64", qbtInt64, -9000000000LL, 0},
        {"Integer", qbtInteger, INT32_MIN, 0},
        {"Date", qbtDateTime, 0, 738950.6043402777},
        {"Extended", qbtExtended, 0, -12345.6789L},
        {"LongInt", qbtLongInt, INT32_MAX, 0},
        {"Counter", qbtCounter, 44, 0},
        {"Double", qbtDouble, 0, 3.14159},
        {"Real48", qbtReal48, 0, -2.5},
        {"ShortInt", qbtShortInt, -128, 0},
        {"Single", qbtSingle, 0, 1.5},
        {"Word", qbtWord, 65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const TQBValue v = store.ReadField("Types", c.column, 2);
        EXPECT_FALSE(v.Failed);
        EXPECT_EQ(v.Type, c.type);
        EXPECT_EQ(v.Integer, c.integer);
        EXPECT_EQ(v.Number, c.number);
    }
    const TQBValue text = store.ReadField("Types", "Text", 2);
    EXPECT_EQ(text.Type, qbtString);
    EXPECT_EQ(text.Text, "hello world!");
    const TQBValue links = store.ReadField("Types", "Links", 2);
    // The raw link list keeps the 0 entry that the text form leaves out.
    EXPECT_EQ(links.Links, (std::vector<std::int32_t>{3, 0, 1}));
}

// Tables and columns are numbered from 1 in the order they were added.
TEST_P(RoundTrip, CountsAndNumbersFollowFileOrder) {
    EXPECT_EQ(store.FindTable("Names"), 1);
    EXPECT_EQ(store.FindTable("Types"), 2);
    EXPECT_EQ(store.FindColumn(2, "Bool"), 1);
    EXPECT_EQ(store.FindColumn(2, "Word"), 15);
    EXPECT_EQ(store.TableRecordCount("Names"), 3);
    EXPECT_EQ(store.TableRecordCount("Types"), 2);
    // Bytes per field in column order; the 3-entry link list takes 12 bytes and the 12-wide string
    // 12. The sum is 85.
    EXPECT_EQ(store.Table(2)->RecordSize, 1 + 1 + 8 + 4 + 8 + 10 + 4 + 4 + 8 + 6 + 12 + 1 + 4 + 12 + 2);
}

// Runs every RoundTrip test for each Layout value.
INSTANTIATE_TEST_SUITE_P(Layouts, RoundTrip, ::testing::Values(Layout::OneFile, Layout::TwoFiles, Layout::Scrambled));

// Written the same way every time, so the build tool's output is reproducible.
TEST(Writer, SameInputSameBytes) {
    std::string first, second;
    ASSERT_TRUE(AllTypes().BuildOneFile(first));
    ASSERT_TRUE(AllTypes().BuildOneFile(second));
    EXPECT_EQ(first, second);
}

// The byte layout itself, checked against the format rather than the reader.
TEST(Writer, PlacesEveryPartAtItsOffset) {
    TQBWriter w;
    const int t = w.AddTable("Tab", {StoreSamples::Col("N", qbtInteger), StoreSamples::StrCol("S", 3)});
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(0x01020304), TQBValue::Str("ab")}));
    std::string image;
    ASSERT_TRUE(w.BuildOneFile(image));
    // Header plus one table entry plus two column entries: 272 + 77 + 274 = 623, where the one
    // record starts.
    const std::size_t dataStart = 272 + 77 + 2 * 137;
    ASSERT_EQ(image.size(), dataStart + 4 + 3);
    // The table count is stored as a little-endian 32-bit value.
    EXPECT_EQ(image.substr(0, 4), std::string("\1\0\0\0", 4));
    EXPECT_EQ(image.substr(5, 9), "\x08Quillbox");
    EXPECT_EQ(image.substr(14, 256), std::string(256, '\0'));  // no password
    EXPECT_EQ(image.substr(270, 2), std::string("d\0", 2));    // 100
    // Offset 272 starts the table entry: its column count, then at 276 its length-prefixed name.
    EXPECT_EQ(image.substr(272, 4), std::string("\2\0\0\0", 4));
    EXPECT_EQ(image.substr(276, 4), std::string("\3Tab", 4));
    EXPECT_EQ(image.substr(340, 4), std::string("\1\0\0\0", 4));
    // The data offset's two low bytes sit at 345 and 346: 623 is 0x26F, giving 0x6F and 0x02.
    EXPECT_EQ(static_cast<unsigned char>(image[345]), dataStart & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(image[346]), dataStart >> 8);
    EXPECT_EQ(image.substr(349 + 5, 2), "\1N");
    EXPECT_EQ(image[349 + 70], qbtInteger);
    EXPECT_EQ(image[486 + 70], qbtString);
    EXPECT_EQ(image.substr(486 + 71, 2), std::string("\3\0", 2));
    // The integer is stored little-endian, and the string is null-padded to its width of 3.
    EXPECT_EQ(image.substr(dataStart), std::string("\4\3\2\1ab\0", 7));
}

// Each refused table breaks one limit: 64-character names, string width 0 or 256, link length 51
// and type code 15. Each refusal returns 0 and leaves LastError set.
TEST(Writer, RefusesWhatTheFormatCannotHold) {
    using StoreSamples::Col;
    using StoreSamples::LinkCol;
    using StoreSamples::StrCol;
    TQBWriter w;
    EXPECT_EQ(w.AddTable(std::string(64, 'x'), {Col("a", qbtByte)}), 0);
    EXPECT_EQ(w.AddTable("t", {Col(std::string(64, 'x'), qbtByte)}), 0);
    EXPECT_EQ(w.AddTable("t", {StrCol("s", 0)}), 0);
    EXPECT_EQ(w.AddTable("t", {StrCol("s", 256)}), 0);
    EXPECT_EQ(w.AddTable("t", {LinkCol("l", 1, 1, 51)}), 0);
    EXPECT_EQ(w.AddTable("t", {Col("x", 15)}), 0);
    EXPECT_FALSE(w.LastError().empty());

    // At the limits: a 63-character table name is accepted.
    const int t = w.AddTable(std::string(63, 'n'), {Col("b", qbtByte), StrCol("s", 2), LinkCol("l", 1, 1, 1)});
    ASSERT_EQ(t, 1);
    // Records are refused for a byte outside 0 to 255, a string longer than its width, more links
    // than the length, a missing value, or table 2, which does not exist.
    EXPECT_FALSE(w.AddRecord(t, {TQBValue::Int(256), TQBValue::Str(""), TQBValue::LinkList({})}));
    EXPECT_FALSE(w.AddRecord(t, {TQBValue::Int(-1), TQBValue::Str(""), TQBValue::LinkList({})}));
    EXPECT_FALSE(w.AddRecord(t, {TQBValue::Int(1), TQBValue::Str("abc"), TQBValue::LinkList({})}));
    EXPECT_FALSE(w.AddRecord(t, {TQBValue::Int(1), TQBValue::Str(""), TQBValue::LinkList({1, 2})}));
    EXPECT_FALSE(w.AddRecord(t, {TQBValue::Int(1)}));
    EXPECT_FALSE(w.AddRecord(2, {TQBValue::Int(1), TQBValue::Str(""), TQBValue::LinkList({})}));
    EXPECT_TRUE(w.AddRecord(t, {TQBValue::Int(1), TQBValue::Str("ab"), TQBValue::LinkList({1})}));
}

// Saving into a folder that does not exist fails and leaves LastError set.
TEST(Writer, ReportsAFileItCannotWrite) {
    TestSupport::ScratchDir dir("unwritable");
    TQBWriter w = AllTypes();
    EXPECT_FALSE(w.SaveOneFile(dir / "no such folder\\store.dat"));
    EXPECT_FALSE(w.LastError().empty());
}

}  // namespace
