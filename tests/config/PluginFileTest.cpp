// The plug-in file reader on real files: layout, substitution, damaged files.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>

#include "PluginFile.h"
#include "Scratch.h"

namespace {

using namespace Purlex;

// Writes the low `bytes` bytes of v, least significant first: LE(0x01020304, 4) gives 04 03 02 01,
// and LE(65536, 2) gives 00 00 because the higher bytes are dropped.
std::string LE(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i, v >>= 8)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

// Passes each byte through EncodePluginByte, giving the text as the file stores it.
std::string Stored(const std::string& text) {
    std::string out;
    for (char c : text)
        out.push_back(static_cast<char>(EncodePluginByte(static_cast<unsigned char>(c))));
    return out;
}

// A record as the file holds it, built by hand from the documented layout.
std::string RecordBytes(std::int32_t number, const std::string& key, const std::string& value) {
    // An 8-byte header of a 4-byte signed number, a 2-byte key length and a 2-byte value length,
    // then both encoded texts; for number -2 the cast writes FE FF FF FF.
    return LE(static_cast<std::uint32_t>(number), 4) + LE(static_cast<std::uint32_t>(key.size()), 2) +
           LE(static_cast<std::uint32_t>(value.size()), 2) + Stored(key) + Stored(value);
}

// Writes the bytes, opens them with a fresh TiDbRecFile and returns its records whether or not
// Open succeeded; `opened`, when given, receives Open's result.
std::vector<TPluginRecord> ReadFile(const std::string& path, const std::string& bytes, bool* opened = nullptr) {
    TestSupport::WriteBytes(path, bytes);
    TiDbRecFile file;
    const bool ok = file.Open(path);
    if (opened) *opened = ok;
    return file.Records();
}

void ExpectRecord(const TPluginRecord& r, std::int32_t number, const std::string& key, const std::string& value) {
    EXPECT_EQ(r.Number, number);
    EXPECT_EQ(r.KeyText, key);
    EXPECT_EQ(r.ValueText, value);
}

// Over all 256 byte values: 256 distinct images make the encoding one-to-one, decoding inverts it,
// fewer than four bytes map to themselves, and the encoded form of a plain prefix does not contain
// that prefix.
TEST(PluginFile, SubstitutionIsAFixedBijectionThatHidesText) {
    std::set<unsigned char> images;
    int unchanged = 0;
    for (int b = 0; b < 256; ++b) {
        const auto plain = static_cast<unsigned char>(b);
        images.insert(EncodePluginByte(plain));
        EXPECT_EQ(DecodePluginByte(EncodePluginByte(plain)), plain);
        if (EncodePluginByte(plain) == plain) ++unchanged;
    }
    EXPECT_EQ(images.size(), 256u);
    EXPECT_LT(unchanged, 4);
    EXPECT_EQ(Stored("wlitPlugin").find("wlit"), std::string::npos);
}

// The file name is appended to the folder as given, which here already ends in a backslash.
TEST(PluginFile, NameIsLabelVersionAndDat) {
    EXPECT_EQ(PluginDataFile("C:\\Program Files\\Purlex\\"), "C:\\Program Files\\Purlex\\purlex_2431.dat");
}

// Covers a negative number, empty texts, a key holding every byte value including zero, and a
// value of 300 bytes, so both length bytes matter: 300 is written as 2C 01.
TEST(PluginFile, ReadsTheDocumentedLayout) {
    TestSupport::ScratchDir dir("plugin layout");
    std::string every;
    for (int b = 0; b < 256; ++b)
        every.push_back(static_cast<char>(b));
    // The leading 4 bytes are the record count, here 3, matching the records that follow.
    const std::string bytes = LE(3, 4) + RecordBytes(7, "wlitPlugin_A|x", "S0=F||C:\\||\r\nDisplayName_44=A") +
                              RecordBytes(-2, "", "") + RecordBytes(0x01020304, every, std::string(300, 'v'));
    bool opened = false;
    const auto records = ReadFile(dir / "purlex_2431.dat", bytes, &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(records.size(), 3u);
    ExpectRecord(records[0], 7, "wlitPlugin_A|x", "S0=F||C:\\||\r\nDisplayName_44=A");
    ExpectRecord(records[1], -2, "", "");
    ExpectRecord(records[2], 0x01020304, every, std::string(300, 'v'));
}

// 65535 is the largest length two bytes can hold, so texts at that limit must survive the round
// trip.
TEST(PluginFile, WriterAndReaderAgree) {
    TestSupport::ScratchDir dir("plugin round trip");
    std::vector<TPluginRecord> records = {{1, "wlitPlugin_One", "DisplayName_44=One"},
                                          {2, std::string(65535, 'k'), std::string(65535, '\xFF')},
                                          {3, "", ""}};
    std::string bytes;
    ASSERT_TRUE(EncodePluginFile(records, bytes));
    const auto back = ReadFile(dir / "p.dat", bytes);
    ASSERT_EQ(back.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        ExpectRecord(back[i], records[i].Number, records[i].KeyText, records[i].ValueText);

    // A text its 16-bit length cannot tell is refused, not cut.
    records[0].ValueText.assign(65536, 'x');
    // Pre-filled so the check after the refused call shows EncodePluginFile leaves its output
    // unchanged when it fails.
    std::string untouched = "before";
    EXPECT_FALSE(EncodePluginFile(records, untouched));
    EXPECT_EQ(untouched, "before");
}

// Records are kept while both the count and the bytes allow: a count of 1000 stops at the end of
// data with 3, a count of 2 stops after 2 though a third follows, any cut inside the third record
// drops only that one, and a zero or negative count loads nothing.
TEST(PluginFile, DamageKeepsTheRecordsReadWholeBeforeIt) {
    TestSupport::ScratchDir dir("plugin damage");
    const std::string head = RecordBytes(1, "wlitPlugin_A", "S0=a") + RecordBytes(2, "wlitPlugin_B", "S0=b");
    const std::string third = RecordBytes(3, "wlitPlugin_C", "S0=c");
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t records;
    };
    // In "key text cut" the slice of 8 + 4 bytes keeps the third record's header and 4 of its 12
    // key bytes; LE of -1 writes FF FF FF FF, read as count -1.
    const Case cases[] = {
        {"complete", LE(3, 4) + head + third, 3},
        {"count above the records", LE(1000, 4) + head + third, 3},
        {"count below the records", LE(2, 4) + head + third, 2},
        {"header cut", LE(3, 4) + head + third.substr(0, 5), 2},
        {"key text cut", LE(3, 4) + head + third.substr(0, 8 + 4), 2},
        {"value text cut", LE(3, 4) + head + third.substr(0, third.size() - 1), 2},
        {"zero count", LE(0, 4) + head, 0},
        {"negative count", LE(static_cast<std::uint32_t>(-1), 4) + head, 0},
        {"huge count, no records", LE(INT_MAX, 4), 0},
    };
    for (const Case& c : cases) {
        const auto records = ReadFile(dir / "p.dat", c.bytes);
        ASSERT_EQ(records.size(), c.records) << c.what;
        // Records keep file order, so the i-th is named with the letter 'A' + i.
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].KeyText, std::string("wlitPlugin_") + static_cast<char>('A' + i)) << c.what;
    }
}

// Fewer than four bytes cannot hold a count, so Open fails for both 0 and 3 bytes; a missing path
// or a folder of that name also gives no records.
TEST(PluginFile, NoWholeCountOrNoFileLoadsNothing) {
    TestSupport::ScratchDir dir("plugin missing");
    for (const std::string& bytes : {std::string(), std::string("\x01\x00\x00", 3)}) {
        bool opened = true;
        EXPECT_TRUE(ReadFile(dir / "short.dat", bytes, &opened).empty());
        EXPECT_FALSE(opened);
    }
    TiDbRecFile missing;
    EXPECT_FALSE(missing.Open(dir / "none.dat"));
    EXPECT_TRUE(missing.Records().empty());
    // A folder of that name is no file either.
    TestSupport::MakeFolders(dir / "folder.dat");
    // Built straight from the path, and its records are checked without calling Open.
    EXPECT_TRUE(TiDbRecFile(dir / "folder.dat").Records().empty());
}

// Damaged files: thousands of deterministic mutations of a valid file only
// ever give results, never more than the bytes can hold.
TEST(PluginFile, MutatedFilesOnlyGiveResults) {
    TestSupport::ScratchDir dir("plugin mutations");
    std::vector<TPluginRecord> records;
    // Six records, each with a multi-line value, so the valid file gives edits many headers and
    // texts to land in.
    for (int i = 1; i <= 6; ++i)
        records.push_back(
            {i, "wlitPlugin_" + std::to_string(i) + "|x",
             "DisplayName_44=Object " + std::to_string(i) + "\r\nS0=F||[ftAppData]X\\||\r\nS1=F|SI|C:\\x\\|*.tmp|D|"});
    std::string valid;
    ASSERT_TRUE(EncodePluginFile(records, valid));

    // mt19937's output is fixed by the standard, so every run sees the same files.
    std::mt19937 random(2431);
    // Gives a value in [0, below); below is never zero here, since bytes.size() is used only when
    // the bytes are not empty.
    const auto next = [&](std::uint32_t below) { return static_cast<std::uint32_t>(random() % below); };
    const std::string path = dir / "mutant.dat";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = valid;
        // One to three edits per round, each at a random position within the current bytes.
        for (std::uint32_t edits = 1 + next(3); edits > 0; --edits) {
            const std::size_t at = bytes.empty() ? 0 : next(static_cast<std::uint32_t>(bytes.size()));
            switch (next(4)) {
                case 0:  // flip bytes
                    // XOR with 1 to 255 always changes the byte.
                    if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 + next(255)));
                    break;
                case 1:  // truncate
                    // `at` is below the size, so at least one byte goes; empty bytes stay empty.
                    bytes.resize(at);
                    break;
                case 2:  // insert
                    // Inserts a run of 1 to 12 copies of one random byte.
                    bytes.insert(at, std::string(1 + next(12), static_cast<char>(next(256))));
                    break;
                default:  // a telling length or count
                    // Writes FF FF or 00 00 over up to two bytes; replace takes only what remains,
                    // so at the last byte or on empty bytes the string grows.
                    bytes.replace(at, 2, LE(next(2) ? 0xFFFF : 0, 2));
                    break;
            }
        }
        TestSupport::WriteBytes(path, bytes);
        TiDbRecFile file;
        // Open's result is ignored; the records are checked even when it fails.
        file.Open(path);
        // Starts at 4 for the count and adds each record's 8-byte header and both texts; the sum
        // may never exceed the file's size, and the max with 4 lets files too short for a count
        // pass only with no records.
        std::size_t held = 4;
        for (const TPluginRecord& r : file.Records())
            held += 8 + r.KeyText.size() + r.ValueText.size();
        ASSERT_LE(held, std::max<std::size_t>(bytes.size(), 4)) << "round " << round;
    }
}

}  // namespace
