// What a wash shows and asks in the main window: the wash page's rows and
// progress text, the four-answer question, the results window of a test run,
// and the window around the run (Go button, pages, timer, tray).
#pragma once

#include <windows.h>

#include "PaceTimer.h"
#include "WashHost.h"
#include "WashWindow.h"

namespace Purlex {

class TMainForm;

class TWindowWashHost : public WashHost, public WashWindow {
public:
    explicit TWindowWashHost(TMainForm& form) : form_(form) {}

    // WashHost.
    void SetProgressText(const std::string& text) override;
    void SetRowEntries(int row, const std::string& text) override;
    void SetRowStatus(int row, const std::string& text) override;
    TestRunSink* TestResults() override;
    TPromptAnswer AskDelete(const std::string& question) override;
    bool ConfirmYesNo(const std::string& question) override;
    void ProcessMessages() override;
    void SetBusyCursor(bool busy) override;
    void CloseBrowsers() override;
    bool BrowserIsRunning() override;
    TestRunSink* ShowTestResults() override;

    // WashWindow.
    void ShowGoButtonSkin(bool washing) override;
    void ShowGoButtonCaption(bool washing) override;
    bool IsMinimisedOrHidden() const override;
    void RestoreMainWindow() override;
    void ShowWashPage() override;
    void ShowObjectsPage() override;
    void UpdateStatus() override;
    void StopMainTimer() override;
    void StartMainTimer() override;
    void ClearBrowsersWereRunning() override;
    void SelectRow(int row) override;
    void AnimateTray() override;

private:
    TMainForm& form_;
    PaceTimer pace_;
};

}  // namespace Purlex
