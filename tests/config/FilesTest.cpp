// INI values and folder searches on real files in a scratch folder.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "FolderTree.h"
#include "IniFile.h"
#include "Scratch.h"

using namespace Purlex;

namespace {

std::string IniText(const std::string& path, const char* section, const char* key) {
    char text[256] = "";
    GetPrivateProfileStringA(section, key, "<none>", text, sizeof text, path.c_str());
    return text;
}

TEST(WriteIniValue, CreatesTheFoldersAndReadsBack) {
    TestSupport::ScratchDir scratch;
    // None of the folders on this path exists yet, so the first write must create all of them.
    const std::string ini = scratch / "Some App\\deep\\er\\prefs.ini";
    EXPECT_TRUE(WriteIniValue(ini, "Browser", "CloseSilently", "1", "ftBoolean"));
    EXPECT_EQ(IniText(ini, "Browser", "CloseSilently"), "1");
    // Writing again replaces the value, and a second section can sit beside the first.
    EXPECT_TRUE(WriteIniValue(ini, "Browser", "CloseSilently", "0"));
    EXPECT_TRUE(WriteIniValue(ini, "Other", "Path", "C:\\a b\\"));
    EXPECT_EQ(IniText(ini, "Browser", "CloseSilently"), "0");
    EXPECT_EQ(IniText(ini, "Other", "Path"), "C:\\a b\\");
}

TEST(WriteIniValue, FailsWhereTheFileCannotBe) {
    TestSupport::ScratchDir scratch;
    TestSupport::WriteBytes(scratch / "a file", "x");
    // A file stands where a folder must go, so the write fails and no folder below it is made.
    EXPECT_FALSE(WriteIniValue(scratch / "a file\\sub\\prefs.ini", "S", "K", "V"));
    EXPECT_FALSE(TestSupport::Exists(scratch / "a file\\sub"));

    // A bare name would be written in the Windows folder.
    const std::string name = ConfigTest::UniqueName("purlextest") + ".ini";
    // The name is unique per process and call, so any such file found in the Windows folder could
    // only come from this write.
    EXPECT_FALSE(WriteIniValue(name, "S", "K", "V"));
    EXPECT_FALSE(TestSupport::Exists(ConfigTest::WindowsFolder() + name));
}

TEST(FolderHasFileContaining, NamesInLowerCaseIncludingDotEntries) {
    TestSupport::ScratchDir scratch;
    TestSupport::WriteBytes(scratch / "Report.TXT", "x");
    TestSupport::MakeFolders(scratch / "Profiles");
    TestSupport::MakeFolders(scratch / "empty");
    const struct {
        std::string folder;
        const char* text;
        bool found;
    } cases[] = {
        {scratch.path(), ".txt", true},      {scratch.path(), "REPORT", true},
        {scratch.path(), "prof", true},                                         // folders count
        {scratch.path(), "zzz", false},      {scratch / "empty\\", ".", true},  // "." and ".." are entries too
        {scratch / "empty\\", "..", true},   {scratch / "empty\\", "x", false},
        {scratch / "missing\\", ".", false},
    };
    // The match ignores case ("REPORT" finds Report.TXT), counts folders, and counts the "." and
    // ".." entries. A missing folder finds nothing, not even ".".
    for (const auto& c : cases)
        EXPECT_EQ(FolderHasFileContaining(c.folder, c.text), c.found) << c.folder << c.text;
}

TEST(FolderHasFileContaining, EmptyFolderIsNotTheCurrentFolder) {
    TestSupport::ScratchDir scratch;
    TestSupport::WriteBytes(scratch / "report.txt", "x");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The current folder holds report.txt, so a search that fell back on it would report a match.
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.path().c_str()));
    const bool found = FolderHasFileContaining("", "report");
    // Restored before the check, so a failed expectation does not leave the process in the scratch
    // folder.
    SetCurrentDirectoryA(previous);
    EXPECT_FALSE(found);
}

TEST(CreateFolderTree, MakesEveryMissingParent) {
    TestSupport::ScratchDir scratch;
    // A trailing backslash is accepted, and every level below the scratch folder is created.
    EXPECT_TRUE(CreateFolderTree(scratch / "a\\b c\\d\\"));
    EXPECT_TRUE(TestSupport::Exists(scratch / "a\\b c\\d"));
    EXPECT_TRUE(CreateFolderTree(scratch / "a\\b c"));  // already there
    // An empty path fails.
    EXPECT_FALSE(CreateFolderTree(""));
}

}  // namespace
