// The results of purlex.exe /preview, written to a file line by line as the
// test run produces them, so they never pile up in memory however many items
// the run finds. The first lines, which the run completes only at its end,
// are kept in memory too and put in place when the results are finished.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PaceTimer.h"
#include "TestRunSink.h"
#include "WinHandle.h"

namespace Purlex {

class TestResultsFile : public TestRunSink {
public:
    // `file` is open for reading and writing and empty.
    explicit TestResultsFile(Erasix::UniqueHandle file);
    // A temporary file that goes when it is closed; none when it cannot be made.
    static Erasix::UniqueHandle MakeTemporary();

    void Clear() override;
    void AddLine(const std::string& line) override;
    void InsertLine(int index, const std::string& line) override;
    void ReplaceLine(int index, const std::string& line) override;
    void SetStatus(const std::string& text) override { status_ = text; }

    // Writes what is still pending and the first lines as they are now; false
    // when any of the results could not be written.
    bool Finish();
    // The finished results, handed on in pieces (for standard output).
    bool CopyTo(const std::function<void(const std::string&)>& write) const;
    const std::string& Status() const { return status_; }

private:
    void WritePending();
    bool WriteAt(std::uint64_t offset, const char* data, std::size_t size);
    bool MoveTail(std::uint64_t from, std::uint64_t to);

    Erasix::UniqueHandle file_;
    std::vector<std::string> head_;  // the first lines, as they are to read
    std::uint64_t headOnFile_ = 0;   // bytes the first lines take in the file now
    bool headChanged_ = false;
    std::string pending_;     // added, not yet written
    std::uint64_t size_ = 0;  // of the file, pending text not included
    std::size_t added_ = 0;   // lines added since the results were started
    PaceTimer pace_;
    bool failed_ = false;
    std::string status_;
};

}  // namespace Purlex
