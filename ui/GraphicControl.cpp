/*
 * The base for owner-drawn child controls. Create registers one window class per ClassName and
 * passes the object through lpCreateParams. WindowProc links the window to the object at
 * WM_NCCREATE through GWLP_USERDATA, unlinks it at WM_NCDESTROY, and sends everything in between
 * to the virtual HandleMessage. Painting uses a cached offscreen canvas: the parent paints what
 * lies underneath (kMsgPaintUnder), the subclass's Paint draws on top, and the result is blitted
 * to the screen. Keys go to the parent first (kMsgPreviewKey) and then to HandleKey.
 */
#include "GraphicControl.h"

#include <cmath>
#include <set>

#include "Gdi.h"
#include "SharedPalette.h"

namespace Purlex {

// Rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -0.5 (floor -1, odd) gives 0.
// Other values round to the nearest integer, as 0.65 gives 1.
int RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return static_cast<int>(lower) + 1;
    if (fraction < 0.5) return static_cast<int>(lower);
    // The cast to long long keeps the parity test right for negatives: -1 % 2 is -1, which is not
    // 0, so it counts as odd.
    return static_cast<int>(lower) + (static_cast<long long>(lower) % 2 != 0 ? 1 : 0);
}

bool IsSkinnedControl(HWND window) {
    // A control counts as skinned by its window procedure, whatever its class name.
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == &GGraphicControl::WindowProc;
}

bool IsSkinnedButton(HWND window) {
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    return IsSkinnedControl(window) && lstrcmpA(name, "TBaseBtn") == 0;
}

GGraphicControl::~GGraphicControl() {
    if (window_) {
        // The link is cleared first, so messages sent during DestroyWindow go to DefWindowProcA
        // and not to an object already being torn down.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

bool GGraphicControl::Create(HWND parent, int id, int x, int y, int width, int height, const std::string& caption) {
    // This set lists the class names registered by this process. An already existing class also
    // counts as registered. The cursor is fixed at registration, so ClassCursor is asked once per
    // class.
    static std::set<std::string> registered;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered.count(ClassName())) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = ClassCursor();
        wc.lpszClassName = ClassName();
        if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
        registered.insert(ClassName());
    }
    // Passing `this` lets WindowProc set window_ at WM_NCCREATE, before CreateWindowExA has
    // returned.
    window_ =
        CreateWindowExA(0, ClassName(), caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ExtraStyle(), x, y,
                        width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    return window_ != nullptr;
}

int GGraphicControl::Id() const {
    return GetDlgCtrlID(window_);
}

int GGraphicControl::Width() const {
    RECT r{};
    GetClientRect(window_, &r);
    // A client rectangle always starts at (0, 0), so right is the width.
    return r.right;
}

int GGraphicControl::Height() const {
    RECT r{};
    GetClientRect(window_, &r);
    return r.bottom;
}

std::string GGraphicControl::Caption() const {
    // One extra character for the terminator. The string is then cut to the number of characters
    // actually copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window_)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void GGraphicControl::SetCaption(const std::string& caption) {
    if (caption == Caption()) return;
    SetWindowTextA(window_, caption.c_str());
    Invalidate();
}

bool GGraphicControl::Enabled() const {
    return IsWindowEnabled(window_) != FALSE;
}

void GGraphicControl::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    EnableWindow(window_, enabled);
    Invalidate();
}

bool GGraphicControl::Visible() const {
    return (GetWindowLongA(window_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void GGraphicControl::SetVisible(bool visible) {
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

void GGraphicControl::Invalidate() const {
    // FALSE: no erase. PaintWindow covers the whole client area itself, and WM_ERASEBKGND is
    // swallowed.
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

bool GGraphicControl::FocusCuesShown() const {
    // A parent that ignores this message returns 0, which means no focus cues.
    return SendMessageA(GetParent(window_), kMsgQueryFocusCues, 0, 0) != 0;
}

void GGraphicControl::PaintWindow() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const int width = Width(), height = Height();
    // The canvas and the display's depth stay for the next paint: making a
    // bitmap the control's size costs more than painting the control, and
    // asking the depth a trip to the window system under Wine.
    if (!canvas_ || canvas_->width() != width || canvas_->height() != height ||
        canvasGeneration_ != DisplayGeneration()) {
        // The canvas is rebuilt only when the size or the display generation changes.
        canvas_ = std::make_unique<OffscreenCanvas>(dc, width, height);
        canvasBits_ = DeviceBitsPerPixel(dc);
        canvasGeneration_ = DisplayGeneration();
    }
    const int bits = canvasBits_;
    if (canvas_->valid()) {
        // Every paint starts from the state of a new DC.
        const int saved = SaveDC(canvas_->dc());
        {
            SharedPaletteScope palette(canvas_->dc(), bits);
            // A nonzero reply means the parent has painted what lies under the control. Otherwise
            // the area is filled with the system button-face colour.
            if (!SendMessageA(GetParent(window_), kMsgPaintUnder, reinterpret_cast<WPARAM>(canvas_->dc()),
                              reinterpret_cast<LPARAM>(window_))) {
                RECT all{0, 0, width, height};
                FillRect(canvas_->dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
            }
            Paint(canvas_->dc(), bits);
            SharedPaletteScope screenPalette(dc, bits);
            BitBlt(dc, 0, 0, width, height, canvas_->dc(), 0, 0, SRCCOPY);
        }
        RestoreDC(canvas_->dc(), saved);
    } else {
        // Creation failed. Dropping the canvas makes the next paint try again, and EndPaint still
        // validates the area.
        canvas_.reset();
    }
    EndPaint(window_, &ps);
}

LRESULT GGraphicControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintWindow();
            return 0;
        case WM_PRINTCLIENT:
            // Paints straight into the caller's DC, with no canvas and no parent underlay.
            Paint(reinterpret_cast<HDC>(wParam), DisplayBitsPerPixel(window_));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Focus, enabled state and text all change the look, so after default handling the
            // control repaints.
            focused_ = message == WM_SETFOCUS;
            [[fallthrough]];
        case WM_ENABLE:
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window_, message, wParam, lParam);
            Invalidate();
            return result;
        }
        case WM_MOUSEMOVE:
            if (!mouseInside_) {
                mouseInside_ = true;
                // Leave tracking is armed once per entry, and WM_MOUSELEAVE clears mouseInside_ so
                // the next move arms it again.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                TrackMouseEvent(&track);
                if (OnMouseIn) OnMouseIn(*this);
            }
            if (OnMouseMove) OnMouseMove(*this, message, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            // The base forwards only the left button. TBaseBtn handles all the buttons itself.
            const MouseEvent& handler = message == WM_LBUTTONDOWN ? OnMouseDown : OnMouseUp;
            if (handler) handler(*this, message, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
            return 0;
        }
        case WM_MOUSELEAVE:
            mouseInside_ = false;
            if (OnMouseOut) OnMouseOut(*this);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            // The parent sees the key and the message kind first; a nonzero reply consumes the
            // key.
            if (SendMessageA(GetParent(window_), kMsgPreviewKey, wParam, message)) return 0;
            if (HandleKey(message, wParam)) return 0;
            break;
        case WM_GETDLGCODE:
            // Asks the dialog manager to pass every key, including Enter and Tab, to the control.
            return DLGC_WANTALLKEYS;
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK GGraphicControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* control = static_cast<GGraphicControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        control->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<GGraphicControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE and after the link is cleared get default handling.
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        control->window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return control->HandleMessage(message, wParam, lParam);
}

}  // namespace Purlex
