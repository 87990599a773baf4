// A WashHost without a window: records what a wash showed and answers prompts
// from a script. Used by tests and by unattended runs.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "WashHost.h"

namespace Purlex {

class RecordingWashHost : public WashHost {
public:
    void SetProgressText(const std::string& text) override;
    void SetRowEntries(int row, const std::string& text) override;
    void SetRowStatus(int row, const std::string& text) override;
    bool HasTestWindow() const override { return TestWindowOpen; }
    void AddTestLine(const std::string& line) override;
    // The next scripted answer, else DefaultAnswer.
    TPromptAnswer AskDelete(const std::string& question) override;
    void ProcessMessages() override { ++MessagePumps; }
    void SetBusyCursor(bool busy) override;

    std::vector<std::string> Labels;        // every progress text, in order
    std::map<int, std::string> RowEntries;  // last text of each row's cell
    std::map<int, std::string> RowStatus;
    bool TestWindowOpen = false;
    std::vector<std::string> TestLines;
    std::vector<std::string> Prompts;
    std::deque<TPromptAnswer> Answers;
    TPromptAnswer DefaultAnswer = paYes;
    int MessagePumps = 0;
    bool BusyCursor = false;
    int BusyCursorShown = 0;  // times the cursor was switched to busy
};

}  // namespace Purlex
