// The results of purlex.exe /preview as they go into a file: whatever number
// of lines comes and however the run changes its first lines at the end, the
// file holds exactly what the results window would show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scratch.h"
#include "TestResultsFile.h"

namespace {

using Purlex::TestResultsFile;
using Lines = std::vector<std::string>;

std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

Erasix::UniqueHandle OpenFresh(const std::string& path) {
    return Erasix::UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The lines and the closing edits of a test run, given to the file and to a
// plain list of lines as the results window keeps them.
struct ResultsRun {
    std::size_t bodyLines;
    std::function<void(Purlex::TestRunSink&)> edits;
};

void Feed(Purlex::TestRunSink& sink, const ResultsRun& run) {
    sink.AddLine("Purlex Test Run started");
    for (const char* line : {"", "CLR = cleared but not deleted", "DEL = deleted", "BLR = cleared and deleted", "",
                             "Note that no actual clearing or deletion will take place in this test!"})
        sink.AddLine(line);
    for (std::size_t n = 0; n < run.bodyLines; ++n)
        sink.AddLine("BLR C:\\Documents and Settings\\Someone\\Temp\\d" + std::to_string(n / 500) + "\\f" +
                     std::to_string(n) + ".dat 0.06 Kb");
    sink.AddLine("<<<<");
    run.edits(sink);
}

// The results window's own lines, for comparison.
class LineList : public Purlex::TestRunSink {
public:
    void Clear() override { lines.clear(); }
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void InsertLine(int index, const std::string& line) override { lines.insert(lines.begin() + index, line); }
    void ReplaceLine(int index, const std::string& line) override { lines[static_cast<std::size_t>(index)] = line; }
    void SetStatus(const std::string&) override {}
    Lines lines;
};

TEST(TestResultsFile, HoldsWhatTheResultsWindowWouldShow) {
    const auto asTheRunEnds = [](Purlex::TestRunSink& sink) {
        sink.ReplaceLine(1, "Purlex Test Run completed, runtime 2500 ms, 40000 items found to wash");
        sink.InsertLine(0, ">>>>");
    };
    const auto shorterFirstLine = [](Purlex::TestRunSink& sink) { sink.ReplaceLine(0, "P"); };
    // Enough lines for the head to move over more than one piece of the file.
    const ResultsRun runs[] = {{0, asTheRunEnds}, {3, asTheRunEnds}, {40000, asTheRunEnds}, {40000, shorterFirstLine}};
    TestSupport::ScratchDir dir{"results file"};
    for (const ResultsRun& run : runs) {
        SCOPED_TRACE(run.bodyLines);
        LineList window;
        Feed(window, run);
        TestResultsFile results(OpenFresh(dir / "results.txt"));
        results.Clear();
        Feed(results, run);
        results.SetStatus("done");
        ASSERT_TRUE(results.Finish());

        std::string copied;
        ASSERT_TRUE(results.CopyTo([&copied](const std::string& piece) { copied += piece; }));
        EXPECT_EQ(copied, Text(window.lines));
        EXPECT_EQ(results.Status(), "done");
        results.Clear();
        ASSERT_TRUE(results.Finish());
        copied.clear();
        ASSERT_TRUE(results.CopyTo([&copied](const std::string& piece) { copied += piece; }));
        EXPECT_EQ(copied, "");
    }
    EXPECT_EQ(TestSupport::ReadBytes(dir / "results.txt"), "");
}

// A long run's lines are in the file before the run ends, not kept back.
TEST(TestResultsFile, LinesReachTheFileWhileTheRunGoesOn) {
    TestSupport::ScratchDir dir{"results file"};
    const std::string path = dir / "results.txt";
    TestResultsFile results(OpenFresh(path));
    results.Clear();
    const std::string line(99, 'x');
    for (int n = 0; n < 2000; ++n)
        results.AddLine(line);
    EXPECT_GE(TestSupport::ReadBytes(path).size(), 100000u);
    results.ReplaceLine(0, "first");
    ASSERT_TRUE(results.Finish());
    const std::string written = TestSupport::ReadBytes(path);
    EXPECT_EQ(written.size(), 5 + 2 + 1999 * 101u);
    EXPECT_EQ(written.substr(0, 7), "first\r\n");
}

}  // namespace
