// Runs window_maker.exe (WindowMaker.cpp) beside the test program and reads
// what it logged: the handles of the windows it made and the close requests
// they received.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Scratch.h"

namespace AppTest {

class WindowMakerProcess {
public:
    // Starts the helper with these window kinds and waits until they are open.
    // With a `program` name, a copy of the helper under that name runs, so
    // its windows belong to a program of that name (a browser, say).
    explicit WindowMakerProcess(const std::vector<std::string>& kinds, const std::string& program = "");
    // Ends the helper if it still runs.
    ~WindowMakerProcess();
    WindowMakerProcess(const WindowMakerProcess&) = delete;
    WindowMakerProcess& operator=(const WindowMakerProcess&) = delete;

    bool Started() const { return started_; }
    // The window of `kind` in `role` ("frame", "view", "document", "dialog").
    HWND Window(const std::string& kind, const std::string& role = "frame") const;
    // The requests logged so far, after everything already posted to the
    // helper has been handled.
    std::vector<std::string> Events();
    // Waits (bounded) for the helper to end; true when it has.
    bool Ended(DWORD milliseconds = 10000) const;
    // Ends the helper at once, as a browser closed outside the program.
    void Kill();

private:
    std::vector<std::string> LogLines() const;

    TestSupport::ScratchDir dir_{"window maker"};
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace AppTest
