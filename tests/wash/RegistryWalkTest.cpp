// WashRegistryKey on a real scratch key under HKCU\Software\PurlexTest.
#include "RegistryWalk.h"

#include <tuple>

#include "WashFixture.h"
#include "WinHandle.h"

namespace {

using namespace Purlex;
using WashTest::Names;

// Removes a key and everything under it, depth first; a key that cannot be opened is left alone.
// Index 0 is read each time because deleting a subkey moves the next one into its place. The loop
// stops when no subkey is left or a deletion fails, so a key that will not go cannot keep it
// spinning.
void DeleteTree(HKEY root, const std::string& path) {
    Erasix::RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
    char name[256];
    for (;;) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        DeleteTree(root, path + "\\" + name);
        if (RegDeleteKeyA(key.get(), name) != ERROR_SUCCESS) break;
    }
    // The helper's own handle is closed first; RegDeleteKeyA through the root then succeeds only
    // because the subkeys are already gone.
    key.reset();
    RegDeleteKeyA(root, path.c_str());
}

// Each test gets its own scratch key under HKCU\Software\PurlexTest, named by process id and test
// name, so two runs or two tests never share one.
class RegistryWalk : public WashTest::WashFixture {
protected:
    void SetUp() override {
        WashFixture::SetUp();
        path_ = "Software\\PurlexTest\\wash-" + std::to_string(GetCurrentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears whatever an earlier run with the same name left behind, so every test starts from
        // an empty key.
        DeleteTree(HKEY_CURRENT_USER, path_);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key_.put(),
                                  nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        key_.reset();
        DeleteTree(HKEY_CURRENT_USER, path_);
        RegDeleteKeyA(HKEY_CURRENT_USER,
                      "Software\\PurlexTest");  // only when no other test uses it
        WashFixture::TearDown();
    }

    // The result always puts a backslash before sub. So KeyPath() names the scratch key with a
    // trailing "\", and KeyPath("sub\\") ends in "\sub\"; the expected prompt and test lines are
    // built on that.
    std::string KeyPath(const std::string& sub = "") const { return path_ + "\\" + sub; }

    // The handle is kept in subs_, so the returned HKEY stays open for the rest of the test. A
    // path with backslashes also creates the keys in between.
    HKEY Sub(const std::string& sub) {
        Erasix::RegKey& key = subs_.emplace_back();
        RegCreateKeyExA(key_.get(), sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
        return key.get();
    }

    // The stored size counts the terminating null, so "x" takes two bytes and "default" eight; the
    // byte tallies below rest on this.
    static void SetString(HKEY key, const char* name, const std::string& text, DWORD type = REG_SZ) {
        RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    static void SetDword(HKEY key, const char* name, DWORD value) {
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    static void SetBinary(HKEY key, const char* name, const std::string& bytes) {
        RegSetValueExA(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    }

    // Names are built from their returned length, so the default value appears as an empty name.
    // They are sorted byte-wise, which puts "Other" before "lastfile2".
    static Names Values(HKEY key) {
        Names names;
        char name[512];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static Names Subkeys(HKEY key) {
        Names names;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    struct Stored {
        DWORD type = REG_NONE;
        std::string data;
        bool operator==(const Stored&) const = default;
    };
    static Stored Read(HKEY key, const char* name) {
        Stored s;
        char buffer[512];
        DWORD size = sizeof buffer;
        if (RegQueryValueExA(key, name, nullptr, &s.type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS)
            s.data.assign(buffer, size);
        return s;
    }

    // Every wash runs on HKEY_CURRENT_USER and adds to the same tally_, so counts build up over
    // the calls of one test.
    bool Wash(const std::string& sub, const KeyWalk& walk) {
        return WashRegistryKey(ctx_, HKEY_CURRENT_USER, KeyPath(sub), walk, tally_);
    }

    std::string path_;
    Erasix::RegKey key_;
    std::vector<Erasix::RegKey> subs_;
};

// A mask without a star must equal the name, with case. With a star the text need not begin the
// name, since "LastFile*" takes "MyLastFile", yet "a*" refuses "a". A lone "*" takes even the
// empty name, and an empty mask takes only that.
TEST(RegistryNameMatches, MaskRule) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"LastFile*", "LastFile1", true},
        {"LastFile*", "MyLastFile", true},
        {"LastFile*", "lastfile1", false},
        {"LastFile*", "Last", false},
        {"MRUList", "MRUList", true},
        {"MRUList", "MRUListEx", false},
        {"MRUList", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "a", false},  // one character without its star
        {"*File", "MyFile2", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistryNameMatches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

TEST_F(RegistryWalk, MaskDeletesMatchingValuesOnly) {
    const char* names[] = {"LastFile1", "MyLastFile", "lastfile2", "Other", "MRUList", "MRUListEx"};
    for (const char* name : names)
        SetString(key_.get(), name, "x");

    EXPECT_TRUE(Wash("", {.Mask = "LastFile*"}));
    EXPECT_EQ(Values(key_.get()), (Names{"MRUList", "MRUListEx", "Other", "lastfile2"}));
    EXPECT_TRUE(Wash("", {.Mask = "MRUList"}));
    EXPECT_EQ(Values(key_.get()), (Names{"MRUListEx", "Other", "lastfile2"}));
    // LastFile1, MyLastFile and MRUList went, each "x" of two bytes, so the two washes add up to 3
    // and 6.
    EXPECT_EQ(tally_.Count, 3);
    EXPECT_EQ(tally_.Bytes, 6u);
    // The label keeps the root and the end of the long path.
    EXPECT_EQ(host_.Labels.back().rfind("Deleting HKCU\\..\\", 0), 0u) << host_.Labels.back();
    EXPECT_TRUE(host_.Labels.back().ends_with("\\MRUList")) << host_.Labels.back();
}

TEST_F(RegistryWalk, StarTakesEveryValueWithTheDefaultOne) {
    SetString(key_.get(), "", "default");
    SetString(key_.get(), "a", "1");
    SetDword(key_.get(), "b", 7);
    HKEY sub = Sub("kept");
    SetString(sub, "inner", "stays without recursion");

    EXPECT_TRUE(Wash("", {.Mask = "*"}));
    EXPECT_EQ(Values(key_.get()), Names{});
    EXPECT_EQ(Values(sub), Names{"inner"});
    EXPECT_EQ(tally_.Count, 3);
    // "default" is 8 bytes with its null, "1" is 2 and the DWORD is 4. The subkey's value stays
    // because Recurse is off.
    EXPECT_EQ(tally_.Bytes, 8u + 2u + 4u);
}

TEST_F(RegistryWalk, ClearingOverwritesByType) {
    SetString(key_.get(), "text", "abc");
    SetString(key_.get(), "path", "%TEMP%", REG_EXPAND_SZ);
    SetDword(key_.get(), "number", 42);
    SetBinary(key_.get(), "bytes", std::string("\x01\x02\x03\x04\x05", 5));
    const std::string multi("one\0two\0", 9);
    RegSetValueExA(key_.get(), "multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()), 9);

    EXPECT_TRUE(Wash("", {.DeleteValues = false}));
    // Clearing writes by type. Strings, expandable ones included, become a single null of type
    // REG_SZ; a DWORD becomes four zero bytes; binary data becomes one zero byte. A multi-string
    // is left as it was, yet still counted.
    EXPECT_EQ(Read(key_.get(), "text"), (Stored{REG_SZ, std::string(1, '\0')}));
    EXPECT_EQ(Read(key_.get(), "path"), (Stored{REG_SZ, std::string(1, '\0')}));
    EXPECT_EQ(Read(key_.get(), "number"), (Stored{REG_DWORD, std::string(4, '\0')}));
    EXPECT_EQ(Read(key_.get(), "bytes"), (Stored{REG_BINARY, std::string(1, '\0')}));
    EXPECT_EQ(Read(key_.get(), "multi"), (Stored{REG_MULTI_SZ, multi}));
    EXPECT_EQ(tally_.Count, 5);
    // "abc" shrinks from 4 bytes to 1, "%TEMP%" from 7 to 1 and the binary value from 5 to 1. The
    // DWORD and the multi-string keep their sizes.
    EXPECT_EQ(tally_.Bytes, 3u + 6u + 0u + 4u + 0u);  // old size minus new size
    EXPECT_EQ(host_.Labels.front().rfind("Clearing HKCU\\", 0), 0u);
}

TEST_F(RegistryWalk, ExclusionsMatchWithCase) {
    // Names are case-insensitive in the registry itself, so each differs from the text in case
    // only.
    for (const char* name : {"Keep", "Kee", "keptsub", "Gone"})
        SetString(key_.get(), name, "x");
    SetString(Sub("KeptSub"), "inside", "x");
    SetString(Sub("keptsu"), "v", "x");

    EXPECT_TRUE(Wash("", {.Exclusions = "Keep\r\nKeptSub", .Recurse = true, .DeleteKey = true}));
    // "Kee" occurs in the exclusion text; "keptsub" and "keptsu" do not, with regard to case.
    EXPECT_EQ(Values(key_.get()), (Names{"Kee", "Keep"}));
    // "KeptSub" survives unentered, since its "inside" is not among the three counted, while
    // "keptsu" lost its only value and was removed.
    EXPECT_EQ(Subkeys(key_.get()), Names{"KeptSub"});
    EXPECT_EQ(tally_.Count, 3);  // keptsub, Gone and keptsu\v
}

TEST_F(RegistryWalk, RecursionRemovesEmptiedKeysAndWholeMatchingSubkeys) {
    SetString(key_.get(), "LastFile1", "x");
    SetString(key_.get(), "Other", "x");
    HKEY plain = Sub("plain");
    SetString(plain, "LastFile2", "x");
    SetString(plain, "Stays", "x");
    HKEY emptied = Sub("emptied");
    SetString(emptied, "MyLastFile", "x");
    HKEY matching = Sub("LastFileSub");
    SetString(matching, "any", "x");
    SetString(Sub("LastFileSub\\deeper"), "more", "x");

    // "LastFileSub" matches the mask itself, so it goes whole along with "deeper". "emptied" goes
    // because its one value matched, and "plain" stays because "Stays" does not match.
    EXPECT_TRUE(Wash("", {.Mask = "LastFile*", .Recurse = true, .DeleteKey = true}));
    EXPECT_EQ(Values(key_.get()), Names{"Other"});
    EXPECT_EQ(Subkeys(key_.get()), Names{"plain"});
    EXPECT_EQ(Values(plain), Names{"Stays"});
    // LastFile1, LastFile2, MyLastFile, any, more; removed keys are not counted.
    EXPECT_EQ(tally_.Count, 5);
}

TEST_F(RegistryWalk, TopKeyGoesOnlyWhenAskedAndEmpty) {
    SetString(Sub("top"), "v", "x");
    // Without DeleteKey the value goes but the emptied top key stays; the next call asks for
    // DeleteKey and removes the key.
    EXPECT_TRUE(Wash("top\\", {}));
    EXPECT_EQ(Subkeys(key_.get()), Names{"top"});
    EXPECT_TRUE(Wash("top\\", {.DeleteKey = true}));
    EXPECT_EQ(Subkeys(key_.get()), Names{});
    EXPECT_FALSE(Wash("top\\", {}));  // a missing key
    EXPECT_EQ(tally_.Count, 1);
}

// Subkeys are walked before the key's own values, so the only question asked before Cancel is
// about "sub\s". Cancel clears WashContinue and leaves everything in place, yet the wash still
// returns true.
TEST_F(RegistryWalk, PromptsAllAndCancel) {
    for (const char* name : {"a", "b", "c"})
        SetString(key_.get(), name, "x");
    HKEY sub = Sub("sub");
    SetString(sub, "s", "x");

    tally_.Prompt = true;
    host_.Answers = {paCancel};
    EXPECT_TRUE(Wash("", {.Recurse = true, .DeleteKey = true}));
    ASSERT_EQ(host_.Prompts.size(), 1u);
    EXPECT_EQ(host_.Prompts[0], "Delete HKEY_CURRENT_USER\\" + KeyPath("sub\\") + "s ?");
    EXPECT_FALSE(state_.WashContinue);
    EXPECT_EQ(Values(key_.get()), (Names{"a", "b", "c"}));
    EXPECT_EQ(Values(sub), Names{"s"});

    state_.WashContinue = true;
    host_.Prompts.clear();
    host_.Answers = {paNo, paAll};
    EXPECT_TRUE(Wash("", {.Recurse = true}));
    // No keeps "s" (so "sub" is not asked about); All on "a" covers "b" and "c".
    EXPECT_EQ(host_.Prompts.size(), 2u);
    // Answering All switches prompting off in the tally itself, which is why "b" and "c" went
    // unasked.
    EXPECT_FALSE(tally_.Prompt);
    EXPECT_EQ(Values(key_.get()), Names{});
    EXPECT_EQ(Values(sub), Names{"s"});
    EXPECT_EQ(tally_.Count, 3);
}

// A test run changes nothing, yet it writes one line for each value and each key it would remove.
// It records the same count and bytes that the real wash records afterwards.
TEST_F(RegistryWalk, TestRunChangesNothingAndCountsAsARealWash) {
    SetString(key_.get(), "", "default");
    SetString(key_.get(), "Name", "C:\\docs\\letter.doc");
    SetDword(key_.get(), "Count", 42);
    SetBinary(key_.get(), "Blob", std::string(1000, 'b'));
    SetString(Sub("sub"), "s", "x");
    Sub("sub\\empty");
    const auto before = std::make_tuple(Values(key_.get()), Read(key_.get(), "Name"), Subkeys(key_.get()));

    state_.TestRun = true;
    host_.TestWindowOpen = true;
    const KeyWalk walk{.Recurse = true};
    EXPECT_TRUE(Wash("", walk));
    EXPECT_EQ(std::make_tuple(Values(key_.get()), Read(key_.get(), "Name"), Subkeys(key_.get())), before);
    const WashTally tested = tally_;
    const Names lines = host_.TestLines;

    const std::string at = "HKCU\\" + KeyPath();
    // Strings and the DWORD are shown in quotes, binary data is not. Sizes are in Kb to two
    // places, so 8 bytes show as 0.01, 19 as 0.02, 4 as 0.00 and 1000 as 0.98.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + " \"default\" 0.01 Kb"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + "Name \"C:\\docs\\letter.doc\" 0.02 Kb"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + "Count \"42\" 0.00 Kb"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + "Blob 0.98 Kb"), 1);
    // Emptied subkeys are listed as keys of 0 Kb. With Recurse alone the real run removes them
    // too, as only the top key needs DeleteKey.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + "sub\\empty\\ 0 Kb (key)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEL " + at + "sub\\ 0 Kb (key)"), 1);

    state_.TestRun = false;
    tally_ = WashTally{};
    EXPECT_TRUE(Wash("", walk));
    EXPECT_EQ(Values(key_.get()), Names{});
    EXPECT_EQ(Subkeys(key_.get()), Names{});
    EXPECT_EQ(tested.Count, tally_.Count);
    EXPECT_EQ(tested.Bytes, tally_.Bytes);
}

// An empty path, or one of backslashes only, returns false and deletes nothing, even with Recurse
// and DeleteKey.
TEST_F(RegistryWalk, EmptyKeyPathNeverStandsForTheRoot) {
    // The scratch key stands in for a root key here, so nothing real is at stake.
    SetString(key_.get(), "survivor", "x");
    for (const char* path : {"", "\\", "\\\\"})
        EXPECT_FALSE(WashRegistryKey(ctx_, key_.get(), path, {.Recurse = true, .DeleteKey = true}, tally_)) << path;
    EXPECT_EQ(Values(key_.get()), Names{"survivor"});
    EXPECT_EQ(tally_.Count, 0);
}

}  // namespace
