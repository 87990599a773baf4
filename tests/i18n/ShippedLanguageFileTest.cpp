// The language file the build ships beside the programs: complete in every
// language, read as the program reads it, and robust when damaged.
#include "Localisation.h"
#include "Scratch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>

using namespace Purlex;

namespace {

// The test program lies in <build>\tests\i18n\, the programs in <build>\bin\.
std::string ShippedFilePath() {
    // ExeFolder's result is joined directly with the rest, so it is expected to end in a
    // separator.
    return TestSupport::ExeFolder() + "..\\..\\bin\\" + kLanguageFileName;
}

struct Language {
    int Number;
    std::string Name;
};

// Opens the shipped file once per test and lists each Contents record's number and name in record
// order.
class ShippedLanguageFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.OpenStore(file, file, "", "")) << file;
        for (int r = 1; r <= store.TableRecordCount(kContentsTable); ++r)
            languages.push_back({std::stoi(store.ReadFieldText(kContentsTable, "iCountry", r)),
                                 store.ReadFieldText(kContentsTable, "sCountry", r)});
    }

    // Collects the Tag column of one language's main form table in record order. A missing table
    // gives a count below 1, and so no tags.
    std::vector<std::string> Tags(const std::string& language) const {
        const std::string table = LanguageTableName(kMainFormName, language);
        std::vector<std::string> tags;
        for (int r = 1; r <= store.TableRecordCount(table); ++r)
            tags.push_back(store.ReadFieldText(table, "Tag", r));
        return tags;
    }

    const std::string file = ShippedFilePath();
    TQBObject store;
    std::vector<Language> languages;
};

TEST_F(ShippedLanguageFile, HoldsTheFiveLanguagesTheProgramKnowsInNumberOrder) {
    std::vector<int> numbers;
    for (const auto& language : languages)
        numbers.push_back(language.Number);
    EXPECT_EQ(numbers, (std::vector<int>{31, 33, 39, 44, 49}));
    // The list is sorted by name, not by number, and Selected is the zero-based position of
    // language 33, which is index 2.
    const TLanguageList list = ReadLanguageList(file, 33);
    EXPECT_EQ(list.Names, (std::vector<std::string>{"Deutsch", "English",
                                                    "Fran\xE7"
                                                    "ais",
                                                    "Italiano", "Nederlands"}));
    EXPECT_EQ(list.Selected, 2);
}

TEST_F(ShippedLanguageFile, EveryLanguageHasEveryEnglishTagInTheSameOrder) {
    const std::vector<std::string> english = Tags("English");
    // Without these the wash list would show identifiers.
    const std::set<std::string> present(english.begin(), english.end());
    for (int n = 10100; n <= 10181; ++n)
        EXPECT_TRUE(present.count(std::to_string(n))) << n;
    for (const auto& language : languages) {
        EXPECT_EQ(Tags(language.Name), english) << language.Name;
        for (const auto& tag : english)
            EXPECT_NE(GetText(std::stoi(tag), kMainFormName, file, language.Number, "\x01"), "\x01")
                << language.Name << " " << tag;
    }
}

TEST_F(ShippedLanguageFile, TextsReadAsTheProgramShowsThem) {
    struct Case {
        int lngID, number;
        const char* text;
    } const cases[] = {
        {44, 530, "Go.."},
        {44, 531, "Stop!"},
        {44, 663, "Stop running at Windows startup of "},  // the program's name follows
        {44, 1210, "Do you really want to close Purlex?"},
        {49, 1015, "Ge\xE4ndert"},
        {33, 1015, "Modifi\xE9"},
        {31, 530, "Start.."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetText(c.number, kMainFormName, file, c.lngID, ""), c.text) << c.number;
}

// Deterministic damage: mt19937 output is fixed by the standard, and only its
// raw output is used (the distributions are not portable).
class Damage {
public:
    explicit Damage(std::uint32_t seed) : random_(seed) {}

    // One time in four the fault may land anywhere in the file; otherwise it lands inside the
    // catalogue span. The four mutations are byte flips, a telling 32-bit value, truncation and
    // removal of up to 200 bytes.
    std::string Apply(std::string bytes, std::size_t catalogueSize) {
        // Most faults go into the catalogue, where counts, offsets and widths live.
        const std::size_t span = Next(4) == 0 ? bytes.size() : std::min(catalogueSize, bytes.size());
        const std::size_t at = Next(static_cast<std::uint32_t>(span));
        switch (Next(4)) {
            case 0:
                for (std::uint32_t n = 1 + Next(3); n > 0; --n)
                    bytes[Next(static_cast<std::uint32_t>(span))] ^= static_cast<char>(1 + Next(255));
                break;
            case 1: {
                static const std::int32_t values[] = {0, 1, -1, 3, 255, 256, 272, 65535, INT_MAX, INT_MIN, 1 << 20};
                const std::int32_t v = values[Next(sizeof values / sizeof values[0])];
                bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&v), 4));
                break;
            }
            case 2:
                bytes.resize(at);
                break;
            default:
                bytes.erase(at, 1 + Next(200));
                break;
        }
        return bytes;
    }

private:
    // Guards against a modulus of zero when the span is empty.
    std::uint32_t Next(std::uint32_t below) { return below == 0 ? 0 : static_cast<std::uint32_t>(random_() % below); }
    std::mt19937 random_;
};

// Every damaged copy must still give bounded results from GetText, ReadLanguageList,
// ChangeLanguage and TLanguageTexts.
TEST_F(ShippedLanguageFile, DamagedCopiesOnlyEverGiveResults) {
    const std::string image = TestSupport::ReadBytes(file);
    // The catalogue size is the header plus, for each table, its entry and its column entries,
    // computed from the undamaged store.
    std::size_t catalogue = 0;  // header, table entries and column entries
    for (int t = 1; const TQBTable* table = store.Table(t); ++t)
        catalogue += kQBTableEntrySize + kQBColumnEntrySize * table->Columns.Count();
    catalogue += kQBHeaderSize;
    ASSERT_LT(catalogue, image.size());

    TestSupport::ScratchDir dir("damaged language file");
    const std::string copy = dir / "Purlex.lng";
    Damage damage(20240611);
    int listed = 0;
    for (int round = 0; round < 2000; ++round) {
        TestSupport::WriteBytes(copy, damage.Apply(image, catalogue));

        // One lookup from the start, the end and past the end of a table in turn.
        const int numbers[] = {530, 10181, 123456};
        // The round number cycles through the three tag numbers, so each is tried about 667 times.
        EXPECT_LE(GetText(numbers[round % 3], kMainFormName, copy, 49, "default").size(), 255u);
        const TLanguageList list = ReadLanguageList(copy, 44);
        EXPECT_GE(list.Selected, -1);
        EXPECT_LT(list.Selected, static_cast<int>(list.Names.size()));
        for (const auto& name : list.Names)
            EXPECT_LE(name.size(), 255u);
        listed += !list.Names.empty();

        if (round % 4 == 0) {
            int lngID = 44;
            const bool changed = ChangeLanguage(copy, list.Names.empty() ? "Deutsch" : list.Names.front(), lngID);
            // ChangeLanguage must report a change exactly when it altered lngID from 44.
            EXPECT_EQ(changed, lngID != 44);
            TLanguageTexts texts;
            // Captions are capped at the requested 100, whatever FindTag returns for a damaged
            // copy.
            if (texts.Open(copy, 31, kMainFormName)) {
                EXPECT_LE(texts.CaptionsFrom(texts.FindTag(10100), 100).size(), 100u);
            }
        }
        // Stops at the first failing round so a single fault does not flood the log.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
    // Many copies stayed readable, so the lookups behind the catalogue ran too.
    EXPECT_GT(listed, 500);
}

}  // namespace
