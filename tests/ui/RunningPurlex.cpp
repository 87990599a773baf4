/*
 * Drives a started copy of the program from the outside, locating its windows and controls and
 * reading or clicking them. A RunningPurlex owns the process handle and kills the process on
 * destruction if it is still running. The main window is looked up once and cached, and each
 * id-based helper resolves its control through it with a descendant search. List and tab controls
 * that need a pointer argument get one allocated inside the target process, because those messages
 * write into memory of the control's own process. Most waits go through Eventually, which polls
 * every 20 ms.
 */
#include "RunningPurlex.h"

#include <commctrl.h>

#include <functional>

#include "ProgramIdentity.h"
#include "WindowDriver.h"

namespace UiTest {

namespace {

struct TopSearch {
    DWORD ProcessId;
    const std::string* ClassName;
    bool MustBeShown;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTop(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TopSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    // The class name must match exactly and case-sensitively. Names over 127 characters are cut
    // and so never match.
    if (process == search->ProcessId && *search->ClassName == name &&
        (!search->MustBeShown || IsWindowVisible(window))) {
        search->Found = window;
        // Returning FALSE stops EnumWindows at the first match, so the first window in z-order
        // wins.
        return FALSE;
    }
    return TRUE;
}

HWND FindTopWindow(DWORD processId, const std::string& className, bool shown) {
    TopSearch search{processId, &className, shown};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

struct ChildSearch {
    int Id;
    HWND Found = nullptr;
};

BOOL CALLBACK FindChild(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    // EnumChildWindows visits all descendants, so controls nested in panels are found too. The
    // first with the id wins.
    if (GetDlgCtrlID(window) == search->Id) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool Eventually(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        // After the deadline, `done` is checked once more so a condition met during the last sleep
        // still counts. Unsigned subtraction keeps the elapsed time right when the tick count
        // wraps.
        if (GetTickCount() - start > milliseconds) return done();
        Sleep(20);
    }
}

RunningPurlex::RunningPurlex(const TestSupport::InstalledPurlex& program, const std::string& arguments) {
    const PROCESS_INFORMATION info = program.Start(arguments);
    process_.reset(info.hProcess);
    // Only the process handle is kept; the thread handle is not needed.
    CloseHandle(info.hThread);
    processId_ = info.dwProcessId;
}

RunningPurlex::~RunningPurlex() {
    // Kills a still-running program and waits up to 10 s, so the next test does not start while
    // this one is still exiting.
    if (!Ended()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

HWND RunningPurlex::Window(DWORD milliseconds) {
    // Once found, the window is cached and never searched again. The search accepts hidden
    // windows.
    if (!window_)
        Eventually([this] { return (window_ = FindTopWindow(processId_, Purlex::kMainWindowClass, false)) != nullptr; },
                   milliseconds);
    return window_;
}

HWND RunningPurlex::ShownWindow(DWORD milliseconds) {
    HWND window = Window(milliseconds);
    // Each of the two waits may use the full budget, so this can take up to twice `milliseconds`.
    if (!window || !Eventually([window] { return IsWindowVisible(window) != FALSE; }, milliseconds)) return nullptr;
    return window;
}

bool RunningPurlex::Ended(DWORD milliseconds) const {
    return WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
}

DWORD RunningPurlex::ExitCode() const {
    // Stays STILL_ACTIVE while the process runs or if the query fails.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

HWND RunningPurlex::Control(int id) {
    return ControlOf(Window(), id);
}

HWND RunningPurlex::ControlOf(HWND window, int id) {
    ChildSearch search{id};
    if (window) EnumChildWindows(window, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

std::string RunningPurlex::EditText(HWND edit) {
    // One extra character makes room for the terminator. The resize keeps only the count
    // WM_GETTEXT returns, which drops the terminator.
    std::string text(static_cast<std::size_t>(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(SendMessageA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void RunningPurlex::Click(int id) {
    if (HWND control = Control(id)) TestSupport::Click(control);
}

std::string RunningPurlex::Text(int id) {
    char text[512] = "";
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
}

bool RunningPurlex::Checked(int id) {
    return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool RunningPurlex::Visible(int id) {
    return IsWindowVisible(Control(id)) != FALSE;
}

bool RunningPurlex::Enabled(int id) {
    return IsWindowEnabled(Control(id)) != FALSE;
}

int RunningPurlex::RowCount(int id) {
    return static_cast<int>(SendMessageA(Control(id), LVM_GETITEMCOUNT, 0, 0));
}

std::string RunningPurlex::CellText(int id, int row, int column) {
    return CellText(Control(id), row, column);
}

void RunningPurlex::ClickCell(HWND list, int row, int column) {
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT cell = RemoteRect(list, LVM_GETSUBITEMRECT, row, {LVIR_BOUNDS, column, 0, 0});
    // For column 0, LVIR_BOUNDS gives the whole row, so the right edge is cut to the first
    // column's width.
    if (column == 0) cell.right = cell.left + static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    TestSupport::ClickAt(list, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

std::string RunningPurlex::CellText(HWND list, int row, int column) {
    // The list view fills a buffer in its own process.
    constexpr SIZE_T kText = 512;
    void* remote = VirtualAllocEx(process_.get(), nullptr, sizeof(LVITEMA) + kText, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return {};
    LVITEMA item{};
    item.iSubItem = column;
    item.cchTextMax = kText;
    item.pszText = static_cast<char*>(remote) + sizeof(LVITEMA);
    WriteProcessMemory(process_.get(), remote, &item, sizeof item, nullptr);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
    char text[kText] = "";
    // Reading one byte less than the buffer leaves the last local byte zero, so the result is
    // always terminated.
    ReadProcessMemory(process_.get(), item.pszText, text, kText - 1, nullptr);
    VirtualFreeEx(process_.get(), remote, 0, MEM_RELEASE);
    return text;
}

RECT RunningPurlex::RemoteRect(HWND control, UINT message, WPARAM wParam, RECT in) {
    void* remote = VirtualAllocEx(process_.get(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return {};
    // The input rectangle carries the message's parameters. For LVM_GETSUBITEMRECT, `left` holds
    // the flag and `top` the subitem.
    WriteProcessMemory(process_.get(), remote, &in, sizeof in, nullptr);
    SendMessageA(control, message, wParam, reinterpret_cast<LPARAM>(remote));
    RECT rect{};
    ReadProcessMemory(process_.get(), remote, &rect, sizeof rect, nullptr);
    VirtualFreeEx(process_.get(), remote, 0, MEM_RELEASE);
    return rect;
}

void RunningPurlex::ClickTick(int id, int row) {
    HWND list = Control(id);
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    const RECT line = RemoteRect(list, LVM_GETITEMRECT, row, {LVIR_BOUNDS, 0, 0, 0});
    // The tick box is the line's first 16 pixels.
    TestSupport::ClickAt(list, line.left + 9, (line.top + line.bottom) / 2);
}

void RunningPurlex::ClickLine(int id, int row) {
    HWND list = Control(id);
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    const RECT line = RemoteRect(list, LVM_GETITEMRECT, row, {LVIR_BOUNDS, 0, 0, 0});
    // 60 pixels in lies past the tick box, so the click selects the line without toggling it.
    TestSupport::ClickAt(list, line.left + 60, (line.top + line.bottom) / 2);
}

bool RunningPurlex::Ticked(int id, int row) {
    // Bits 12 and up hold the state image index, where 2 is the ticked image.
    return (SendMessageA(Control(id), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void RunningPurlex::ClickTab(int id, int index) {
    HWND tabs = Control(id);
    const RECT tab = RemoteRect(tabs, TCM_GETITEMRECT, index);
    TestSupport::ClickAt(tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
}

HWND RunningPurlex::WaitForWindowOfClass(const std::string& className, DWORD milliseconds) const {
    HWND found = nullptr;
    // Only shown windows count, so a box that has been answered and hidden is not found again.
    Eventually([&] { return (found = FindTopWindow(processId_, className, true)) != nullptr; }, milliseconds);
    return found;
}

}  // namespace UiTest
