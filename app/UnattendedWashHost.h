// The WashHost of a wash or test run started from the command line: no
// window, one output line per object as it ends, the test-run results handed
// to a sink as they come, browsers closed through the browser window list,
// and Ctrl+C (or Ctrl+Break) turned into the stop request.
//
// Nobody is there to answer a deletion question, so every question is
// answered No: what an object asks about before deleting is kept.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "BrowserWindows.h"
#include "PaceTimer.h"
#include "WashHost.h"
#include "WashState.h"

namespace Purlex {

class UnattendedWashHost : public WashHost {
public:
    using LineSink = std::function<void(const std::string&)>;

    // `results` takes the test-run results; none for a wash.
    UnattendedWashHost(WashState& state, TestRunSink* results, LineSink objectLine);
    ~UnattendedWashHost() override;
    UnattendedWashHost(const UnattendedWashHost&) = delete;
    UnattendedWashHost& operator=(const UnattendedWashHost&) = delete;

    // Whether Ctrl+C or Ctrl+Break stopped the run.
    bool Interrupted() const;

    void SetProgressText(const std::string&) override {}
    void SetRowEntries(int row, const std::string& text) override { entries_[row] = text; }
    void SetRowStatus(int, const std::string&) override {}
    TestRunSink* TestResults() override { return results_; }
    TPromptAnswer AskDelete(const std::string& question) override;
    void ProcessMessages() override;
    void SetBusyCursor(bool) override {}
    void ObjectStarted(int row, const std::string& name) override;
    void ObjectEnded(int row) override;

    void CloseBrowsers() override;
    bool BrowserIsRunning() override { return browsers_.BrowserIsRunning(); }

private:
    WashState& state_;
    TestRunSink* const results_;
    LineSink objectLine_;
    PaceTimer pace_;
    BrowserWindows browsers_;
    std::map<int, std::string> entries_;
    std::string objectName_;  // of the object being washed
    int declined_ = 0;        // questions answered No in the current object
};

}  // namespace Purlex
