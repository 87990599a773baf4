// Where the lines of a test run's results go as the run produces them: the
// results window of the main window, or the file or standard output of
// purlex.exe /preview. Both take the same lines in the same order.
#pragma once

#include <string>

namespace Purlex {

// Lines beyond these are never changed once added, so a sink may write them
// out at once and forget them.
inline constexpr int kTestRunEditableLines = 16;

class TestRunSink {
public:
    virtual ~TestRunSink() = default;

    // Starts the results afresh: a new test run empties them.
    virtual void Clear() = 0;
    virtual void AddLine(const std::string& line) = 0;
    // Index 0 is the first line; only the first kTestRunEditableLines lines
    // are ever inserted before or replaced.
    virtual void InsertLine(int index, const std::string& line) = 0;
    virtual void ReplaceLine(int index, const std::string& line) = 0;
    // The closing summary (the results window's status bar).
    virtual void SetStatus(const std::string& text) = 0;
};

}  // namespace Purlex
