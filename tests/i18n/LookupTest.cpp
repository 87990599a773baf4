// Finding tables, columns and records, and reading fields at the edges.
#include "Scratch.h"
#include "StoreSamples.h"
#include "TQBObject.h"

#include <gtest/gtest.h>

using namespace Purlex;
using StoreSamples::Col;
using StoreSamples::LinkCol;
using StoreSamples::StrCol;

namespace {

class Lookup : public ::testing::Test {
protected:
    // Saves the writer as one file in the scratch folder and opens it. An ASSERT failure here
    // returns from this helper only, so the calling test goes on.
    void Open(const TQBWriter& w) {
        const std::string path = dir / "store.dat";
        ASSERT_TRUE(w.SaveOneFile(path)) << w.LastError();
        ASSERT_TRUE(store.OpenStore(path, path, "", ""));
    }

    TestSupport::ScratchDir dir{"lookup"};
    TQBObject store;
};

// FindRecord compares an integer column by the number written in decimal, and a string column byte
// for byte. For example, "44" finds record 4, the first Tag of 44, and "044" finds nothing. On
// Caption, " 44" and "44 " do not match "44", so the search lands on record 4.
TEST_F(Lookup, DecimalTextFindsIntegersButStringsOnlyExactly) {
    TQBWriter w;
    const int t = w.AddTable("T", {Col("Tag", qbtInteger), StrCol("Caption", 10)});
    const std::pair<int, const char*> records[] = {{4, " 44"}, {440, "44 "}, {-44, "044"}, {44, "44"}, {44, "x"}};
    for (const auto& [tag, caption] : records)
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(tag), TQBValue::Str(caption)}));
    Open(w);
    EXPECT_EQ(store.FindRecord("T", "Tag", "44"), 4);
    EXPECT_EQ(store.FindRecord("T", "Tag", "-44"), 3);
    EXPECT_EQ(store.FindRecord("T", "Tag", "4"), 1);
    EXPECT_EQ(store.FindRecord("T", "Tag", "044"), 0);
    EXPECT_EQ(store.FindRecord("T", "Caption", "44"), 4);
    EXPECT_EQ(store.FindRecord("T", "Caption", " 44"), 1);
    EXPECT_EQ(store.FindRecord("T", "Caption", "X"), 0);       // case matters
    // The stored trailing space comes back untrimmed.
    EXPECT_EQ(store.ReadFieldText("T", "Caption", 2), "44 ");  // untrimmed
}

// A width-63 string field reads up to its first zero byte. A full 63 characters with no zero comes
// back whole, and a leading zero gives an empty text.
TEST_F(Lookup, Width63StringsEndAtTheFirstZero) {
    TQBWriter w;
    const int t = w.AddTable("T", {StrCol("S", 63)});
    const std::string full(63, 'w');
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str(full)}));
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str(std::string("\0abc", 4))}));
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str(std::string("ab\0cd", 5))}));
    w.SetScrambled(true);  // the zero is found after unscrambling
    Open(w);
    EXPECT_EQ(store.ReadFieldText("T", "S", 1), full);
    EXPECT_EQ(store.ReadFieldText("T", "S", 2), "");
    // An empty string is a successful read, not a failure.
    EXPECT_FALSE(store.ReadField("T", "S", 2).Failed);
    EXPECT_EQ(store.ReadFieldText("T", "S", 3), "ab");
}

// Three tables named Dup. Every lookup by name uses only the first of them.
TEST_F(Lookup, TheFirstOfTwoSameNamedTablesWins) {
    TQBWriter w;
    for (const char* caption : {"first", "second"}) {
        const int t = w.AddTable("Dup", {StrCol("Caption", 10)});
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str(caption)}));
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str(caption)}));
    }
    const int third = w.AddTable("Dup", {StrCol("Other", 10)});
    ASSERT_TRUE(w.AddRecord(third, {TQBValue::Str("third")}));
    Open(w);
    EXPECT_EQ(store.FindTable("Dup"), 1);
    EXPECT_EQ(store.ReadFieldText("Dup", "Caption", 1), "first");
    // "second" lies only in the second Dup table, which is never searched.
    EXPECT_EQ(store.FindRecord("Dup", "Caption", "second"), 0);
    // A column only the later table has is not looked for there.
    EXPECT_TRUE(store.ReadField("Dup", "Other", 1).Failed);
}

// Each case must fail and give "". Names are case-sensitive, records are numbered from 1, and 0,
// negative and past-the-end numbers fail.
TEST_F(Lookup, MissingTablesColumnsAndRecordsGiveEmptyResults) {
    Open(StoreSamples::AllTypes());
    struct Case {
        std::string table, column;
        int record;
    } cases[] = {
        {"Nope", "Name", 1},
        {"Names", "Nope", 1},
        {"names", "Name", 1},
        {"Names", "name", 1},
        {"", "Name", 1},
        {"Names", "", 1},
        {"Names", "Name", 0},
        {"Names", "Name", -1},
        {"Names", "Name", 4},  // past the last record: Types' records follow in the file
        {"Types", "Text", 3},
        {"Types", "Word", INT32_MAX},
        {"Names", "Name", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + "/" + c.column + "/" + std::to_string(c.record));
        EXPECT_TRUE(store.ReadField(c.table, c.column, c.record).Failed);
        EXPECT_EQ(store.ReadFieldText(c.table, c.column, c.record), "");
    }
    EXPECT_EQ(store.FindTable("Nope"), 0);
    EXPECT_EQ(store.FindTable(""), 0);
    EXPECT_EQ(store.FindColumn(1, "Nope"), 0);
    EXPECT_EQ(store.FindColumn(0, "Name"), 0);
    EXPECT_EQ(store.FindColumn(3, "Name"), 0);
    // A missing table gives -1, not 0, so it can be told apart from an empty table.
    EXPECT_EQ(store.TableRecordCount("Nope"), -1);
    EXPECT_EQ(store.FindRecord("Nope", "Name", "alpha"), 0);
    EXPECT_EQ(store.FindRecord("Names", "Nope", "alpha"), 0);
    EXPECT_EQ(store.FindRecord("Names", "Name", "delta"), 0);
    EXPECT_EQ(store.FindRecord("Names", "Name", "gamma"), 3);
}

// Before opening and after CloseStore, every lookup gives 0, -1, a failed read or "".
TEST_F(Lookup, AClosedStoreFindsNothing) {
    EXPECT_EQ(store.FindTable("Names"), 0);
    EXPECT_EQ(store.TableRecordCount("Names"), -1);
    EXPECT_TRUE(store.ReadField("Names", "Name", 1).Failed);
    Open(StoreSamples::AllTypes());
    store.CloseStore();
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.ReadFieldText("Names", "Name", 1), "");
    EXPECT_EQ(store.FindRecord("Names", "Name", "alpha"), 0);
}

// Names match on their first 63 characters: extra characters after those are ignored, but a
// shorter prefix does not match.
TEST_F(Lookup, NamesCompareWithTheirFirst63Characters) {
    TQBWriter w;
    const std::string table(63, 't'), column(63, 'c');
    const int t = w.AddTable(table, {StrCol(column, 5)});
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Str("v")}));
    Open(w);
    EXPECT_EQ(store.ReadFieldText(table + "zzz", column + "zzz", 1), "v");
    EXPECT_EQ(store.FindTable(table.substr(1)), 0);
}

// ReadField can read a column with an empty name, but ReadFieldText gives "" for it. FindRecord on
// that column therefore matches only the empty search text.
TEST_F(Lookup, AColumnWithoutNameGivesNoText) {
    TQBWriter w;
    const int t = w.AddTable("T", {Col("", qbtInteger), Col("N", qbtInteger)});
    ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(7), TQBValue::Int(8)}));
    Open(w);
    EXPECT_EQ(store.ReadFieldText("T", "", 1), "");
    EXPECT_EQ(store.ReadField("T", "", 1).Integer, 7);
    EXPECT_EQ(store.FindRecord("T", "", "7"), 0);
    EXPECT_EQ(store.FindRecord("T", "", ""), 1);
    EXPECT_EQ(store.ReadFieldText("T", "N", 1), "8");
}

// A link column's text is built from the fields its links point to, joined with commas.
TEST_F(Lookup, LinkListsShowTheLinkedTexts) {
    TQBWriter w;
    const int names = w.AddTable("Names", {StrCol("Name", 30), Col("Id", qbtInteger)});
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(
            w.AddRecord(names, {TQBValue::Str(std::string(30, static_cast<char>('a' + i - 1))), TQBValue::Int(i)}));
    const int links =
        w.AddTable("Links", {LinkCol("ToName", names, 1, 50), LinkCol("ToId", names, 2, 4), LinkCol("NoTable", 9, 1, 2),
                             LinkCol("NoColumn", names, 3, 2), LinkCol("Self", 2, 5, 2), LinkCol("Nested", 2, 2, 2)});
    // 50 links, all to Names record 2, whose name is 30 'b' characters.
    std::vector<std::int32_t> many(50, 2);
    ASSERT_TRUE(
        w.AddRecord(links, {TQBValue::LinkList(many), TQBValue::LinkList({3, 0, 99, 1}), TQBValue::LinkList({1}),
                            TQBValue::LinkList({1}), TQBValue::LinkList({1, 1}), TQBValue::LinkList({1, 0})}));
    // Refused: the only list longer than its column's last LinkCol argument is ToId's five links
    // against 4.
    ASSERT_FALSE(
        w.AddRecord(links, {TQBValue::LinkList({}), TQBValue::LinkList({1, 2, 3, 4, 5}), TQBValue::LinkList({}),
                            TQBValue::LinkList({}), TQBValue::LinkList({}), TQBValue::LinkList({})}));
    Open(w);
    const std::string text = store.ReadFieldText("Links", "ToName", 1);
    // 50 names of 30 characters plus the commas would be far longer, so the text stops at 255
    // characters.
    EXPECT_EQ(text.size(), 255u);  // 50 names of 30 characters, cut
    EXPECT_EQ(text.substr(0, 32), std::string(30, 'b') + ",b");
    // Zero is no link; a link beyond the table's end shows as empty.
    EXPECT_EQ(store.ReadFieldText("Links", "ToId", 1), "3,,1");
    // NoTable points at table 9, and NoColumn at column 3 of a two-column table, so both show
    // nothing.
    EXPECT_EQ(store.ReadFieldText("Links", "NoTable", 1), "");
    EXPECT_EQ(store.ReadFieldText("Links", "NoColumn", 1), "");
    // A list that links to itself ends; one nested level is followed.
    EXPECT_EQ(store.ReadFieldText("Links", "Self", 1), ",,,");
    EXPECT_EQ(store.ReadFieldText("Links", "Nested", 1), "3,,1");
    // FindRecord matches against the same joined text that ReadFieldText shows.
    EXPECT_EQ(store.FindRecord("Links", "ToId", "3,,1"), 1);
}

// A store put together byte by byte, as another tool may write it: reserved
// bytes and flags filled, a string width beyond 255, the data start not
// directly after the catalogue.
TEST_F(Lookup, ReadsAStoreMadeByHand) {
    // The n lowest bytes of v, little-endian.
    auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i, v >>= 8)
            s += static_cast<char>(v & 0xFF);
        return s;
    };
    // A 64-byte name entry: a length byte, the name, then '?' filler that the reader must ignore.
    auto name = [](const std::string& n) { return static_cast<char>(n.size()) + n + std::string(63 - n.size(), '?'); };
    // 4 + 1 + 9 + 256 + 2 = 272 bytes, the header size that the later offsets 272 + 68 and 272 +
    // 73 build on.
    std::string header = le(1, 4) + '\0' + "\x08Quillbox" + std::string(256, '\0') + le(100, 2);
    // Data start = 272 header + a 77-byte table entry + two 137-byte column entries + 10 filler
    // bytes.
    const std::size_t dataStart = 272 + 77 + 2 * 137 + 10;
    // 4 + 64 + 4 + 1 + 4 = 77 bytes. The record count 2 sits at offset 68 and the data start at
    // offset 73, the offsets the later tests patch.
    std::string table = le(2, 4) + name("Contents") + le(2, 4) + '\1' + le(dataStart, 4);
    std::string c1 = std::string(5, 'R') + name("iCountry") + '\xEE' + '\3' + std::string(66, 'F');
    // sCountry's width of 300 follows as two little-endian bytes. Each column entry is 5 + 64 + 1
    // + 1 + 66 = 137 bytes.
    std::string c2 = std::string(5, 'R') + name("sCountry") + '\0' + '\x0D' + le(300, 2) + std::string(64, 'F');
    // 4 + 300 = 304 bytes per record, the RecordSize that is checked below.
    std::string record1 = le(44, 4) + "English" + std::string(293, '\0');
    // 300 'D' bytes with no zero read back cut to 255.
    std::string record2 = le(49, 4) + std::string(300, 'D');
    // The 10 '#' bytes lie between the catalogue and the data, and the data start skips them.
    TestSupport::WriteBytes(dir / "hand.lng", header + table + c1 + c2 + std::string(10, '#') + record1 + record2);
    ASSERT_TRUE(store.OpenStore(dir / "hand.lng", dir / "hand.lng", "", ""));
    EXPECT_EQ(store.Table(1)->RecordSize, 304);
    EXPECT_EQ(store.FindRecord("Contents", "iCountry", "49"), 2);
    EXPECT_EQ(store.ReadFieldText("Contents", "sCountry", 1), "English");
    EXPECT_EQ(store.ReadFieldText("Contents", "sCountry", 2), std::string(255, 'D'));
    EXPECT_EQ(store.FindRecord("Contents", "sCountry", "English"), 1);
}

// The record count is patched far past the file's three records. FindRecord must stop at the end
// of the file: it still finds 3, and searches for 0 or "" return 0.
TEST_F(Lookup, RecordsPastTheFileEndAreNotScanned) {
    std::string image;
    TQBWriter w;
    const int t = w.AddTable("T", {Col("N", qbtInteger)});
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(i)}));
    // BuildOneFile gives the image in memory so that it can be patched before writing.
    ASSERT_TRUE(w.BuildOneFile(image));
    image.replace(272 + 68, 4, "\xFF\xFF\xFF\x7F");  // the catalogue claims 2^31 - 1 records
    TestSupport::WriteBytes(dir / "big.dat", image);
    ASSERT_TRUE(store.OpenStore(dir / "big.dat", dir / "big.dat", "", ""));
    EXPECT_EQ(store.FindRecord("T", "N", "3"), 3);
    EXPECT_EQ(store.FindRecord("T", "N", "0"), 0);
    EXPECT_EQ(store.FindRecord("T", "N", ""), 0);
}

// The data start is patched to -8, and each record is 4 bytes, so record 3 starts at -8 + 2 × 4 =
// 0. Records 1 and 2 would start before the file and fail.
TEST_F(Lookup, ANegativeDataStartSkipsTheRecordsBeforeTheFile) {
    std::string image;
    TQBWriter w;
    const int t = w.AddTable("T", {Col("N", qbtInteger)});
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(i * 10)}));
    ASSERT_TRUE(w.BuildOneFile(image));
    // A start 8 bytes before the file: records 1 and 2 lie outside it.
    const std::int32_t start = -8;
    // The four bytes of start, in the machine's byte order, replace the table's data start at
    // offset 73 of its entry.
    image.replace(272 + 73, 4, std::string(reinterpret_cast<const char*>(&start), 4));
    TestSupport::WriteBytes(dir / "neg.dat", image);
    ASSERT_TRUE(store.OpenStore(dir / "neg.dat", dir / "neg.dat", "", ""));
    EXPECT_TRUE(store.ReadField("T", "N", 2).Failed);
    EXPECT_FALSE(store.ReadField("T", "N", 3).Failed);  // at byte 0: the header's table count
    EXPECT_EQ(store.ReadFieldText("T", "N", 3), "1");
    // FindRecord skips the records outside the file and finds record 3.
    EXPECT_EQ(store.FindRecord("T", "N", "1"), 3);
}

}  // namespace
