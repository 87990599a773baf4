// File and folder name scrambling on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTest.h"
#include "WinHandle.h"

namespace {

using EngineTest::EngineFixture;
using TestSupport::ListNames;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;
using Names = std::vector<std::string>;

// Collects the new names of the renames made in one folder, from the system's
// change notifications.
class RenameWatcher {
public:
    // Opens the folder with FILE_FLAG_BACKUP_SEMANTICS, which CreateFileA needs to open a folder
    // at all, and FILE_FLAG_OVERLAPPED, so that the change read completes through the event. The
    // event is manual-reset and starts unsignaled.
    explicit RenameWatcher(const std::string& folder)
        : dir_(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        // The watcher is armed only when both handles opened and the first read was queued. A test
        // makes the watcher before the call that renames, and asserts armed() first, so the
        // renames of that call are caught.
        armed_ = dir_ && event_ && Arm();
    }

    bool armed() const { return armed_; }

    // New names in order, up to and including `last`; stops early when no
    // notification comes for a long while, so a missing rename fails the test.
    std::vector<std::wstring> NewNamesUntil(const std::wstring& last) {
        std::vector<std::wstring> names;
        // Each wait gives up after 10 seconds. A timeout ends the loop and returns what was
        // collected, so a missing rename shows up as a wrong count instead of a hang.
        while (WaitForSingleObject(event_.get(), 10000) == WAIT_OBJECT_0) {
            DWORD got = 0;
            // got is the number of bytes written into buffer_ for this batch. With zero the inner
            // loop reads no record.
            if (!GetOverlappedResult(dir_.get(), &overlapped_, &got, FALSE)) break;
            bool done = false;
            // Walks the chained FILE_NOTIFY_INFORMATION records of one batch. Each NextEntryOffset
            // is counted from the current record, and a zero offset marks the last one.
            for (DWORD at = 0; got > 0;) {
                const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
                // Only the new-name record of each rename is kept. Old-name, added and removed
                // records are skipped, so every rename counts once.
                if (info->Action == FILE_ACTION_RENAMED_NEW_NAME) {
                    // FileNameLength is in bytes and the name has no terminator, so the character
                    // count is the length divided by sizeof(WCHAR).
                    names.emplace_back(info->FileName, info->FileNameLength / sizeof(WCHAR));
                    // The rest of the batch is still read after `last` matches, so names that
                    // follow it in the same batch are also returned.
                    done = done || names.back() == last;
                }
                if (info->NextEntryOffset == 0) break;
                at += info->NextEntryOffset;
            }
            // Queues the next read only while `last` is still to come. A failed re-arm ends the
            // loop with what was collected.
            if (done || !Arm()) break;
        }
        return names;
    }

private:
    bool Arm() {
        // The event is manual-reset, so it must be cleared before each read, or the next wait
        // would return at once on the old signal.
        ResetEvent(event_.get());
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = event_.get();
        // Watches only this folder (not subfolders), and only name changes of files and folders.
        // Writes from the overwrite passes therefore make no records.
        return ReadDirectoryChangesW(dir_.get(), buffer_, sizeof buffer_, FALSE,
                                     FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME, nullptr, &overlapped_,
                                     nullptr) != FALSE;
    }

    Erasix::UniqueHandle dir_;
    Erasix::UniqueHandle event_;
    OVERLAPPED overlapped_{};
    // ReadDirectoryChangesW needs a DWORD-aligned buffer. 64 KiB holds many records per batch.
    alignas(DWORD) BYTE buffer_[65536];
    bool armed_ = false;
};

// Copies each char into one wchar_t, which is correct only for ASCII text, as every name in these
// tests is.
std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// True for empty text. With dotsAllowed false, any '.' fails the check.
bool AllIn(const std::string& text, char first, char last, bool dotsAllowed) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return (c >= first && c <= last) || (dotsAllowed && c == '.'); });
}

// The name with every character but the dots masked, to compare shapes.
template <typename Text>
Text Shape(Text name) {
    // Example: "old.notes.txt" becomes "xxx.xxxxx.xxx", so two names compare equal when their
    // lengths and dot positions match.
    for (auto& c : name)
        if (c != '.') c = 'x';
    return name;
}

class ScrambleFile : public EngineFixture {};

// Method 2 with deleting writes 'U' over every character except the dots. The call returns the new
// full path, and the content moves with the file unchanged.
TEST_F(ScrambleFile, ZeroMethodTurnsEveryLetterIntoU) {
    Use(2, 1, true);
    WriteBytes(dir_ / "a.b.c", "content");
    EXPECT_EQ(ScrambleFileName(dir_ / "a.b.c"), dir_ / "U.U.U");
    EXPECT_EQ(ListNames(dir_.path()), Names{"U.U.U"});
    EXPECT_EQ(ReadBytes(dir_ / "U.U.U"), "content");
}

// Method 3 renames exactly once. The single name left is the one returned, keeps the dots of
// "report.doc" in place and uses only capitals.
TEST_F(ScrambleFile, RandomMethodRenamesOnceToCapitalsKeepingDots) {
    Use(3, 1, true);
    WriteBytes(dir_ / "report.doc", "content");
    const std::string result = ScrambleFileName(dir_ / "report.doc");
    const Names names = ListNames(dir_.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(result, dir_ / names[0]);
    EXPECT_EQ(Shape(names[0]), "xxxxxx.xxx");
    EXPECT_TRUE(AllIn(names[0], 'A', 'Z', true)) << names[0];
}

// Method 4 renames many times, keeping the dots throughout. The final name is all small letters
// and is the path returned.
TEST_F(ScrambleFile, PatternMethodRenames35TimesKeepingDotsAndEndsInSmallLetters) {
    Use(4, 1, true);
    const std::string original = "old.notes.txt";
    WriteBytes(dir_ / original, "content");
    RenameWatcher watcher(dir_.path());
    ASSERT_TRUE(watcher.armed());

    const std::string result = ScrambleFileName(dir_ / original);
    const Names names = ListNames(dir_.path());
    ASSERT_EQ(names.size(), 1u);
    const std::string final = names[0];
    EXPECT_EQ(result, dir_ / final);
    EXPECT_EQ(Shape(final), Shape(original));
    EXPECT_TRUE(AllIn(final, 'a', 'z', true)) << final;
    EXPECT_EQ(ReadBytes(result), "content");

    // Collects every new name up to the final one, so the count below is the total number of
    // renames made by the one call.
    const auto renames = watcher.NewNamesUntil(Wide(final));
    EXPECT_EQ(renames.size(), 35u);
    for (const auto& name : renames)
        EXPECT_TRUE(Shape(name) == Shape(Wide(original)));
    // Pass 5 writes "U" over every letter.
    if (renames.size() >= 5) {
        EXPECT_TRUE(renames[4] == L"UUU.UUUUU.UUU");
    }
}

// A wipe renames the file through its scrambled names, then it goes.
TEST_F(ScrambleFile, AWipeGoesThroughTheScrambledNamesBeforeTheFileGoes) {
    // renamesUntilUs is the 1-based position of the all-'U' name among the renames: it comes first
    // under method 2 and fifth under method 4.
    const struct {
        int method;
        std::size_t renamesUntilUs;  // pass 5 of method 4 writes "U" over every letter
    } table[] = {{2, 1}, {4, 5}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.method);
        Use(row.method, 3, true);
        WriteBytes(dir_ / "old.notes.txt", "content");
        RenameWatcher watcher(dir_.path());
        ASSERT_TRUE(watcher.armed());
        // The wipe itself scrambles the name, so the same renames show up before the file is
        // removed.
        EXPECT_TRUE(WipeFileAt(dir_ / "old.notes.txt"));
        EXPECT_TRUE(ListNames(dir_.path()).empty());
        const auto renames = watcher.NewNamesUntil(L"UUU.UUUUU.UUU");
        // Asserted rather than expected, so the index on the next line never goes past the end.
        ASSERT_GE(renames.size(), row.renamesUntilUs);
        EXPECT_TRUE(renames[row.renamesUntilUs - 1] == L"UUU.UUUUU.UUU");
    }
}

TEST_F(ScrambleFile, NoRenameWhenNothingIsToBeScrambled) {
    // The name stays in each of these cases: plain delete (method 1), methods 2 and 4 when not
    // deleting, and the out-of-range methods 0 and 5.
    const struct {
        int method;
        bool deletes;
    } table[] = {{1, true}, {2, false}, {4, false}, {0, true}, {5, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "method " << row.method << " deletes " << row.deletes);
        Use(row.method, 1, row.deletes);
        WriteBytes(dir_ / "keep.txt", "content");
        EXPECT_EQ(ScrambleFileName(dir_ / "keep.txt"), dir_ / "keep.txt");
        EXPECT_EQ(ListNames(dir_.path()), Names{"keep.txt"});
    }
}

// A path that does not exist comes back as given under methods 2 to 4, and nothing is created.
TEST_F(ScrambleFile, MissingFileKeepsItsPath) {
    for (int method = 2; method <= 4; ++method) {
        Use(method, 1, true);
        EXPECT_EQ(ScrambleFileName(dir_ / "none.txt"), dir_ / "none.txt");
    }
    EXPECT_TRUE(ListNames(dir_.path()).empty());
}

class ScrambleFolder : public EngineFixture {};

// Unlike files, folders lose their dots too: "Old.Dir" becomes "UUUUUUU". The input has a trailing
// backslash and the result does not. The folder's contents are kept.
TEST_F(ScrambleFolder, ZeroMethodTurnsEveryCharacterIntoUDotsIncluded) {
    Use(2, 1, true);
    TestSupport::MakeFolders(dir_ / "Old.Dir");
    WriteBytes(dir_ / "Old.Dir\\inside.txt", "content");
    EXPECT_EQ(ScrambleFolderName(dir_ / "Old.Dir\\"), dir_ / "UUUUUUU");
    EXPECT_EQ(ListNames(dir_.path()), Names{"UUUUUUU"});
    EXPECT_EQ(ReadBytes(dir_ / "UUUUUUU\\inside.txt"), "content");
}

// row.first + 25 is 'Z' for method 3 and 'z' for method 4. All 7 characters of "Old.Dir", the dot
// included, fall in that range.
TEST_F(ScrambleFolder, RandomAndPatternMethodsReplaceTheDotsToo) {
    const struct {
        int method;
        char first;
    } table[] = {{3, 'A'}, {4, 'a'}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.method);
        Use(row.method, 1, true);
        TestSupport::MakeFolders(dir_ / "Old.Dir");
        const std::string result = ScrambleFolderName(dir_ / "Old.Dir\\");
        const Names names = ListNames(dir_.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(result, dir_ / names[0]);
        EXPECT_EQ(names[0].size(), 7u);
        EXPECT_TRUE(AllIn(names[0], row.first, row.first + 25, false)) << names[0];
        // Removes the renamed folder so that the next row can make "Old.Dir" again and find a
        // single entry.
        TestSupport::RemoveTree(result);
    }
}

// When no rename is made, the returned path keeps the trailing backslash it was given.
TEST_F(ScrambleFolder, NoRenameWithoutDeletingOrForPlainDelete) {
    TestSupport::MakeFolders(dir_ / "Old.Dir");
    for (const auto& [method, deletes] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, true}}) {
        Use(method, 1, deletes);
        EXPECT_EQ(ScrambleFolderName(dir_ / "Old.Dir\\"), dir_ / "Old.Dir\\") << method;
        EXPECT_EQ(ListNames(dir_.path()), Names{"Old.Dir"});
    }
}

}  // namespace
