/*
 * Implements the test host's callbacks by storing each call in public fields that a test reads
 * back: progress labels and test-window lines in order, the last text of each row cell, every
 * prompt asked, and window steps as named events. Prompts are answered from the front of the
 * Answers queue, then with DefaultAnswer once the queue is empty.
 */
#include "RecordingWashHost.h"

namespace Purlex {

void RecordingWashHost::SetProgressText(const std::string& text) {
    Labels.push_back(text);
}

void RecordingWashHost::SetRowEntries(int row, const std::string& text) {
    RowEntries[row] = text;
}

void RecordingWashHost::SetRowStatus(int row, const std::string& text) {
    RowStatus[row] = text;
}

void RecordingWashHost::AddLine(const std::string& line) {
    TestLines.push_back(line);
}

TPromptAnswer RecordingWashHost::AskDelete(const std::string& question) {
    Prompts.push_back(question);
    if (Answers.empty()) return DefaultAnswer;
    const TPromptAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void RecordingWashHost::ProcessMessages() {
    ++MessagePumps;
    if (OnProcessMessages) OnProcessMessages();
}

void RecordingWashHost::ObjectStarted(int row, const std::string& name) {
    ObjectEvents.push_back("start " + std::to_string(row) + " " + name);
}

void RecordingWashHost::ObjectEnded(int row) {
    ObjectEvents.push_back("end " + std::to_string(row));
}

void RecordingWashHost::ShowGoButtonSkin(bool washing) {
    GoButtonRed = washing;
    Events.push_back(washing ? "RedSkin" : "NormalSkin");
}

void RecordingWashHost::ShowGoButtonCaption(bool washing) {
    GoButtonStop = washing;
    Events.push_back(washing ? "CaptionStop" : "CaptionGo");
}

void RecordingWashHost::RestoreMainWindow() {
    MinimisedOrHidden = false;
    Events.push_back("RestoreMainWindow");
}

void RecordingWashHost::StopMainTimer() {
    MainTimerRunning = false;
    Events.push_back("StopMainTimer");
}

void RecordingWashHost::StartMainTimer() {
    MainTimerRunning = true;
    Events.push_back("StartMainTimer");
}

TestRunSink* RecordingWashHost::ShowTestResults() {
    // The window opens only when TestWindowCanOpen allows it; otherwise the result is null, as
    // from a window that failed to open.
    if (TestWindowCanOpen) TestWindowOpen = true;
    return TestResults();
}

void RecordingWashHost::Clear() {
    TestLines.clear();
    TestStatus.clear();
}

void RecordingWashHost::InsertLine(int index, const std::string& line) {
    // An index past the end appends; a negative index becomes a huge unsigned value and appends as
    // well.
    const auto at = static_cast<std::size_t>(index) < TestLines.size() ? TestLines.begin() + index : TestLines.end();
    TestLines.insert(at, line);
}

void RecordingWashHost::ReplaceLine(int index, const std::string& line) {
    // An index outside the current lines changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < TestLines.size()) TestLines[index] = line;
}

void RecordingWashHost::SetBusyCursor(bool busy) {
    // Counts only switches to busy; turning the busy cursor off leaves the count as it is.
    if (busy) ++BusyCursorShown;
    BusyCursor = busy;
}

}  // namespace Purlex
