#include "UnattendedWashHost.h"

#include <windows.h>

#include <atomic>

#include "WaitPumping.h"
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

UnattendedWashHost::UnattendedWashHost(WashState& state, TestRunSink* results, LineSink objectLine)
    : state_(state), results_(results), objectLine_(std::move(objectLine)) {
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
    if (pace_.Due()) PumpPendingMessages();
    // Seen at every item: a flag, no call into the system.
    if (interruptRequested && !state_.StopRequested) RequestStop(state_);
}

void UnattendedWashHost::CloseBrowsers() {
    browsers_.FindBrowsers();
    browsers_.CloseBrowsers();
}

}  // namespace Purlex
