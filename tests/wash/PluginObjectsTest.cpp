// Plug-in records as wash objects, and the schema lines of their steps.
#include <gtest/gtest.h>

#include "PluginObjects.h"
#include "ShellFolders.h"

namespace {

using namespace Purlex;

// The rows fit one rule: a key text is an object when it holds "wlitPlugin" and does not hold
// "disabled" anywhere, both matched with case. Its key is everything before the first "|", or the
// whole text when there is none, with blanks kept. So "wlitPlugin_disabledOne" fails on its own
// key, and "wlitPlugin_Demo|Disabled" passes because "Disabled" differs in case.
TEST(PluginObjects, WhichKeyTextsAreObjectsAndTheirKeys) {
    struct Case {
        const char* keyText;
        bool object;
        const char* key;
    };
    const Case cases[] = {
        {"wlitPlugin_Demo|x", true, "wlitPlugin_Demo"},
        {"wlitPlugin_Demo", true, "wlitPlugin_Demo"},
        {"wlitPlugin_Demo|a|b", true, "wlitPlugin_Demo"},
        {"My wlitPlugin", true, "My wlitPlugin"},
        {" wlitPlugin_Pad |x", true, " wlitPlugin_Pad "},  // as stored, untrimmed
        {"wlitPlugin_Demo|disabled", false, "wlitPlugin_Demo"},
        {"|disabled", false, ""},
        {"wlitPlugin_disabledOne", false, "wlitPlugin_disabledOne"},
        {"wlitplugin_Demo", false, "wlitplugin_Demo"},  // marker with case
        {"WlitPlugin_Demo|Disabled", false, "WlitPlugin_Demo"},
        {"wlitPlugin_Demo|Disabled", true, "wlitPlugin_Demo"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPluginObjectKey(c.keyText), c.object) << c.keyText;
        EXPECT_EQ(PluginKeyOf(c.keyText), c.key) << c.keyText;
    }
}

// Lines are taken by name (S0, S1, S2 and on) whatever their order in the text, and the list stops
// at the first name that is absent or empty: "S0, S1, S3" gives two lines and no S0 gives none. CR
// LF, LF and CR each end a line. Names match whole and with case, the first of two equal names
// wins, and a value is everything after the first "=", blanks kept.
TEST(PluginObjects, SchemaLinesRunToTheFirstMissingOrEmptyOne) {
    struct Case {
        const char* what;
        const char* values;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"S0 and S2 without S1", "S0=zero\r\nS2=two", {"zero"}},
        {"S0, S1, S3", "S0=zero\r\nS1=one\r\nS3=three", {"zero", "one"}},
        {"out of order in the text", "S1=one\nS0=zero\nS2=two", {"zero", "one", "two"}},
        {"empty S1", "S0=zero\rS1=\rS2=two", {"zero"}},
        {"S10 is not S1", "S0=zero\r\nS10=ten", {"zero"}},
        {"no S0", "S1=one", {}},
        {"first of two", "S0=first\r\nS0=second", {"first"}},
        {"value with = and blanks", "S0=R||HKCU a=b|x|D| ", {"R||HKCU a=b|x|D| "}},
        {"lower-case name", "s0=zero", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluginSchemaLines(c.values), c.lines) << c.what;
}

// Only DisplayName_ followed by exactly the given language number names the entry, so 33 gives an
// empty name although other names exist, and DisplayName_4 is never taken for 44. With true the
// entry is selected with wlsNone; with false its status is wlsDisabled. A fresh entry has no user
// part, no entries and no kilobytes.
TEST(PluginObjects, EntryTakesTheNameOfTheCurrentLanguageOnly) {
    const TPluginRecord record{5, "wlitPlugin_Demo|x",
                               "DisplayName_44=Demo cache\r\nDisplayName_49=Demo-Cache\r\nDisplayName_4=Four\r\n"
                               "S0=F||[ftAppData]Demo\\||\r\nS1=F||[ftAppData]Demo\\|*.tmp|D|"};
    const TWashListItem english = MakePluginEntry(record, 44, true);
    EXPECT_EQ(english.Kind, wlkPlugin);
    EXPECT_EQ(english.DisplayName, "Demo cache");
    EXPECT_TRUE(english.Selected);
    EXPECT_EQ(english.Status, wlsNone);
    EXPECT_FALSE(english.UserItem.has_value());
    ASSERT_TRUE(english.PluginItem.has_value());
    EXPECT_EQ(english.PluginItem->PluginKey, "wlitPlugin_Demo");
    EXPECT_EQ(english.PluginItem->SchemaLines.size(), 2u);
    EXPECT_EQ(english.Entries, 0);
    EXPECT_EQ(english.Kilobytes, 0);

    EXPECT_EQ(MakePluginEntry(record, 49, false).DisplayName, "Demo-Cache");
    const TWashListItem french = MakePluginEntry(record, 33, false);
    EXPECT_EQ(french.DisplayName, "");  // no fall-back to another language
    EXPECT_EQ(french.Status, wlsDisabled);
}

// A registry line's third field starts with a short root name and a blank when it has one: HKCU,
// HKCR, HKLM, HKU, HKCC or HKDD. Otherwise the root is HKEY_LOCAL_MACHINE and the whole field is
// the key path. That is why "hkcu", "HKCUSoftware" without its blank, and the long
// HKEY_CURRENT_USER name all stay in the path.
TEST(SchemaLine, RegistryLines) {
#ifndef HKEY_DYN_DATA
    // Built the way the predefined root handles are, a 32-bit LONG sign-extended to pointer width,
    // for headers that lack this root.
    const HKEY HKEY_DYN_DATA = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000006)));
#endif
    struct Case {
        const char* line;
        HKEY root;
        const char* keyPath;
    };
    const Case cases[] = {
        {"R|SI|HKCU Software\\Example|*|D|", HKEY_CURRENT_USER, "Software\\Example"},
        {"R|SI|HKCR .demo|*|D|", HKEY_CLASSES_ROOT, ".demo"},
        {"R|SI|HKLM Software\\Example|*|D|", HKEY_LOCAL_MACHINE, "Software\\Example"},
        {"R|SI|HKU .DEFAULT\\Software|*|D|", HKEY_USERS, ".DEFAULT\\Software"},
        {"R|SI|HKCC System\\Example|*|D|", HKEY_CURRENT_CONFIG, "System\\Example"},
        {"R|SI|HKDD Example|*|D|", HKEY_DYN_DATA, "Example"},
        {"R|SI|HKCU Software\\Two Words|*|D|", HKEY_CURRENT_USER, "Software\\Two Words"},
        {"R|SI|Software\\Example|*|D|", HKEY_LOCAL_MACHINE, "Software\\Example"},
        // Not a root prefix: the whole field stays the key path.
        {"R|SI|Software\\Two Words|*|D|", HKEY_LOCAL_MACHINE, "Software\\Two Words"},
        {"R|SI|hkcu Software\\Example|*|D|", HKEY_LOCAL_MACHINE, "hkcu Software\\Example"},
        {"R|SI|HKCUSoftware|*|D|", HKEY_LOCAL_MACHINE, "HKCUSoftware"},
        {"R|SI|HKEY_CURRENT_USER Software|*|D|", HKEY_LOCAL_MACHINE, "HKEY_CURRENT_USER Software"},
    };
    // Every row carries "SI", "*" and "D", so each must give subitems, the mask "*", saDelete and
    // no file path; only the root and the key path vary.
    for (const Case& c : cases) {
        const TSchema s = ParseSchemaLine(c.line);
        EXPECT_EQ(s.SchemaKind, skRegistry) << c.line;
        EXPECT_TRUE(s.IncludeSubitems) << c.line;
        EXPECT_EQ(s.RootKey, c.root) << c.line;
        EXPECT_EQ(s.KeyPath, c.keyPath) << c.line;
        EXPECT_EQ(s.FilePath, "") << c.line;
        EXPECT_EQ(s.ItemMask, "*") << c.line;
        EXPECT_EQ(s.SchemaAction, saDelete) << c.line;
    }
}

// "[ftAppData]" is replaced by what GetShellFolder(ftAppData) returns, and the rest of the field
// is appended as written.
TEST(SchemaLine, FileLinesExpandTheirMacros) {
    const TSchema s = ParseSchemaLine("F||[ftAppData]Example\\|*.log|D|");
    EXPECT_EQ(s.SchemaKind, skFiles);
    EXPECT_FALSE(s.IncludeSubitems);
    EXPECT_EQ(s.FilePath, GetShellFolder(ftAppData) + "Example\\");
    // Fails if the folder came back empty, in which case the check above would pass on "Example\\"
    // alone.
    EXPECT_NE(s.FilePath.find("Example\\"), 0u);
    EXPECT_EQ(s.ItemMask, "*.log");
    EXPECT_EQ(s.SchemaAction, saDelete);
    EXPECT_EQ(s.KeyPath, "");
    EXPECT_EQ(s.RootKey, HKEY_LOCAL_MACHINE);

    const TSchema plain = ParseSchemaLine("F|SI|C:\\Logs\\|app*.txt|C|");
    EXPECT_TRUE(plain.IncludeSubitems);
    EXPECT_EQ(plain.FilePath, "C:\\Logs\\");
    EXPECT_EQ(plain.ItemMask, "app*.txt");
    EXPECT_EQ(plain.SchemaAction, saClear);
}

// Fields are split on "|", and a field counts only when a "|" closes it, so the last field of
// "…|*|D" or "…|*" is dropped. Kind letters, "SI" and action letters match whole and with case, so
// "si", "SI ", "d" and "DD" count for nothing. A line of neither kind takes its mask from the
// third field and its action from the fourth, and fields after the action are ignored.
TEST(SchemaLine, FieldRules) {
    struct Case {
        const char* line;
        TSchemaKind kind;
        bool subitems;
        const char* mask;
        TSchemaAction action;
    };
    const Case cases[] = {
        {"R|SI|HKCU Software\\Example|*|D", skRegistry, true, "*", saNone},  // no final "|": the action is lost
        {"R|SI|HKCU Software\\Example|*", skRegistry, true, "", saNone},
        {"F||C:\\x\\|*.log|C|", skFiles, false, "*.log", saClear},
        {"F|si|C:\\x\\|*.log|d|", skFiles, false, "*.log", saNone},  // comparisons with case
        {"r|SI|HKCU x|*|D|", skNone, true, "HKCU x", saNone},        // neither kind: mask in field 3
        {"X||*.tmp|C|", skNone, false, "*.tmp", saClear},
        {"F|SI |C:\\x\\|*|DD|", skFiles, false, "*", saNone},
        {"F||C:\\x\\|*|D|extra|", skFiles, false, "*", saDelete},
        {"", skNone, false, "", saNone},
        {"||||||", skNone, false, "", saNone},
    };
    for (const Case& c : cases) {
        const TSchema s = ParseSchemaLine(c.line);
        EXPECT_EQ(s.SchemaKind, c.kind) << c.line;
        EXPECT_EQ(s.IncludeSubitems, c.subitems) << c.line;
        EXPECT_EQ(s.ItemMask, c.mask) << c.line;
        EXPECT_EQ(s.SchemaAction, c.action) << c.line;
    }
}

}  // namespace
