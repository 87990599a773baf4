// A WashHost and WashWindow for tests: records what a wash showed and did to
// the window, and answers prompts from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WashHost.h"
#include "WashWindow.h"

namespace Purlex {

class RecordingWashHost : public WashHost, public WashWindow, public TestRunSink {
public:
    void SetProgressText(const std::string& text) override;
    void SetRowEntries(int row, const std::string& text) override;
    void SetRowStatus(int row, const std::string& text) override;
    TestRunSink* TestResults() override { return TestWindowOpen ? this : nullptr; }
    // The next scripted answer, else DefaultAnswer.
    TPromptAnswer AskDelete(const std::string& question) override;
    void ProcessMessages() override;
    void SetBusyCursor(bool busy) override;
    void ObjectStarted(int row, const std::string& name) override;
    void ObjectEnded(int row) override;

    void ShowGoButtonSkin(bool washing) override;
    void ShowGoButtonCaption(bool washing) override;
    bool IsMinimisedOrHidden() const override { return MinimisedOrHidden; }
    void RestoreMainWindow() override;
    void ShowWashPage() override { Events.push_back("ShowWashPage"); }
    void ShowObjectsPage() override { Events.push_back("ShowObjectsPage"); }
    void UpdateStatus() override { Events.push_back("UpdateStatus"); }
    void StopMainTimer() override;
    void StartMainTimer() override;
    void CloseBrowsers() override { Events.push_back("CloseBrowsers"); }
    bool BrowserIsRunning() override { return BrowsersStayOpen; }
    void ClearBrowsersWereRunning() override { Events.push_back("ClearBrowsersWereRunning"); }
    void SelectRow(int row) override { SelectedRows.push_back(row); }
    void AnimateTray() override { ++TrayAnimations; }
    TestRunSink* ShowTestResults() override;
    void Clear() override;
    void AddLine(const std::string& line) override;
    void InsertLine(int index, const std::string& line) override;
    void ReplaceLine(int index, const std::string& line) override;
    void SetStatus(const std::string& text) override { TestStatus = text; }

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

    // Called on every ProcessMessages: a test's stand-in for a click arriving mid-wash.
    std::function<void()> OnProcessMessages;
    std::vector<std::string> Events;        // window steps of a run, in order
    std::vector<std::string> ObjectEvents;  // "start ROW NAME" and "end ROW", in order
    bool MinimisedOrHidden = false;
    bool BrowsersStayOpen = false;
    bool MainTimerRunning = true;
    bool GoButtonRed = false;
    bool GoButtonStop = false;
    std::vector<int> SelectedRows;
    int TrayAnimations = 0;
    bool TestWindowCanOpen = true;
    std::string TestStatus;
};

}  // namespace Purlex
