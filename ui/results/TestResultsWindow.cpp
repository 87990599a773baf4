/*
 * Shows a test run's lines in a read-only edit box with a status bar. The lines are kept in
 * lines_, and shown_ counts how many of them are already in the box. AddLine and InsertLine store
 * a line and start a timer. Each tick moves up to 1000 waiting lines into the box and starts the
 * next tick while any remain, while Flush moves all of them at once. A line inserted or replaced
 * among those already shown is edited in place at its character offset. The window finds its
 * object through GWLP_USERDATA from WM_NCCREATE on, and on WM_NCDESTROY it clears that link and
 * resets all state through Forget, whether the window was closed by the user, by Close or by the
 * destructor.
 */
#include "TestResultsWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>

#include "Localisation.h"
#include "WinHandle.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

constexpr char kClassName[] = "TPurlexTestWindow";
constexpr char kCaption[] = "Purlex Test Run Results";
// An outer window 600 wide and 220 high at (15, 15). kBorder is the margin around the text box.
constexpr RECT kPlace{15, 15, 15 + 600, 15 + 220};
constexpr int kBorder = 5;
// The first batch goes in 100 ms after the first line waiting. Later batches of one run follow 10
// ms apart.
constexpr UINT_PTR kFlushTimer = 1;
constexpr UINT kFlushMilliseconds = 100;
// At most this many lines go in per tick, so the window answers between
// batches however fast a run writes; the rest follow on the next ticks.
constexpr std::size_t kLinesPerTick = 1000;
constexpr UINT kNextTickMilliseconds = 10;
constexpr char kLineBreak[] = "\r\n";

// The file dialogs' library is loaded when first needed: it costs a running
// program about 5 MiB that only this dialog uses. From the system folder only.
BOOL AskSaveFileName(OPENFILENAMEA& dialog) {
    using TGetSaveFileName = BOOL(WINAPI*)(OPENFILENAMEA*);
    // Resolved once, on first use, and the library then stays loaded. The call returns FALSE when
    // the library or function is missing, or when the user cancels.
    static const auto getSaveFileName = [] {
        HMODULE library = LoadLibraryExA("comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library ? reinterpret_cast<TGetSaveFileName>(
                             reinterpret_cast<void*>(GetProcAddress(library, "GetSaveFileNameA")))
                       : nullptr;
    }();
    return getSaveFileName && getSaveFileName(&dialog);
}

// The menu, in its order: command and text number, default text, key.
struct TMenuItem {
    // Also the text number used to find the item's caption. A zero Command marks a separator.
    int Command;
    const char* DefaultText;
    const char* Key;
};
constexpr TMenuItem kMenu[] = {{TextNo::kResultsCopy, "Copy", "Ctrl+C"},
                               {TextNo::kResultsSelectAll, "Select All", "Ctrl+A"},
                               {0, nullptr, nullptr},
                               {TextNo::kResultsCopyAll, "Copy All", nullptr},
                               {TextNo::kResultsSaveAs, "Save As...", "Ctrl+S"}};

// Lets UniqueMenu call DestroyMenu on the popup menu when it goes out of scope.
struct MenuTraits {
    using Handle = HMENU;
    static Handle Invalid() { return nullptr; }
    static bool Valid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DestroyMenu(h); }
};
using UniqueMenu = Erasix::UniqueWin32<MenuTraits>;

// The window's texts, from one open language file.
class TTexts {
public:
    // The language file is opened once for each TTexts. When it cannot be opened, or a number has
    // no caption, the default text is used.
    TTexts() { open_ = texts_.Open(LanguageFile(), WindowLanguage(), kMainFormName); }
    std::string operator()(int number, const char* defaultText) const {
        if (!open_) return defaultText;
        return texts_.Caption(texts_.FindTag(number)).value_or(defaultText);
    }

private:
    TLanguageTexts texts_;
    bool open_ = false;
};

// The class is registered once per process. A class already registered by an earlier call counts
// as success.
bool RegisterWindowClass(WNDPROC proc) {
    static bool registered = false;
    if (registered) return true;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconA(instance, "MAINICON");
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    registered = RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

bool CtrlHeld() {
    // A negative key state means the key is down. Alt must be up, so AltGr, which reports Ctrl and
    // Alt together, does not count.
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace

TPurlexTestWindow::~TPurlexTestWindow() {
    // Destroying the window sends WM_NCDESTROY, which detaches this object before it goes.
    Close();
}

bool TPurlexTestWindow::Create() {
    if (!RegisterWindowClass(WindowProc)) return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // `this` travels in the create parameters: WM_NCCREATE stores it and sets window_, and
    // WM_CREATE then makes the controls. The return value is not needed because window_ is already
    // set.
    CreateWindowExA(0, kClassName, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kPlace.left, kPlace.top,
                    kPlace.right - kPlace.left, kPlace.bottom - kPlace.top, owner_, nullptr, GetModuleHandleA(nullptr),
                    this);
    // Without both controls the window is destroyed. Forget then nulls window_, so Create returns
    // false.
    if (window_ && (!textBox_ || !statusBar_)) Close();
    return window_ != nullptr;
}

void TPurlexTestWindow::CreateControls() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    textBox_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                               0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kTestResultsTextId), instance, nullptr);
    statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                                 reinterpret_cast<HMENU>(kTestResultsStatusId), instance, nullptr);
    if (!textBox_ || !statusBar_) return;
    SendMessageA(textBox_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A limit of 0 lifts the edit control's default text cap.
    SendMessageA(textBox_, EM_SETLIMITTEXT, 0, 0);  // as much text as the system allows
    // The subclass carries `this` so that TextBoxProc can reach the menu and shortcuts.
    SetWindowSubclass(textBox_, TextBoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageA(statusBar_, SB_SIMPLE, TRUE, 0);
    Layout();
}

void TPurlexTestWindow::Layout() {
    RECT client;
    GetClientRect(window_, &client);
    SendMessageA(statusBar_, WM_SIZE, 0, 0);  // it places itself along the bottom
    RECT bar;
    GetWindowRect(statusBar_, &bar);
    // The text box fills what the bar leaves, minus a margin above and below. For example, a
    // client height of 180 and a bar 22 high give 180 - 22 - 10 = 148. It is clamped at 0 when the
    // window is very small.
    const int textHeight = client.bottom - (bar.bottom - bar.top) - 2 * kBorder;
    MoveWindow(textBox_, kBorder, kBorder, std::max(0L, client.right - 2 * kBorder), std::max(0, textHeight), TRUE);
}

bool TPurlexTestWindow::Show() {
    if (!window_ && !Create()) return false;
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_);
    // Everything waiting goes in before the window is painted, instead of over later ticks.
    Flush();
    UpdateWindow(window_);
    return Exists();
}

void TPurlexTestWindow::Close() {
    if (window_) DestroyWindow(window_);
}

void TPurlexTestWindow::Forget() {
    // Called from WM_NCDESTROY. After this every line method does nothing until Show creates a new
    // window.
    window_ = textBox_ = statusBar_ = nullptr;
    lines_.clear();
    shown_ = 0;
    status_.clear();
    statusShown_ = true;
    flushPending_ = false;
}

void TPurlexTestWindow::Clear() {
    if (!window_) return;
    lines_.clear();
    shown_ = 0;
    SetWindowTextA(textBox_, "");
    SetStatus("");
}

void TPurlexTestWindow::AddLine(const std::string& line) {
    InsertLine(LineCount(), line);
}

void TPurlexTestWindow::InsertLine(int index, const std::string& line) {
    if (!window_) return;
    // A negative index or one past the end appends. For example, index 7 with 5 lines inserts at
    // 5.
    const std::size_t at = index < 0 ? lines_.size() : std::min(static_cast<std::size_t>(index), lines_.size());
    // Only a line landing before the shown ones must enter the box now, with its own CR LF. It
    // then counts as shown so that the lines after it keep their places. Any other line waits for
    // the timer.
    if (at < shown_) {
        const auto offset = static_cast<WPARAM>(Offset(static_cast<int>(at)));
        SendMessageA(textBox_, EM_SETSEL, offset, offset);
        SendMessageA(textBox_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((line + kLineBreak).c_str()));
        ++shown_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    status_ = line;
    statusShown_ = false;
    // The countdown starts from the first line waiting and is not reset by later ones. A steady
    // stream therefore still shows every 100 ms.
    ScheduleFlush(kFlushMilliseconds);
}

void TPurlexTestWindow::ReplaceLine(int index, const std::string& line) {
    if (!window_ || index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
    if (static_cast<std::size_t>(index) < shown_) {
        const std::size_t offset = Offset(index);
        // Selects exactly the old line's characters, leaving its CR LF, so the new text takes the
        // old text's place.
        SendMessageA(textBox_, EM_SETSEL, offset, offset + lines_[index].size());
        SendMessageA(textBox_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    }
    lines_[index] = line;
}

void TPurlexTestWindow::SetStatus(const std::string& text) {
    if (!window_) return;
    status_ = text;
    ShowStatus();
}

void TPurlexTestWindow::ShowStatus() {
    SendMessageA(statusBar_, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(status_.c_str()));
    statusShown_ = true;
}

void TPurlexTestWindow::ScheduleFlush(UINT milliseconds) {
    if (flushPending_) return;
    // flushPending_ stays false when SetTimer fails, so the next line tries again.
    flushPending_ = SetTimer(window_, kFlushTimer, milliseconds, nullptr) != 0;
}

void TPurlexTestWindow::Flush() {
    ShowLines(lines_.size());
}

void TPurlexTestWindow::ShowLines(std::size_t most) {
    if (!window_) return;
    // The timer repeats until killed, so it is stopped on every tick and on a direct Flush. It is
    // restarted below only while lines still wait.
    if (flushPending_) KillTimer(window_, kFlushTimer);
    flushPending_ = false;
    if (shown_ < lines_.size()) {
        const std::size_t last = std::min(lines_.size(), shown_ + most);
        std::string batch;
        for (std::size_t i = shown_; i < last; ++i) {
            if (i > 0) batch += kLineBreak;
            batch += lines_[i];
        }
        // A selection the user made stays; otherwise the caret follows the new lines.
        DWORD start = 0, end = 0;
        SendMessageA(textBox_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const auto length = static_cast<WPARAM>(GetWindowTextLengthA(textBox_));
        SendMessageA(textBox_, EM_SETSEL, length, length);
        SendMessageA(textBox_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(batch.c_str()));
        // Replacing the empty selection at the end leaves the caret after the new text, so it
        // follows the output. A real selection is put back as it was.
        if (start != end) SendMessageA(textBox_, EM_SETSEL, start, end);
        shown_ = last;
        if (shown_ < lines_.size()) ScheduleFlush(kNextTickMilliseconds);
    }
    if (!statusShown_) ShowStatus();
}

std::size_t TPurlexTestWindow::Offset(int index) const {
    std::size_t offset = 0;
    for (int i = 0; i < index; ++i)
        offset += lines_[i].size() + 2;
    return offset;
}

std::string TPurlexTestWindow::Text() const {
    std::size_t size = 0;
    for (const std::string& line : lines_)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += kLineBreak;
        text += lines_[i];
    }
    return text;
}

bool TPurlexTestWindow::CopyAll() const {
    const std::string text = Text();
    // A movable block with room for the terminating zero, as the clipboard expects for CF_TEXT.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    if (void* bytes = GlobalLock(memory)) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char*>(bytes));
        GlobalUnlock(memory);
    }
    bool placed = false;
    if (OpenClipboard(window_)) {
        placed = EmptyClipboard() && SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }
    if (!placed) GlobalFree(memory);  // the clipboard owns it once placed
    return placed;
}

// Writes from lines_, not from the box, so lines still waiting are saved too. Unlike Text, every
// line ends with CR LF.
bool TPurlexTestWindow::SaveTo(const std::string& path) const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + kLineBreak;
    Erasix::UniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

void TPurlexTestWindow::SaveAs() {
    if (!window_) return;
    const TTexts texts;
    // "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0\0"
    std::string filter = texts(TextNo::kResultsTextFiles, "Text files (*.txt)");
    // Names and patterns alternate, separated by zeros. c_str's own terminating zero after the
    // last '\0' gives the double zero that ends the list.
    filter += '\0';
    filter += "*.txt";
    filter += '\0';
    filter += texts(TextNo::kResultsAllFiles, "All files (*.*)");
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    // The proposed file name. nMaxFile is the buffer's size in characters, which equals its byte
    // size for char.
    char file[MAX_PATH] = "Purlex Test Run Results.txt";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrDefExt = "txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!AskSaveFileName(dialog)) return;
    // Brings the box up to date with the lines before the file is written.
    Flush();
    if (!SaveTo(file))
        MessageBoxA(
            window_,
            (texts(TextNo::kResultsNotSaved, "The results could not be saved to this file:") + "\n" + file).c_str(),
            kCaption, MB_OK | MB_ICONWARNING);
}

void TPurlexTestWindow::ShowMenu(POINT at) {
    // A context menu opened from the keyboard reports (-1, -1), so the menu opens at the text
    // box's top-left corner instead.
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the text box's corner
        at = {kBorder, kBorder};
        ClientToScreen(textBox_, &at);
    }
    DWORD start = 0, end = 0;
    SendMessageA(textBox_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const TTexts texts;
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return;
    for (const TMenuItem& item : kMenu) {
        if (!item.Command) {
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::string text = texts(item.Command, item.DefaultText);
        if (item.Key) text = text + "\t" + item.Key;
        // Copy is greyed out when nothing is selected. The other items are always enabled.
        const bool enabled = item.Command != TextNo::kResultsCopy || start != end;
        AppendMenuA(menu.get(), MF_STRING | (enabled ? 0 : MF_GRAYED), item.Command, text.c_str());
    }
    // TPM_RETURNCMD returns the chosen item's command rather than posting it. It returns 0 when
    // the menu is dismissed.
    const int command = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    if (command) RunCommand(command);
}

void TPurlexTestWindow::RunCommand(int command) {
    switch (command) {
        case TextNo::kResultsCopy:
            SendMessageA(textBox_, WM_COPY, 0, 0);
            break;
        case TextNo::kResultsSelectAll:
            SendMessageA(textBox_, EM_SETSEL, 0, -1);
            break;
        case TextNo::kResultsCopyAll:
            CopyAll();
            break;
        case TextNo::kResultsSaveAs:
            SaveAs();
            break;
    }
}

LRESULT CALLBACK TPurlexTestWindow::TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) {
    auto* window = reinterpret_cast<TPurlexTestWindow*>(self);
    switch (message) {
        case WM_CONTEXTMENU:
            window->ShowMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_KEYDOWN:
            // Ctrl+A and Ctrl+S are handled before the edit control sees them. Ctrl+C is left to
            // the control's own copy.
            if (CtrlHeld() && wParam == 'A') {
                window->RunCommand(TextNo::kResultsSelectAll);
                return 0;
            }
            if (CtrlHeld() && wParam == 'S') {
                window->RunCommand(TextNo::kResultsSaveAs);
                return 0;
            }
            break;
        case WM_CHAR:
            // The control characters 1 and 19 that these keys also produce are swallowed, so the
            // edit control does not beep.
            if (wParam == 'A' - '@' || wParam == 'S' - '@') return 0;  // handled as keys, no beep
            break;
        case WM_NCDESTROY:
            // The subclass is removed as the box goes, since `self` must not be used after that.
            RemoveWindowSubclass(box, TextBoxProc, 0);
            break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

LRESULT CALLBACK TPurlexTestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TPurlexTestWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TPurlexTestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE, or after WM_NCDESTROY, have no object and get
    // default handling.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->Forget();
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT TPurlexTestWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_SIZE:
            // WM_SIZE can come before WM_CREATE has made the controls, so the controls are checked
            // first.
            if (textBox_ && statusBar_) Layout();
            return 0;
        case WM_SETFOCUS:
            // Focus given to the window passes on to the text box.
            if (textBox_) SetFocus(textBox_);
            return 0;
        case WM_TIMER:
            if (wParam == kFlushTimer) {
                ShowLines(kLinesPerTick);
                return 0;
            }
            break;
        // A read-only edit box asks for colours through WM_CTLCOLORSTATIC and would otherwise be
        // painted in the dialog grey.
        case WM_CTLCOLORSTATIC:
            // Read-only, yet it reads as a page of text.
            if (reinterpret_cast<HWND>(lParam) == textBox_) {
                auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace Purlex
