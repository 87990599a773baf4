// Drive information of the sandbox's drives, file times and size texts.
#include <gtest/gtest.h>

#include "Drives.h"
#include "Formatting.h"

using namespace Purlex;

namespace {

TEST(GetDriveInfo, FixedDriveHasItsDetails) {
    // The test expects C: to be a fixed drive with a file system.
    const TDriveInfo c = GetDriveInfo("C:\\");
    EXPECT_EQ(c.typeName, "Fixed");
    EXPECT_TRUE(c.hasDetails);
    EXPECT_GT(c.totalBytes, 0u);
    EXPECT_LE(c.freeBytes, c.totalBytes);
    EXPECT_FALSE(c.fileSystem.empty());
}

TEST(GetDriveInfo, MissingDriveAndTheFloppyQuietly) {
    const DWORD drives = GetLogicalDrives();
    // Scans from Z (bit 25) downward for a letter with no drive, stopping above C. If D to Z are
    // all in use, the assertion ends the test.
    int missing = 25;
    while (missing > 2 && (drives & (1u << missing)))
        --missing;
    ASSERT_GT(missing, 2);
    // The mode is set to a known value first. The check after the call then shows that
    // GetDriveInfo put the caller's mode back rather than leaving its own.
    const UINT before = SetErrorMode(SEM_NOGPFAULTERRORBOX);
    const TDriveInfo none = GetDriveInfo(std::string(1, char('A' + missing)) + ":\\");
    EXPECT_EQ(SetErrorMode(before), UINT(SEM_NOGPFAULTERRORBOX));  // the caller's mode is back
    EXPECT_EQ(none.typeName, "NotExists");
    EXPECT_EQ(none.totalBytes, 0u);
    EXPECT_TRUE(none.volumeLabel.empty() && none.fileSystem.empty());

    // Both letter cases of A: must report a type name but no details.
    for (const char* floppy : {"A:\\", "a:\\"}) {
        const TDriveInfo a = GetDriveInfo(floppy);
        EXPECT_FALSE(a.hasDetails);
        EXPECT_FALSE(a.typeName.empty());
    }
    EXPECT_EQ(GetDriveInfo("").typeName, "");
}

TEST(DriveTypeNames, ByTypeCode) {
    // Index i holds the name for GetDriveType code i, from DRIVE_UNKNOWN (0) to DRIVE_RAMDISK (6).
    const std::vector<std::string> names(DriveTypeNames, DriveTypeNames + 7);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Unknown", "NotExists", "Removable", "Fixed", "Remote", "CDROM", "RAMDisk"}));
}

FILETIME FromLocal(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME st{};
    // The time is given as local and turned into UTC, so FormatFileTime, which shows local time,
    // yields these fields back. The 59 seconds show that seconds are dropped rather than rounded
    // up into the minute.
    st.wYear = year, st.wMonth = month, st.wDay = day, st.wHour = hour, st.wMinute = minute, st.wSecond = 59;
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

TEST(FormatFileTime, DayFirstOnlyForDutch) {
    const FILETIME t = FromLocal(2021, 3, 4, 5, 6);
    // With 31 the day comes first, while with 49, 1 and 44 the month does. The year is always
    // shown with two digits, so 2000 becomes "00".
    EXPECT_EQ(FormatFileTime(t, 31), "04-03-21 05:06");
    EXPECT_EQ(FormatFileTime(t, 49), "03-04-21 05:06");
    EXPECT_EQ(FormatFileTime(t, 1), "03-04-21 05:06");
    EXPECT_EQ(FormatFileTime(FromLocal(2009, 12, 31, 23, 59), 31), "31-12-09 23:59");
    EXPECT_EQ(FormatFileTime(FromLocal(2000, 1, 2, 0, 0), 44), "01-02-00 00:00");
}

TEST(FileSizeText, ThousandsSeparatorBetweenGroupsOfThree) {
    char sep[8] = "";
    // The separator comes from the user's locale, so the expected texts hold whatever that
    // separator is.
    ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, sizeof sep), 0);
    const std::string s = sep;
    const struct {
        unsigned long long size;
        std::string text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1" + s + "000"},
        {123456, "123" + s + "456"},
        {1234567, "1" + s + "234" + s + "567"},
        {5000000000ull, "5" + s + "000" + s + "000" + s + "000"},
    };
    // The last case, above 2^32, checks that sizes beyond 32 bits are grouped in the same way.
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeText(c.size), c.text) << c.size;
}

}  // namespace
