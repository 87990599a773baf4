// Registry values by field-type name, on a scratch key of the real registry.
#include <gtest/gtest.h>

#include <cstring>

#include "ConfigTestSupport.h"
#include "RegistryAccess.h"

using namespace Purlex;
using ConfigTest::RawValue;
using ConfigTest::ScratchKey;

namespace {

// One parameterised case: the field-type name and text given to WriteRegistryValue, its expected
// result, the text ReadRegistryValue should then return, and the registry type the value should
// hold.
struct WriteCase {
    const char* type;
    const char* text;
    bool result;
    const char* readBack;  // nullptr: no value is written
    // Checked only when readBack is set; zero in the cases that write nothing.
    DWORD storedType;
};

// A false result can still leave a value: "abc" and "2147483648" store 0 and "007" stores 7, yet
// all return false. Booleans take only "1" or "0", and binary, currency, unknown and unparsable
// date cases write nothing, while ftFloat with empty text reports success and stores nothing.
const WriteCase kWriteCases[] = {
    {"ftString", "C:\\Some Folder\\", true, "C:\\Some Folder\\", REG_SZ},
    {"FTSTRING", "upper-case type name", true, "upper-case type name", REG_SZ},
    {"ftString", "", true, "", REG_SZ},
    {"ftInteger", "-42", true, "-42", REG_DWORD},
    {"ftInteger", "2147483647", true, "2147483647", REG_DWORD},
    {"ftInteger", "-2147483648", true, "-2147483648", REG_DWORD},
    {"ftInteger", "abc", false, "0", REG_DWORD},
    {"ftInteger", "2147483648", false, "0", REG_DWORD},
    {"ftInteger", "007", false, "7", REG_DWORD},
    {"ftBoolean", "1", true, "1", REG_DWORD},
    {"ftBoolean", "0", true, "0", REG_DWORD},
    {"ftBoolean", "yes", false, nullptr, 0},
    {"ftBoolean", "true", false, nullptr, 0},
    {"ftBinaryData", "00ff", false, nullptr, 0},
    {"ftCurrency", "1.5", false, nullptr, 0},
    {"ftFloat", "1.5", false, nullptr, 0},
    {"ftFloat", "", true, nullptr, 0},
    {"ftNoSuchType", "x", false, nullptr, 0},
    {"ftDate", "not a date", false, nullptr, 0},
};

// gtest finds this PrintTo by argument lookup and uses it to show a failing case by its type and
// text.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.type << " \"" << c.text << "\"";
}

class WriteRegistryValueCases : public testing::TestWithParam<WriteCase> {};

// The key two levels below the scratch key does not exist beforehand, so every case also shows the
// write creates it, whether the write succeeds or not.
TEST_P(WriteRegistryValueCases, ResultIsTheReadBack) {
    const WriteCase& c = GetParam();
    ScratchKey scratch;
    const std::string key = scratch / "Created\\Below";  // created when missing
    EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, key, c.type, c.text, "Value"), c.result);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, key));
    DWORD type = 0;
    std::vector<BYTE> data;
    // With no readBack the value must be absent, not merely empty.
    if (!c.readBack) {
        EXPECT_FALSE(RawValue(HKEY_CURRENT_USER, key, "Value", type, data));
        return;
    }
    ASSERT_TRUE(RawValue(HKEY_CURRENT_USER, key, "Value", type, data));
    EXPECT_EQ(type, c.storedType);
    // Reading through the same type name turns the stored data back into text, so "007" reads back
    // as "7".
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, c.type, "Value"), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(FieldTypes, WriteRegistryValueCases, testing::ValuesIn(kWriteCases));

// Names compare in any letter case but must match whole: a missing prefix, an extra letter or a
// leading space gives ftUnknown, and ftString's value is 8.
TEST(FieldTypeFromName, NamesInAnyCaseOthersZero) {
    EXPECT_EQ(FieldTypeFromName("ftBinaryData"), TFieldType::ftBinaryData);
    EXPECT_EQ(FieldTypeFromName("FTTIME"), TFieldType::ftTime);
    EXPECT_EQ(FieldTypeFromName("ftdatetime"), TFieldType::ftDateTime);
    EXPECT_EQ(static_cast<int>(FieldTypeFromName("ftString")), 8);
    for (const char* other : {"", "String", "ftStrings", " ftString"})
        EXPECT_EQ(FieldTypeFromName(other), TFieldType::ftUnknown) << other;
}

// The date in the user's short date format, the form the ftDate conversion reads and writes, so
// the test holds under any locale.
std::string UserDate(const SYSTEMTIME& st) {
    char text[64];
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, sizeof text);
    return text;
}

// The time in the user's default time format, for the ftTime and ftDateTime cases below.
std::string UserTime(const SYSTEMTIME& st) {
    char text[64];
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, text, sizeof text);
    return text;
}

// The 8 raw bytes of a REG_BINARY value as a double, or -1 when the value is missing, of another
// type or of another size; -1 is far from every expected value here.
double StoredDouble(const std::string& key, const char* name) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!RawValue(HKEY_CURRENT_USER, key, name, type, data) || type != REG_BINARY || data.size() != 8) return -1;
    double v;
    std::memcpy(&v, data.data(), 8);
    return v;
}

// Dates are stored as 8-byte day counts: the date set here is 44259, and 13:45:30 is 49530
// seconds, 49530 / 86400 ≈ 0.573264 of a day; the date-time text is the date, a space and the
// time, and its stored value is the sum.
TEST(RegistryDates, RoundTripInTheUsersFormatsAsDayCounts) {
    ScratchKey scratch;
    SYSTEMTIME st{};
    st.wYear = 2021, st.wMonth = 3, st.wDay = 4, st.wHour = 13, st.wMinute = 45, st.wSecond = 30;
    const std::string date = UserDate(st), time = UserTime(st);

    EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftDate", date, "D"));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftDate", "D"), date);
    EXPECT_DOUBLE_EQ(StoredDouble(scratch.path(), "D"), 44259.0);  // days since 30 Dec 1899

    EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftTime", time, "T"));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftTime", "T"), time);
    // A tolerance of 1e-7 days is under 0.01 seconds, enough for rounding of the fraction.
    EXPECT_NEAR(StoredDouble(scratch.path(), "T"), (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-7);

    EXPECT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftDateTime", date + " " + time, "DT"));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftDateTime", "DT"), date + " " + time);
    EXPECT_NEAR(StoredDouble(scratch.path(), "DT"), 44259.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-7);
}

// Reading checks the stored type: a string read as ftInteger, or a DWORD read as a string, date or
// binary data, gives empty text, as does a missing value or key, and the read never creates that
// key.
TEST(ReadRegistryValue, MissingOrOtherTypeGivesEmptyAndCreatesNothing) {
    ScratchKey scratch;
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch.path(), "Text", "5");
    ConfigTest::SetDword(HKEY_CURRENT_USER, scratch.path(), "Number", 5);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftInteger", "Text"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftString", "Number"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftDate", "Number"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftBinaryData", "Number"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftString", "Missing"), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch / "Missing", "ftString", "Text"), "");
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Missing"));
    // Leading and trailing backslashes name the same key.
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, "\\" + scratch.path() + "\\", "ftString", "Text"), "5");
}

// A REG_EXPAND_SZ value read as ftString comes back with %SystemRoot% left unexpanded.
TEST(ReadRegistryValue, ExpandableStringIsReadAsStored) {
    ScratchKey scratch;
    Erasix::RegKey k;
    // KEY_SET_VALUE is all RegSetValueExA needs; sizeof text includes the terminating zero, so it
    // is stored too.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, scratch.path().c_str(), 0, KEY_SET_VALUE, k.put()), ERROR_SUCCESS);
    const char text[] = "%SystemRoot%\\x";
    ASSERT_EQ(RegSetValueExA(k.get(), "E", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, scratch.path(), "ftString", "E"), text);
}

// The existence checks need the exact name, while RegistryHasMatchingName finds text anywhere in a
// subkey or value name, case-sensitively: "Beta" matches the subkey AlphaBeta, "Delta" the value
// GammaDelta, "beta" nothing.
TEST(RegistryQueries, KeysValuesAndMatchingNames) {
    ScratchKey scratch;
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "AlphaBeta", "x", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch.path(), "GammaDelta", "1");
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "AlphaBeta"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Alpha"));
    EXPECT_TRUE(RegistryValueExists(HKEY_CURRENT_USER, scratch.path(), "GammaDelta"));
    EXPECT_FALSE(RegistryValueExists(HKEY_CURRENT_USER, scratch.path(), "Gamma"));
    EXPECT_FALSE(RegistryValueExists(HKEY_CURRENT_USER, scratch / "Missing", "GammaDelta"));

    const struct {
        const char* text;
        bool found;
    } cases[] = {{"Beta", true}, {"Delta", true}, {"AlphaBeta", true}, {"beta", false}, {"Epsilon", false}};
    for (const auto& c : cases)
        EXPECT_EQ(RegistryHasMatchingName(HKEY_CURRENT_USER, scratch.path(), c.text), c.found) << c.text;
    // Under a missing key even empty text gives false.
    EXPECT_FALSE(RegistryHasMatchingName(HKEY_CURRENT_USER, scratch / "Missing", ""));
}

// Deleting from a missing key succeeds without creating it, and deleting a missing value succeeds
// too; with the flag set the key goes only when the deleted value was its last content, so another
// value or a subkey keeps it.
TEST(RegistryDeleteValue, GoneAfterwardsAndEmptyKeyOnRequest) {
    ScratchKey scratch;
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, scratch / "NoSuchKey", "v", true));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "NoSuchKey"));

    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Keep", "v", "1");
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, scratch / "Keep", "v", false));
    EXPECT_FALSE(RegistryValueExists(HKEY_CURRENT_USER, scratch / "Keep", "v"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Keep"));
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, scratch / "Keep", "missing value", false));

    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Emptied", "v", "1");
    EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, scratch / "Emptied", "v", true));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Emptied"));

    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "OtherValue", "v", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "OtherValue", "w", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "WithSubkey", "v", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "WithSubkey\\Sub", "w", "1");
    for (const char* name : {"OtherValue", "WithSubkey"}) {
        EXPECT_TRUE(RegistryDeleteValue(HKEY_CURRENT_USER, scratch / name, "v", true));
        EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / name)) << name;
    }
}

// A trailing backslash is accepted and the whole subtree goes while its sibling stays; an empty or
// backslash-only path, naming the root itself, is refused, and Software is checked to still exist
// afterwards.
TEST(RegistryDeleteKeyIfExists, RemovesTheWholeTreeAndNeverTheRoot) {
    ScratchKey scratch;
    EXPECT_TRUE(RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, scratch / "Missing"));
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Tree\\A\\B", "v", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Tree\\C", "v", "1");
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Sibling", "v", "1");
    EXPECT_TRUE(RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, scratch / "Tree\\"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Tree"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Sibling"));

    for (const char* root : {"", "\\"})
        EXPECT_FALSE(RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, root));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software"));
}

// The current user's SID as text, or empty on any failure; ConvertSidToStringSidA is looked up at
// run time in advapi32.dll, and the string it returns is freed with LocalFree after copying.
std::string CurrentUserSid() {
    Erasix::UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
    std::vector<BYTE> buffer(512);
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), DWORD(buffer.size()), &size)) return {};
    char* text = nullptr;
    using SidToTextFn = BOOL(WINAPI*)(PSID, LPSTR*);
    auto sidToText = reinterpret_cast<SidToTextFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("advapi32.dll"), "ConvertSidToStringSidA")));
    if (!sidToText || !sidToText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
    std::string sid = text;
    LocalFree(text);
    return sid;
}

// Makes Doomed\Link a registry link to Target through the path \Registry\User\<SID>\..., then
// checks that deleting Doomed removes the link key and leaves Target and its value in place; the
// test is skipped where links cannot be created.
TEST(RegistryDeleteKeyIfExists, RemovesALinkAsItselfNotItsTarget) {
    ScratchKey scratch;
    ConfigTest::SetString(HKEY_CURRENT_USER, scratch / "Target\\Inner", "kept", "1");
    const std::string sid = CurrentUserSid();
    ASSERT_FALSE(sid.empty());
    Erasix::RegKey link;
    constexpr DWORD kCreateLink = 0x2;  // REG_OPTION_CREATE_LINK
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (scratch / "Doomed\\Link").c_str(), 0, nullptr, kCreateLink,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, link.put(), nullptr) != ERROR_SUCCESS)
        GTEST_SKIP() << "registry links cannot be made here";
    const std::string target = "\\Registry\\User\\" + sid + "\\" + (scratch / "Target");
    // Widens each char to a wchar_t; the stored size is twice the character count, with no
    // terminating zero.
    const std::wstring wideTarget(target.begin(), target.end());
    ASSERT_EQ(RegSetValueExW(link.get(), L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(wideTarget.data()), DWORD(wideTarget.size() * 2)),
              ERROR_SUCCESS);
    // Closes the link handle before the checks that go through it.
    link.reset();
    ASSERT_TRUE(RegistryValueExists(HKEY_CURRENT_USER, scratch / "Doomed\\Link\\Inner", "kept"));  // it leads there

    EXPECT_TRUE(RegistryDeleteKeyIfExists(HKEY_CURRENT_USER, scratch / "Doomed"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scratch / "Doomed"));
    EXPECT_TRUE(RegistryValueExists(HKEY_CURRENT_USER, scratch / "Target\\Inner", "kept"));
}

}  // namespace
