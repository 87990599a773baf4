// Opening stores: what opens, what is refused, and passwords.
#include "Scratch.h"
#include "StoreSamples.h"
#include "TQBObject.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Purlex;
using StoreSamples::AllTypes;

namespace {

// Offsets in the AllTypes image: Names' entry and column, then Types' entry.
constexpr std::size_t kNamesColumn = 272 + 77;
// In the AllTypes image the header takes 272 bytes, each table entry 77 and each column entry 137,
// so Names' only column starts at 349, Types' entry at 486, its first column at 563, and the
// catalogue ends after Types' 15 columns at 563 + 2055 = 2618.
constexpr std::size_t kTypesEntry = kNamesColumn + 137;
constexpr std::size_t kTypesFirstColumn = kTypesEntry + 77;
constexpr std::size_t kCatalogueEnd = kTypesFirstColumn + 15 * 137;

// Builds the AllTypes one-file image once per test; cases then derive broken copies from it and
// open them through the shared store.
class OpenStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AllTypes().BuildOneFile(image)); }

    // Each image in a file of its own: the open store keeps its file open.
    bool Opens(const std::string& bytes) {
        // A fresh numbered file per call, because the store may still hold the previously opened
        // one.
        const std::string path = dir / ("store" + std::to_string(++files) + ".dat");
        TestSupport::WriteBytes(path, bytes);
        // The same path serves as data and catalogue, with no third name and no password.
        return store.OpenStore(path, path, "", "");
    }
    // Overwrites the copy from at onward with the given bytes, leaving the length unchanged while
    // the patch fits inside the image.
    std::string Patched(std::size_t at, const std::string& bytes) const {
        std::string copy = image;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    }

    TestSupport::ScratchDir dir{"open"};
    std::string image;
    int files = 0;
    TQBObject store;
};

// Each case breaks one part of the catalogue: header version or signature, a count, an entry cut
// off partway, or a column's type code, string width or link length. Column offsets +70, +71 and
// +79 follow the per-entry layout checked in the writer test, and column 10 of Types is its Links
// column.
TEST_F(OpenStore, RefusesAForeignOrDamagedCatalogue) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 99", Patched(270, std::string("c\0", 2))},
        {"version 101", Patched(270, std::string("e\0", 2))},
        {"other signature", Patched(5, "\x08Quillbax")},
        {"signature length", Patched(5, "\x07")},
        {"header cut short", image.substr(0, 271)},
        {"negative table count", Patched(0, "\xFF\xFF\xFF\xFF")},
        {"more tables than entries", Patched(0, "\3")},
        {"negative column count", Patched(kTypesEntry, "\xFF\xFF\xFF\xFF")},
        {"table entry cut short", image.substr(0, kTypesEntry + 76)},
        {"inside a column entry", image.substr(0, kTypesFirstColumn + 3 * 137 + 60)},
        {"last column entry cut short", image.substr(0, kCatalogueEnd - 1)},
        {"type code 15", Patched(kNamesColumn + 70, "\x0F")},
        {"type code 255", Patched(kNamesColumn + 70, "\xFF")},
        {"string width 0", Patched(kNamesColumn + 71, std::string("\0\0", 2))},
        {"link list length 0", Patched(kTypesFirstColumn + 10 * 137 + 79, std::string(4, '\0'))},
        {"link list length -1", Patched(kTypesFirstColumn + 10 * 137 + 79, "\xFF\xFF\xFF\xFF")},
        {"link list length 51", Patched(kTypesFirstColumn + 10 * 137 + 79, "\x33")},
        {"empty file", ""},
    };
    // A refused open must also leave IsOpen false, not a half-loaded store.
    for (const Case& c : cases) {
        EXPECT_FALSE(Opens(c.bytes)) << c.what;
        EXPECT_FALSE(store.IsOpen()) << c.what;
    }
    // The untouched image still opens, so each refusal above comes from its own patch.
    EXPECT_TRUE(Opens(image));
}

// A crafted file with a huge catalogue would make every text lookup read it
// all; the catalogue's size is bounded instead, at the edges below.
TEST_F(OpenStore, ACatalogueBeyondTheLimitsIsRefused) {
    // Builds a one-file store with the given number of tables, each holding columnsEach integer
    // columns.
    const auto store = [](int tables, int columnsEach) {
        TQBWriter w;
        const std::vector<TQBColumn> columns(columnsEach, StoreSamples::Col("I", qbtInteger));
        for (int t = 1; t <= tables; ++t)
            EXPECT_NE(w.AddTable("T" + std::to_string(t), columns), 0);
        std::string bytes;
        EXPECT_TRUE(w.BuildOneFile(bytes));
        return bytes;
    };
    EXPECT_TRUE(Opens(store(kQBMaxTables, 1)));
    EXPECT_FALSE(Opens(store(kQBMaxTables + 1, 1)));
    // The column limit applies to the total over all tables: kQBMaxColumns / 64 tables of 64
    // columns fit, and one more table pushes past it.
    EXPECT_TRUE(Opens(store(kQBMaxColumns / 64, 64)));
    EXPECT_FALSE(Opens(store(kQBMaxColumns / 64 + 1, 64)));
    EXPECT_FALSE(Opens(store(1, kQBMaxColumns + 1)));
}

TEST_F(OpenStore, CatalogueWithoutRecordsOpensButReadsNothing) {
    // Cut at the end of the catalogue, the store has no record bytes, yet Names still reports its
    // stored count of 3. Every read then fails or comes back empty.
    ASSERT_TRUE(Opens(image.substr(0, kCatalogueEnd)));
    EXPECT_EQ(store.TableRecordCount("Names"), 3);
    EXPECT_TRUE(store.ReadField("Names", "Name", 1).Failed);
    EXPECT_EQ(store.ReadFieldText("Names", "Name", 1), "");
    EXPECT_EQ(store.FindRecord("Names", "Name", ""), 0);
}

// A failed open after a successful one also drops the earlier catalogue, so lookups find nothing
// and the record count is -1.
TEST_F(OpenStore, AFailedOpenLeavesTheStoreClosed) {
    ASSERT_TRUE(Opens(image));
    EXPECT_EQ(store.FindTable("Names"), 1);
    EXPECT_FALSE(Opens(Patched(270, "c")));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.FindTable("Names"), 0);
    EXPECT_EQ(store.TableRecordCount("Names"), -1);
}

// The third name must not exist as a file or a folder, and the data and catalogue files must both
// exist as files.
TEST_F(OpenStore, FilesThatMustOrMustNotExist) {
    const std::string data = dir / "s.dat", catalogue = dir / "s.cat", other = dir / "other";
    ASSERT_TRUE(AllTypes().SaveTwoFiles(catalogue, data));
    TestSupport::WriteBytes(other, "x");
    // The trailing backslash makes folder a directory, so opening it as data must fail.
    TestSupport::MakeFolders(dir / "folder\\");
    struct Case {
        const char* what;
        std::string data, catalogue, third;
        bool opens;
    } cases[] = {
        {"two files", data, catalogue, "", true},
        {"third file absent", data, catalogue, dir / "absent", true},
        {"third file present", data, catalogue, other, false},
        {"third name is a folder", data, catalogue, dir / "folder", false},
        {"no data file", dir / "absent", catalogue, "", false},
        {"no catalogue file", data, dir / "absent", "", false},
        {"empty data name", "", catalogue, "", false},
        {"empty names", "", "", "", false},
        {"data name is a folder", dir / "folder", catalogue, "", false},
        {"data file as catalogue", data, data, "", false},  // records only, no header
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.OpenStore(c.data, c.catalogue, c.third, ""), c.opens) << c.what;
        EXPECT_EQ(store.IsOpen(), c.opens) << c.what;
    }
}

// AddTable's third argument marks the table to be counted from the data file's size. Three 4-byte
// records plus 9 extra bytes make 21 bytes, which hold 5 whole records. The stray ninth byte is
// dropped.
TEST_F(OpenStore, TwoFileSingleTableCanCountFromTheDataSize) {
    TQBWriter w;
    const int t = w.AddTable("Only", {StoreSamples::Col("N", qbtInteger)}, true);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(i * 11)}));
    std::string catalogue, data;
    ASSERT_TRUE(w.BuildTwoFiles(catalogue, data));
    const std::string cat = dir / "c", dat = dir / "d";
    TestSupport::WriteBytes(cat, catalogue);
    // Two more records than the catalogue says, and a partial one.
    TestSupport::WriteBytes(dat, data + std::string("\x2C\0\0\0\x37\0\0\0\x42", 9));
    ASSERT_TRUE(store.OpenStore(dat, cat, "", ""));
    EXPECT_EQ(store.TableRecordCount("Only"), 5);
    EXPECT_EQ(store.FindRecord("Only", "N", "55"), 5);

    // A one-file store keeps the stored count.
    store.CloseStore();
    std::string one;
    ASSERT_TRUE(w.BuildOneFile(one));
    // In the one-file layout the 8 trailing bytes do not raise the count above the stored 3.
    TestSupport::WriteBytes(dat, one + std::string(8, '\0'));
    ASSERT_TRUE(store.OpenStore(dat, dat, "", ""));
    EXPECT_EQ(store.TableRecordCount("Only"), 3);
}

// Offset 272 + 68 is the first table's record count, as the writer test checks.
TEST_F(OpenStore, StoredCountWhenTheSourceSaysSo) {
    // Same two-file store, but the stored count is meant: 1 is kept though
    // the data file holds three records.
    TQBWriter w;
    const int t = w.AddTable("Only", {StoreSamples::Col("N", qbtInteger)});
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(w.AddRecord(t, {TQBValue::Int(i)}));
    std::string catalogue, data;
    ASSERT_TRUE(w.BuildTwoFiles(catalogue, data));
    catalogue[272 + 68] = 1;
    TestSupport::WriteBytes(dir / "c", catalogue);
    TestSupport::WriteBytes(dir / "d", data);
    ASSERT_TRUE(store.OpenStore(dir / "d", dir / "c", "", ""));
    EXPECT_EQ(store.TableRecordCount("Only"), 1);
    // Record 3 exists in the data but lies beyond the stored count, so the search does not reach
    // it.
    EXPECT_EQ(store.FindRecord("Only", "N", "3"), 0);
}

// All four bytes 0xFF make the stored count -1, which reads as zero records.
TEST_F(OpenStore, ANegativeRecordCountCountsAsNone) {
    ASSERT_TRUE(Opens(Patched(272 + 68, "\xFF\xFF\xFF\xFF")));
    EXPECT_EQ(store.TableRecordCount("Names"), 0);
    EXPECT_EQ(store.FindRecord("Names", "Name", "alpha"), 0);
}

// The same AllTypes store, saved to its own file with a password.
class PasswordStore : public OpenStore {
protected:
    void SetUp() override {
        TQBWriter w = AllTypes();
        w.SetPassword("Open sesame");
        ASSERT_TRUE(w.SaveOneFile(path));
    }
    const std::string path = dir / "locked.dat";
};

TEST_F(PasswordStore, OpensOnlyWithItsPassword) {
    // The password text does not appear verbatim anywhere in the saved file.
    EXPECT_EQ(TestSupport::ReadBytes(path).find("sesame"), std::string::npos);
    // Only the exact, case-sensitive password opens the store: a changed case, a trailing space or
    // a prefix all fail.
    for (const char* wrong : {"open sesame", "Open sesame ", "Open", "x"}) {
        EXPECT_FALSE(store.OpenStore(path, path, "", wrong)) << wrong;
        EXPECT_FALSE(store.IsOpen());
    }
    ASSERT_TRUE(store.OpenStore(path, path, "", "Open sesame"));
    EXPECT_EQ(store.ReadFieldText("Names", "Name", 2), "beta");
}

TEST_F(PasswordStore, AnEmptyPasswordAsksForOne) {
    // No one to ask: the store stays shut.
    EXPECT_FALSE(store.OpenStore(path, path, "", ""));

    struct Case {
        bool ok;
        const char* typed;
        bool opens;
    } cases[] = {{true, "Open sesame", true}, {true, "wrong", false}, {false, "Open sesame", false}, {true, "", false}};
    for (const Case& c : cases) {
        int asked = 0;
        store.PasswordPrompt = [&](std::string& typed) {
            ++asked;
            typed = c.typed;
            return c.ok;
        };
        EXPECT_EQ(store.OpenStore(path, path, "", ""), c.opens) << c.typed << c.ok;
        // The prompt runs exactly once per open, with no retry after a wrong answer.
        EXPECT_EQ(asked, 1);
    }
    // A given password is checked without asking.
    store.PasswordPrompt = [](std::string&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    EXPECT_TRUE(store.OpenStore(path, path, "", "Open sesame"));
}

// An unprotected store opens whatever password is passed.
TEST_F(OpenStore, StoreWithoutPasswordIgnoresOneGiven) {
    const std::string path = dir / "open.dat";
    ASSERT_TRUE(AllTypes().SaveOneFile(path));
    EXPECT_TRUE(store.OpenStore(path, path, "", "anything"));
}

}  // namespace
