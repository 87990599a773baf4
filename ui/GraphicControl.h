// The base of the skinned controls: a child window of its own class, with
// its caption as window text and a control id, so that the keyboard, tests
// and screen readers find it. It paints over what its window shows beneath
// it (the window's colour and background picture), as a control without a
// window of its own would.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Gdi.h"

namespace Purlex {

// Messages a skinned control sends to the window it sits on.
// Paint what lies beneath the control into the DC (wParam), whose origin is
// the control's top left corner; lParam is the control. Nonzero when done.
inline constexpr UINT kMsgPaintUnder = WM_USER + 0x140;
// A key message (lParam: WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP;
// wParam: the key) seen first by the window, as a keyboard preview. Nonzero
// when the window handled it.
inline constexpr UINT kMsgPreviewKey = WM_USER + 0x141;
// Nonzero when the window shows focus frames (after the keyboard was used).
inline constexpr UINT kMsgQueryFocusCues = WM_USER + 0x142;

class GGraphicControl {
public:
    using MouseInOutEvent = std::function<void(GGraphicControl& sender)>;
    using MouseEvent = std::function<void(GGraphicControl& sender, UINT message, POINT at)>;

    GGraphicControl() = default;
    virtual ~GGraphicControl();
    GGraphicControl(const GGraphicControl&) = delete;
    GGraphicControl& operator=(const GGraphicControl&) = delete;

    // Creates the child window at (x, y) of `parent`, visible.
    bool Create(HWND parent, int id, int x, int y, int width, int height, const std::string& caption = "");
    HWND Handle() const { return window_; }
    int Id() const;
    int Width() const;
    int Height() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    void Invalidate() const;

    // Paints the control into `dc` (origin at its top left) for a display
    // of `bitsPerPixel`; WM_PAINT calls it over what lies beneath.
    virtual void Paint(HDC dc, int bitsPerPixel) = 0;

    MouseInOutEvent OnMouseIn;
    MouseInOutEvent OnMouseOut;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseMove;
    MouseEvent OnMouseUp;

protected:
    virtual const char* ClassName() const = 0;
    virtual HCURSOR ClassCursor() const { return LoadCursor(nullptr, IDC_ARROW); }
    virtual DWORD ExtraStyle() const { return 0; }
    // The control's messages; the base handles painting, the mouse in/out
    // events and the keyboard preview.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A key that the window's preview left to the control.
    virtual bool HandleKey(UINT /*message*/, WPARAM /*key*/) { return false; }
    // Whether the window shows focus frames now.
    bool FocusCuesShown() const;
    bool MouseInside() const { return mouseInside_; }
    // Whether the control has the keyboard focus (known from its messages:
    // asking the system costs a trip to the window system under Wine).
    bool Focused() const { return focused_; }

private:
    friend bool IsSkinnedControl(HWND window);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PaintWindow();

    HWND window_ = nullptr;
    bool mouseInside_ = false;
    bool focused_ = false;
    std::unique_ptr<OffscreenCanvas> canvas_;  // kept from paint to paint
    int canvasBits_ = 0;                       // the display's when it was made
    unsigned canvasGeneration_ = 0;
};

// Whether a window is one of the skinned controls, and a skinned button.
bool IsSkinnedControl(HWND window);
bool IsSkinnedButton(HWND window);

// Rounds a position to the nearest integer, halves to even.
int RoundHalfEven(double value);

}  // namespace Purlex
