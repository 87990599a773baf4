// The WashHost of a wash or test run started from the command line: no
// window, one output line per object as it ends, the test-run results kept as
// lines of text, browsers closed through the browser window list, and Ctrl+C
// (or Ctrl+Break) turned into the stop request.
//
// Nobody is there to answer a deletion question, so every question is
// answered No: what an object asks about before deleting is kept.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BrowserWindows.h"
#include "WashHost.h"
#include "WashState.h"

namespace Purlex {

class UnattendedWashHost : public WashHost {
public:
    using LineSink = std::function<void(const std::string&)>;

    // With `testWindow`, the host keeps the test-run results.
    UnattendedWashHost(WashState& state, bool testWindow, LineSink objectLine);
    ~UnattendedWashHost() override;
    UnattendedWashHost(const UnattendedWashHost&) = delete;
    UnattendedWashHost& operator=(const UnattendedWashHost&) = delete;

    // The test-run results, line by line, and the closing status text.
    const std::vector<std::string>& TestLines() const { return testLines_; }
    const std::string& TestStatus() const { return testStatus_; }
    // Whether Ctrl+C or Ctrl+Break stopped the run.
    bool Interrupted() const;

    void SetProgressText(const std::string&) override {}
    void SetRowEntries(int row, const std::string& text) override { entries_[row] = text; }
    void SetRowStatus(int, const std::string&) override {}
    bool HasTestWindow() const override { return testWindow_; }
    void AddTestLine(const std::string& line) override { testLines_.push_back(line); }
    TPromptAnswer AskDelete(const std::string& question) override;
    void ProcessMessages() override;
    void SetBusyCursor(bool) override {}
    void ObjectStarted(int row, const std::string& name) override;
    void ObjectEnded(int row) override;

    void CloseBrowsers() override;
    bool BrowserIsRunning() override { return browsers_.BrowserIsRunning(); }

    bool ShowTestWindow() override { return testWindow_; }
    void ClearTestWindow() override { testLines_.clear(); }
    void InsertTestLine(int index, const std::string& line) override;
    void ReplaceTestLine(int index, const std::string& line) override;
    void SetTestStatus(const std::string& text) override { testStatus_ = text; }

private:
    WashState& state_;
    const bool testWindow_;
    LineSink objectLine_;
    BrowserWindows browsers_;
    std::map<int, std::string> entries_;
    std::string objectName_;  // of the object being washed
    int declined_ = 0;        // questions answered No in the current object
    std::vector<std::string> testLines_;
    std::string testStatus_;
};

}  // namespace Purlex
