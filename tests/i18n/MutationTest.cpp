// Damaged stores: thousands of deterministic mutations of valid stores go
// through every reading call, which must only ever return results.
#include "Scratch.h"
#include "StoreSamples.h"
#include "TQBObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

using namespace Purlex;

namespace {

// mt19937 output is fixed by the standard, so every run sees the same cases;
// only its raw output is used (the distributions are not portable).
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string bytes) {
        const std::uint32_t kind = Next(5);
        const std::size_t at = bytes.empty() ? 0 : Next(static_cast<std::uint32_t>(bytes.size()));
        switch (kind) {
            case 0:  // flip a few bytes
                for (std::uint32_t n = 1 + Next(4); n > 0 && !bytes.empty(); --n)
                    bytes[Next(static_cast<std::uint32_t>(bytes.size()))] ^= static_cast<char>(1 + Next(255));
                break;
            case 1:  // truncate
                bytes.resize(at);
                break;
            case 2:  // insert random bytes
                bytes.insert(at, RandomBytes(1 + Next(16)));
                break;
            case 3: {  // a telling 32-bit value somewhere
                static const std::int32_t values[] = {0, 1, -1, 2, 50, 51, 255, 256, 65535, INT_MAX, INT_MIN, 100000};
                const std::int32_t v = values[Next(sizeof values / sizeof values[0])];
                bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&v), 4));
                break;
            }
            default:  // remove a slice
                bytes.erase(at, 1 + Next(64));
                break;
        }
        return bytes;
    }

private:
    std::uint32_t Next(std::uint32_t below) { return static_cast<std::uint32_t>(random_() % below); }
    std::string RandomBytes(std::uint32_t n) {
        std::string s;
        while (n-- > 0)
            s += static_cast<char>(Next(256));
        return s;
    }
    std::mt19937 random_;
};

// Every call on every table and column of whatever opened.
void ExerciseEverything(const TQBObject& store) {
    for (int t = 1; const TQBTable* table = store.Table(t); ++t) {
        // By name the first table of that name answers; an empty name finds none.
        const std::int32_t count = store.TableRecordCount(table->Name);
        EXPECT_GE(count, table->Name.empty() ? -1 : 0);
        for (int c = 1; const TQBColumn* column = table->Columns.At(c); ++c) {
            for (const int record : {INT_MIN, -1, 0, 1, 2, 3, count, count + 1, INT_MAX}) {
                store.ReadField(table->Name, column->Name, record);
                EXPECT_LE(store.ReadFieldText(table->Name, column->Name, record).size(), 255u);
            }
            for (const char* text : {"", "alpha", "44", "True"}) {
                const int found = store.FindRecord(table->Name, column->Name, text);
                EXPECT_TRUE(found == 0 || (found >= 1 && found <= count));
            }
        }
    }
}

void RunMutations(const std::string& image, std::uint32_t seed, int rounds) {
    TestSupport::ScratchDir dir("mutations");
    const std::string path = dir / "m.dat";
    Mutator mutator(seed);
    TQBObject store;
    int opened = 0;
    for (int i = 0; i < rounds; ++i) {
        std::string bytes = mutator.Mutate(image);
        if (i % 3 == 0) bytes = mutator.Mutate(bytes);  // some get two mutations
        SCOPED_TRACE("mutation " + std::to_string(i));
        store.CloseStore();  // it holds the file open
        TestSupport::WriteBytes(path, bytes);
        if (!store.OpenStore(path, path, "", "")) {
            EXPECT_FALSE(store.IsOpen());
            continue;
        }
        ++opened;
        ExerciseEverything(store);
    }
    // Most mutations leave a store that still opens, so the reading calls
    // are exercised too, not only the catalogue checks.
    EXPECT_GT(opened, rounds / 4);
}

TEST(Mutations, OneFileStore) {
    std::string image;
    ASSERT_TRUE(StoreSamples::AllTypes().BuildOneFile(image));
    RunMutations(image, 20240305, 2000);
}

TEST(Mutations, ScrambledStoreWithLinks) {
    using StoreSamples::Col;
    using StoreSamples::LinkCol;
    using StoreSamples::StrCol;
    TQBWriter w;
    w.SetScrambled(true);
    const int contents =
        w.AddTable("Contents", {Col("iCountry", qbtInteger), StrCol("sLanguage", 8), StrCol("sCountry", 20)});
    w.AddRecord(contents, {TQBValue::Int(44), TQBValue::Str("en"), TQBValue::Str("English")});
    w.AddRecord(contents, {TQBValue::Int(49), TQBValue::Str("de"), TQBValue::Str("Deutsch")});
    const int texts =
        w.AddTable("MainForm (English)", {Col("Tag", qbtInteger), StrCol("Caption", 30),
                                          LinkCol("Languages", contents, 3, 2), LinkCol("Self", 2, 3, 2)});
    for (int tag = 1; tag <= 20; ++tag)
        ASSERT_TRUE(w.AddRecord(texts, {TQBValue::Int(tag * 10), TQBValue::Str("text " + std::to_string(tag)),
                                        TQBValue::LinkList({2, 1}), TQBValue::LinkList({tag, 21 - tag})}));
    std::string image;
    ASSERT_TRUE(w.BuildOneFile(image));
    RunMutations(image, 7, 2000);
}

}  // namespace
