// purlex.exe running as a window program, driven from the test as a person
// drives it: controls found by their ids, clicked with the mouse, their texts
// and ticks read back.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "InstalledPurlex.h"
#include "WinHandle.h"

namespace UiTest {

class RunningPurlex {
public:
    explicit RunningPurlex(const TestSupport::InstalledPurlex& program, const std::string& arguments = "");
    ~RunningPurlex();
    RunningPurlex(const RunningPurlex&) = delete;
    RunningPurlex& operator=(const RunningPurlex&) = delete;

    // The main window once it exists (shown or not); null when it never came.
    HWND Window(DWORD milliseconds = 20000);
    // The main window once it is shown after the intro.
    HWND ShownWindow(DWORD milliseconds = 20000);
    DWORD ProcessId() const { return processId_; }
    bool Ended(DWORD milliseconds = 0) const;
    DWORD ExitCode() const;

    // A control of the main window (at any depth) by its id.
    HWND Control(int id);
    void Click(int id);
    std::string Text(int id);
    bool Checked(int id);
    bool Visible(int id);
    bool Enabled(int id);

    // A list view's rows and a cell's text, read from the program's memory.
    int RowCount(int id);
    std::string CellText(int id, int row, int column);
    std::string CellText(HWND list, int row, int column);
    // A cell of a list view clicked (in any window of the program).
    void ClickCell(HWND list, int row, int column);
    // A control of one of the program's windows (at any depth) by its id.
    static HWND ControlOf(HWND window, int id);
    // An edit's text, asked of the edit itself (GetWindowText reads only captions across processes).
    static std::string EditText(HWND edit);

    // A check list's line: its tick clicked with the mouse, its text clicked
    // (which selects it), its tick read back. The line is scrolled into view first.
    void ClickTick(int id, int row);
    void ClickLine(int id, int row);
    bool Ticked(int id, int row);
    // A tab of a tab control clicked.
    void ClickTab(int id, int index);

    // A shown top-level window of the program with this class; null when none came.
    HWND WaitForWindowOfClass(const std::string& className, DWORD milliseconds = 10000) const;

private:
    // A rectangle that a control writes into its own process's memory; `in` is what it holds before.
    RECT RemoteRect(HWND control, UINT message, WPARAM wParam, RECT in = {});

    Erasix::UniqueHandle process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
};

// Waits until `done` holds; the last value.
bool Eventually(const std::function<bool()>& done, DWORD milliseconds = 10000);

}  // namespace UiTest
