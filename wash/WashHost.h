// What a wash shows or asks goes through this interface, so the same washers
// run in the main window, on the command line and in tests. The window around
// a wash has a second, optional interface of its own (WashWindow.h).
#pragma once

#include <string>

#include "TestRunSink.h"

namespace Purlex {

// A row of the wash status view, or none (the shredder page has no row).
inline constexpr int kNoRow = -1;

enum TPromptAnswer { paYes, paNo, paCancel, paAll };

class WashHost {
public:
    virtual ~WashHost() = default;

    virtual void SetProgressText(const std::string& text) = 0;
    // The "Entries/Size" and "Status" cells of a row of the wash status view.
    virtual void SetRowEntries(int row, const std::string& text) = 0;
    virtual void SetRowStatus(int row, const std::string& text) = 0;

    // The test-run results while their window exists, else none.
    virtual TestRunSink* TestResults() = 0;

    // A deletion question with the answers Yes, No, Cancel and All.
    virtual TPromptAnswer AskDelete(const std::string& question) = 0;
    // A question with the answers Yes and No only; true for Yes. A host without
    // a box of its own asks through AskDelete, where All counts as Yes.
    virtual bool ConfirmYesNo(const std::string& question) {
        const TPromptAnswer answer = AskDelete(question);
        return answer == paYes || answer == paAll;
    }

    // Lets pending window messages run, so repaints and the stop button get
    // through. Called for every item a walk reports: a host with a message
    // queue lets it run by time (PaceTimer), not on every call.
    virtual void ProcessMessages() = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    // The driver starts an object in its row, and ends it once its washer has
    // returned and the row shows its final status.
    virtual void ObjectStarted(int /*row*/, const std::string& /*name*/) {}
    virtual void ObjectEnded(int /*row*/) {}

    // Browsers closed before a wash when the options say so.
    virtual void CloseBrowsers() {}
    virtual bool BrowserIsRunning() { return false; }

    // Shows the test-run results (creating their window when needed); none
    // when they cannot be had.
    virtual TestRunSink* ShowTestResults() { return TestResults(); }
};

}  // namespace Purlex
