// A user object's file list as the editor reads and writes it, and which
// objects it asks about before saving.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include "FileListRows.h"

namespace {

using Purlex::TFileListRow;

TEST(FileListRows, ReadAndWrittenByTheirEncoding) {
    // Each row is a name and a mask joined by ^ and ended by |.
    const std::vector<TFileListRow> rows = Purlex::ReadFileList("Temporary^*.tmp|Settings^example.ini|");
    EXPECT_EQ(rows, (std::vector<TFileListRow>{{"Temporary", "*.tmp"}, {"Settings", "example.ini"}}));
    EXPECT_EQ(Purlex::WriteFileList(rows), "Temporary^*.tmp|Settings^example.ini|");
    // A rest without both separators ends the list.
    EXPECT_EQ(Purlex::ReadFileList("A^*.a|trailing^"), (std::vector<TFileListRow>{{"A", "*.a"}}));
    EXPECT_TRUE(Purlex::ReadFileList("").empty());
    // Rows with an empty cell are dropped; none complete gives an empty list.
    EXPECT_EQ(Purlex::WriteFileList({{"Only", ""}, {"", "*.x"}, {"Both", "*.b"}, {"", ""}}), "Both^*.b|");
    EXPECT_EQ(Purlex::WriteFileList({{"Only", ""}, {"", "*.x"}}), "");
}

TEST(FileListRows, SeparatorsCannotBeStored) {
    for (const char* cell : {"a^b", "a|b", "^", "|"})
        EXPECT_TRUE(Purlex::HasListSeparator(cell)) << cell;
    EXPECT_FALSE(Purlex::HasListSeparator("*.tmp"));
}

std::string Known(int csidl) {
    // If SHGetFolderPathA fails, the buffer stays empty and an empty path is returned.
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

TEST(FileListRows, CatchAllMasksInWideFoldersAreAskedAbout) {
    const std::vector<TFileListRow> all = {{"Temporary", "*.tmp"}, {"Everything", "*.*"}};
    const std::vector<TFileListRow> star = {{"Everything", "*"}};
    const std::vector<TFileListRow> some = {{"Temporary", "*.tmp"}, {"Half", "*"}, {"", "*.*"}};
    const std::string profile = Known(CSIDL_PROFILE);
    // The profile path cut after its last backslash is the folder holding all profiles; appending
    // another name gives another user's profile.
    const std::string profiles = profile.substr(0, profile.find_last_of('\\') + 1);
    for (const std::string& folder :
         {std::string("C:"), std::string("C:\\"), std::string("d:\\"), Known(CSIDL_WINDOWS), Known(CSIDL_SYSTEM) + "\\",
          Known(CSIDL_PROGRAM_FILES), profile, profiles + "someone else", Known(CSIDL_WINDOWS) + "\\..\\"}) {
        EXPECT_TRUE(Purlex::IsSweepingObject(folder, all)) << folder;
        EXPECT_TRUE(Purlex::IsSweepingObject(folder, star)) << folder;
        // A catch-all mask in a row without a name is an incomplete row and does not count.
        EXPECT_FALSE(Purlex::IsSweepingObject(folder, {{"Temporary", "*.tmp"}, {"", "*.*"}})) << folder;
    }
    EXPECT_TRUE(Purlex::IsSweepingObject("C:", some));  // "Half" is a complete row
    // Narrower folders inside the wide ones are not asked about, even with *.*.
    for (const std::string& folder :
         {Known(CSIDL_WINDOWS) + "\\Temp", profile + "\\Downloads", std::string("C:\\Data")})
        EXPECT_FALSE(Purlex::IsSweepingObject(folder, all)) << folder;
}

}  // namespace
