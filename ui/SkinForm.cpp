/*
 * Runs the borderless skinned top-level windows. Each class is registered once, and each window is
 * centred, framed by a one-pixel border and given a background control beneath all its other
 * controls. WindowProc binds the window to its TSkinForm at WM_NCCREATE and unbinds it at
 * WM_NCDESTROY. RunModal disables the thread's other windows and pumps messages through
 * DispatchWithPreview, so the root window sees child keys first. PreviewKey turns Tab, Enter,
 * Escape and Space into focus moves and clicks.
 */
#include "SkinForm.h"

#include <set>
#include <vector>

#include "Gdi.h"
#include "SharedPalette.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {
constexpr int kBorderWidth = 1;
}  // namespace

TSkinForm::~TSkinForm() {
    // Derived parts are already destroyed here, so the messages of the destruction reach
    // TSkinForm::HandleMessage. WM_NCDESTROY clears window_ and the user data.
    if (window_) DestroyWindow(window_);
}

bool TSkinForm::CreateForm(const char* className, const std::string& caption, int clientWidth, int clientHeight,
                           HWND owner) {
    // Holds the class names this run has registered; a name that is already registered elsewhere
    // also counts as done.
    static std::set<std::string> registered;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered.count(className)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconA(instance, "MAINICON");
        wc.lpszClassName = className;
        if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
        registered.insert(className);
    }
    // The window is the client size plus the frame that WM_NCCALCSIZE takes back: a 400 x 100
    // client gives a 402 x 102 window at ((screen width - 402) / 2, (screen height - 102) / 2).
    const int width = clientWidth + 2 * kBorderWidth, height = clientHeight + 2 * kBorderWidth;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // The form is passed as the create parameter so that WindowProc can bind it at WM_NCCREATE.
    // Without WS_VISIBLE the window stays hidden until ShowInFront or BringForward.
    window_ = CreateWindowExA(topmost_ ? WS_EX_TOPMOST : WS_EX_APPWINDOW, className, caption.c_str(),
                              WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU, left, top, width, height, owner, nullptr,
                              instance, this);
    if (!window_) return false;
    if (!background_.Create(window_, 0, 0, 0, clientWidth, clientHeight)) return false;
    // Beneath every control created after it, and no stop for the Tab key.
    SetWindowPos(background_.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void TSkinForm::ShowInFront() {
    ShowWindow(window_, SW_SHOW);
    SetWindowPos(window_, topmost_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    // Without a default button, the form itself takes the keyboard focus, so its keys still reach
    // PreviewKey.
    SetFocus(defaultButton_ ? defaultButton_->Handle() : window_);
}

void TSkinForm::ShowFocusCues() {
    // Once shown, the cues stay on for the form's life; redrawing all children lets each one paint
    // its focus frame.
    if (focusCues_) return;
    focusCues_ = true;
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TSkinForm::BringForward() {
    ShowWindow(window_, SW_SHOW);
    SetWindowPos(window_, topmost_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
}

namespace {

struct TOtherWindows {
    HWND Form;
    std::vector<HWND> Windows;
};

BOOL CALLBACK CollectOtherWindow(HWND window, LPARAM lParam) {
    auto* others = reinterpret_cast<TOtherWindows*>(lParam);
    // Only visible, enabled windows are collected, so RunModal enables again exactly the windows
    // it disabled.
    if (window != others->Form && IsWindowVisible(window) && IsWindowEnabled(window)) others->Windows.push_back(window);
    return TRUE;
}

}  // namespace

bool TSkinForm::RunModal(const std::function<bool()>& done) {
    TOtherWindows others{window_, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOtherWindow, reinterpret_cast<LPARAM>(&others));
    for (HWND window : others.Windows)
        EnableWindow(window, FALSE);
    ShowInFront();
    bool answered = true;
    MSG msg;
    while (!done()) {
        // GetMessage returns 0 on WM_QUIT and -1 on error. The quit is posted again so that it is
        // not lost, and either case counts as not answered.
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            answered = false;
            break;
        }
        DispatchWithPreview(msg);
    }
    for (HWND window : others.Windows)
        EnableWindow(window, TRUE);
    // The other windows are enabled before the form hides, so activation can return to an enabled
    // window. The form is hidden, not destroyed.
    ShowWindow(window_, SW_HIDE);
    return answered;
}

bool TSkinForm::PreviewKey(UINT message, WPARAM key) {
    if (message != WM_KEYDOWN) return false;
    switch (key) {
        case VK_TAB: {
            const bool back = GetKeyState(VK_SHIFT) < 0;
            // When the form itself has the focus, the search starts from no control.
            HWND next = GetNextDlgTabItem(window_, GetFocus() == window_ ? nullptr : GetFocus(), back);
            if (next) SetFocus(next);
            ShowFocusCues();
            return true;
        }
        case VK_RETURN: {
            ShowFocusCues();
            HWND focus = GetFocus();
            // IsChild keeps a focused button of another window from being pressed.
            if (focus && IsChild(window_, focus) && IsSkinnedButton(focus)) {
                // The focused button, pressed as by Space.
                SendMessageA(focus, WM_KEYDOWN, VK_SPACE, 0);
                SendMessageA(focus, WM_KEYUP, VK_SPACE, 0);
            } else if (defaultButton_) {
                defaultButton_->Click();
            }
            return true;
        }
        case VK_ESCAPE:
            if (cancelButton_) cancelButton_->Click();
            return true;
        case VK_SPACE:
            ShowFocusCues();
            return false;  // the focused button presses itself
        default:
            return false;
    }
}

LRESULT TSkinForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (AnswerPaletteQuery(window_, message, wParam, result)) return result;
    switch (message) {
        case WM_NCCALCSIZE: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            // The client area is the window shrunk by one pixel on each side, which leaves the
            // frame that WM_NCPAINT fills.
            InflateRect(rect, -kBorderWidth, -kBorderWidth);
            return 0;
        }
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(window_);
            RECT r;
            GetWindowRect(window_, &r);
            OffsetRect(&r, -r.left, -r.top);
            GdiBrush brush(CreateSolidBrush(kSkinColour));
            for (const RECT edge :
                 {RECT{0, 0, r.right, kBorderWidth}, RECT{0, r.bottom - kBorderWidth, r.right, r.bottom},
                  RECT{0, 0, kBorderWidth, r.bottom}, RECT{r.right - kBorderWidth, 0, r.right, r.bottom}})
                FillRect(dc, &edge, brush.get());
            ReleaseDC(window_, dc);
            return 0;
        }
        case WM_NCACTIVATE:
            return TRUE;  // no frame to redraw
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(window_, &r);
            GdiBrush brush(CreateSolidBrush(kSkinColour));
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush.get());
            return 1;
        }
        case kMsgPaintUnder: {
            // The window's colour and the background control beneath the child.
            auto dc = reinterpret_cast<HDC>(wParam);
            auto child = reinterpret_cast<HWND>(lParam);
            RECT place;
            GetWindowRect(child, &place);
            // Converts from screen to form client coordinates, so `place` is where the child sits
            // in the form.
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
            RECT all{0, 0, place.right - place.left, place.bottom - place.top};
            GdiBrush brush(CreateSolidBrush(kSkinColour));
            FillRect(dc, &all, brush.get());
            // When the background control itself asks, it gets only the skin colour and is not
            // painted into itself.
            if (child != background_.Handle() && background_.Handle()) {
                POINT old;
                // Moving the origin by minus the child's position draws the background as the form
                // shows it. A child at (20, 100) receives the background from (20, 100) onward at
                // its DC's origin.
                SetViewportOrgEx(dc, -place.left, -place.top, &old);
                background_.Paint(dc, DeviceBitsPerPixel(dc));
                SetViewportOrgEx(dc, old.x, old.y, nullptr);
            }
            return 1;
        }
        case WM_PARENTNOTIFY:
            // A new control goes beneath the others: put the background back
            // beneath it, so the controls keep the order they were made in
            // (the Tab order) and show over the background.
            if (LOWORD(wParam) == WM_CREATE && reinterpret_cast<HWND>(lParam) != background_.Handle())
                SetWindowPos(background_.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        case kMsgPreviewKey:
            return PreviewKey(static_cast<UINT>(lParam), wParam) ? 1 : 0;
        case kMsgQueryFocusCues:
            return focusCues_ ? 1 : 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (PreviewKey(message, wParam)) return 0;
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK TSkinForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_NCCREATE find no form in the user data and go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TSkinForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TSkinForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form) return DefWindowProcA(window, message, wParam, lParam);
    // After this the window no longer points at the form, so the destructor does not call
    // DestroyWindow on a dead handle.
    if (message == WM_NCDESTROY) {
        form->window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

void DispatchWithPreview(const MSG& msg) {
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
                     msg.message == WM_SYSKEYUP;
    // Skinned controls and the window itself show their keys to the window already.
    if (key && msg.hwnd && !IsSkinnedControl(msg.hwnd)) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        // A key aimed at the root itself goes on to its HandleMessage, which previews it there. A
        // nonzero answer from the root drops the message untranslated.
        if (root && root != msg.hwnd && SendMessageA(root, kMsgPreviewKey, msg.wParam, msg.message)) return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

bool CreateButton(TBaseBtn& button, HWND parent, const TControlPlace& place, const TBaseBtnProps& look) {
    // A positive text number looks up the window text with the place's default; otherwise the
    // default itself is used, or an empty text when it is null.
    const std::string text = place.TextNumber > 0 ? WindowText(place.TextNumber, place.DefaultText)
                                                  : std::string(place.DefaultText ? place.DefaultText : "");
    if (!button.Create(parent, place.Id, place.Left, place.Top, place.Width, place.Height, text)) return false;
    button.SetProps(look);
    return true;
}

}  // namespace Purlex
