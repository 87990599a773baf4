#include "RecordingWashHost.h"

namespace Purlex {

void RecordingWashHost::SetProgressText(const std::string& text) { Labels.push_back(text); }

void RecordingWashHost::SetRowEntries(int row, const std::string& text) { RowEntries[row] = text; }

void RecordingWashHost::SetRowStatus(int row, const std::string& text) { RowStatus[row] = text; }

void RecordingWashHost::AddTestLine(const std::string& line) { TestLines.push_back(line); }

TPromptAnswer RecordingWashHost::AskDelete(const std::string& question) {
    Prompts.push_back(question);
    if (Answers.empty()) return DefaultAnswer;
    const TPromptAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void RecordingWashHost::SetBusyCursor(bool busy) {
    if (busy) ++BusyCursorShown;
    BusyCursor = busy;
}

}  // namespace Purlex
