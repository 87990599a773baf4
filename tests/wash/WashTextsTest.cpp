// Size and entries texts, the progress label and the test-window lines.
#include <gtest/gtest.h>

#include "RecordingWashHost.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace {

using namespace Purlex;

// The table traces the thresholds. Under 1024 bytes the size shows as kilobytes with two decimals
// (500 / 1024 = 0.488 gives "0.49", 1023 gives "1.00"). Zero alone shows as "0 Kb". From 1024 on
// the size is rounded to whole kilobytes (1048575 / 1024 = 1023.999 gives "1024 Kb"). From 1048576
// it shows whole megabytes (5.68 gives "6 Mb"), then whole gigabytes. The largest 32-bit value
// rounds up to "4 Gb".
TEST(SizeToText, Table) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0 Kb"},
        {1, "0.00 Kb"},
        {500, "0.49 Kb"},
        {1023, "1.00 Kb"},
        {1024, "1 Kb"},
        {340 * 1024, "340 Kb"},
        {1024 * 1024 - 1, "1024 Kb"},
        {1024 * 1024, "1 Mb"},
        {5u * 1024 * 1024 + 700 * 1024, "6 Mb"},
        {1024u * 1024 * 1024, "1 Gb"},
        {3u * 1024 * 1024 * 1024, "3 Gb"},
        {0xFFFFFFFFu, "4 Gb"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(SizeToText(bytes), text) << bytes;
}

// The count comes first, then a slash and the size as SizeToText writes it.
TEST(EntriesText, CountSlashSize) {
    EXPECT_EQ(EntriesText(0, 0), "0/0 Kb");
    EXPECT_EQ(EntriesText(12, 340 * 1024), "12/340 Kb");
}

TEST(ShortenForLabel, Table) {
    const std::string path75 = "C:\\Documents and Settings\\Someone\\Local Settings\\Temporary\\cache\\file12.tmp";
    // The expected tail below is worked out from this exact length, so a changed path would make
    // the case meaningless.
    ASSERT_EQ(path75.size(), 75u);
    const std::string noSlash70 = std::string(10, 'a') + std::string(60, 'b');
    const std::string exactly60 = "C:\\" + std::string(57, 'c');
    const std::string longLastName = "C:\\folder\\" + std::string(65, 'n');
    // path75 has 75 characters. Its longest tail after a backslash that fits in 57 characters is
    // "Someone\...\file12.tmp", which is 49 characters; adding "Documents and Settings\" would
    // make it 72. A text of exactly 60 characters is kept as it is, so shortening starts only
    // above 60. A text without any backslash gets ".." followed by its last 60 characters.
    const std::pair<std::string, std::string> cases[] = {
        // Keeps the drive, "..\" and the longest tail after a backslash of at most 57 characters.
        {path75, "C:\\..\\Someone\\Local Settings\\Temporary\\cache\\file12.tmp"},
        {noSlash70, ".." + std::string(60, 'b')},
        {exactly60, exactly60},
        // Even the last name alone is longer: it is kept whole.
        {longLastName, "C:\\..\\" + std::string(65, 'n')},
        {"short", "short"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(ShortenForLabel(text), shown) << text;
}

// Clear, delete and blur add their verb before the text, while waNone shows the text alone. Every
// call pumps messages once, so four calls give four pumps.
TEST(ReportWashAction, LabelPrefixesAndOnePumpPerItem) {
    RecordingWashHost host;
    WashState state;
    const WashContext ctx{host, state};
    ReportWashAction(ctx, waNone, "Preparing");
    ReportWashAction(ctx, waClear, "HKCU\\A");
    ReportWashAction(ctx, waDelete, "HKCU\\B");
    ReportWashAction(ctx, waBlur, "C:\\file");
    EXPECT_EQ(host.Labels,
              (std::vector<std::string>{"Preparing", "Clearing HKCU\\A", "Deleting HKCU\\B", "Blurring C:\\file"}));
    EXPECT_EQ(host.MessagePumps, 4);
    EXPECT_TRUE(host.TestLines.empty());  // not a test run
}

// Test lines are written only when the state is a test run and the host's test window is open. The
// first call therefore reaches the label and nothing else. In the test window each action gets a
// three-letter code and the full text. The label still gets the shortened text: longPath has 89
// characters, so it keeps "C:\..\" and the 45-character tail after the last backslash.
TEST(ReportWashAction, TestRunWritesTheFullTextToAnOpenTestWindow) {
    RecordingWashHost host;
    WashState state;
    state.TestRun = true;
    const WashContext ctx{host, state};
    const std::string longPath = "C:\\" + std::string(40, 'a') + "\\" + std::string(40, 'b') + " 2 Kb";

    ReportWashAction(ctx, waBlur, "C:\\lost");  // no test window yet: label only
    host.TestWindowOpen = true;
    ReportWashAction(ctx, waNone, "message");
    ReportWashAction(ctx, waClear, "c");
    ReportWashAction(ctx, waDelete, "d");
    ReportWashAction(ctx, waBlur, longPath);

    EXPECT_EQ(host.TestLines, (std::vector<std::string>{"message", "CLR c", "DEL d", "BLR " + longPath}));
    EXPECT_EQ(host.Labels.back(), "Blurring C:\\..\\" + std::string(40, 'b') + " 2 Kb");
}

}  // namespace
