#include "UnattendedWashHost.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "WashDriver.h"

namespace Purlex {

namespace {

// Set by the console's control handler, which runs on a thread of its own;
// the wash reads it between files.
std::atomic<bool> interruptRequested{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    interruptRequested = true;
    return TRUE;
}

}  // namespace

UnattendedWashHost::UnattendedWashHost(WashState& state, bool testWindow, LineSink objectLine)
    : state_(state), testWindow_(testWindow), objectLine_(std::move(objectLine)) {
    interruptRequested = false;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

UnattendedWashHost::~UnattendedWashHost() {
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

bool UnattendedWashHost::Interrupted() const {
    return interruptRequested;
}

void UnattendedWashHost::ObjectStarted(int, const std::string& name) {
    objectName_ = name;
    declined_ = 0;
}

void UnattendedWashHost::ObjectEnded(int row) {
    std::string line = objectName_ + ": " + entries_[row];
    if (declined_ > 0) line += ", " + std::to_string(declined_) + " kept (asks before deleting)";
    declined_ = 0;
    if (objectLine_) objectLine_(line);
}

TPromptAnswer UnattendedWashHost::AskDelete(const std::string&) {
    ++declined_;
    return paNo;
}

void UnattendedWashHost::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (interruptRequested && !state_.StopRequested) RequestStop(state_);
}

void UnattendedWashHost::CloseBrowsers() {
    browsers_.FindBrowsers();
    browsers_.CloseBrowsers();
}

void UnattendedWashHost::InsertTestLine(int index, const std::string& line) {
    const auto at = static_cast<std::size_t>(index);
    testLines_.insert(testLines_.begin() + static_cast<std::ptrdiff_t>(std::min(at, testLines_.size())), line);
}

void UnattendedWashHost::ReplaceTestLine(int index, const std::string& line) {
    const auto at = static_cast<std::size_t>(index);
    if (at < testLines_.size()) testLines_[at] = line;
}

}  // namespace Purlex
