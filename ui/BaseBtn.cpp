/*
 * Paints and drives the skinned push button. Each setter stores its value and repaints only when
 * something changed. Paint runs on the offscreen canvas that GGraphicControl prepares, and draws
 * the shadow, face, glyph, caption and focus rectangle at places worked out from fractions of the
 * client size with RoundHalfEven. The mouse buttons and the space bar set the pressed state, and a
 * release over the button calls Click, which does nothing while the button is disabled. The
 * tooltip window is made on the first non-empty hint and is destroyed with the button.
 */
#include "BaseBtn.h"

#include <commctrl.h>

#include "Gdi.h"
#include "SharedPalette.h"

namespace Purlex {

namespace {

constexpr COLORREF kFrameGrey = RGB(128, 128, 128);
constexpr COLORREF kFrameWhite = RGB(255, 255, 255);

GdiPen MakePen(const TPenProps& pen, COLORREF color) {
    return GdiPen(CreatePen(pen.Style, pen.Width, color));
}

HBRUSH MakeBrushHandle(const TBrushProps& brush, COLORREF color) {
    return brush.Clear ? nullptr : CreateSolidBrush(color);
}

// Draws the five-point path in two colours: the segments 0→1→2 in `first` and 2→3→4 in `second`,
// so each colour covers two adjacent sides. Grey from the top-right corner through top-left to
// bottom-left gives grey top and left edges and white bottom and right edges, a sunken frame.
void FrameLines(HDC dc, COLORREF first, COLORREF second, const POINT (&path)[5]) {
    GdiPen a(CreatePen(PS_SOLID, 1, first));
    GdiPen b(CreatePen(PS_SOLID, 1, second));
    // Paint has already set the button's pen mode (R2_MASKPEN in some looks), so the frame is
    // drawn in copy mode to keep its exact colours.
    const int oldMode = SetROP2(dc, R2_COPYPEN);
    SelectedObject selected(dc, a.get());
    MoveToEx(dc, path[0].x, path[0].y, nullptr);
    LineTo(dc, path[1].x, path[1].y);
    LineTo(dc, path[2].x, path[2].y);
    SelectObject(dc, b.get());
    LineTo(dc, path[3].x, path[3].y);
    LineTo(dc, path[4].x, path[4].y);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SetROP2(dc, oldMode);
}

}  // namespace

HCURSOR HandCursor() {
    // The static is initialised on the first call only. If the executable has no such cursor
    // resource, the system hand is used instead.
    static const HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), "HandCursor");
    return cursor ? cursor : LoadCursor(nullptr, IDC_HAND);
}

HCURSOR HandNoFingersCursor() {
    static const HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), "HandNoFingersCursor");
    return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}

HCURSOR TBaseBtn::ClassCursor() const {
    return HandCursor();
}

void TBaseBtn::SetProps(const TBaseBtnProps& props) {
    // The defaulted == compares every field, including the nested brush, pen and font values, so
    // setting identical values causes no repaint.
    if (props == props_) return;
    props_ = props;
    Invalidate();
}

void TBaseBtn::SetButtonIsDown(bool down) {
    // Goes through SetProps so that setting the same state again does not repaint.
    TBaseBtnProps props = props_;
    props.ButtonIsDown = down;
    SetProps(props);
}

void TBaseBtn::SetGlyphUp(const TPicture& picture) {
    if (picture == glyphUp_) return;
    glyphUp_ = picture;
    Invalidate();
}

void TBaseBtn::SetGlyphDown(const TPicture& picture) {
    if (picture == glyphDown_) return;
    glyphDown_ = picture;
    Invalidate();
}

void TBaseBtn::SetGlyphDisabled(const TPicture& picture) {
    if (picture == glyphDisabled_) return;
    glyphDisabled_ = picture;
    Invalidate();
}

void TBaseBtn::SetHint(const std::string& hint) {
    hint_ = hint;
    // The tooltip is created only once, on the first non-empty hint. An empty hint before that
    // creates nothing, and SetHint then just stores the text.
    if (!tooltip_ && !hint.empty()) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&init);
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    }
    if (!tooltip_) return;
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes the button's whole window the tool. TTF_SUBCLASS lets the tooltip see the
    // mouse messages itself, so this code never relays them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = const_cast<char*>(hint_.c_str());
    // The old tool is deleted first so a changed text replaces it. An empty hint leaves it
    // deleted, which removes the tooltip.
    SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (!hint_.empty()) SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void TBaseBtn::Click() {
    // Every path to a click passes through here (mouse, space bar, direct call), so a disabled
    // button never fires OnClick.
    if (!Enabled()) return;
    if (OnClick) OnClick(*this);
}

void TBaseBtn::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Invalidate();
}

// dx and dy are extra fractions added to the offsets; Paint passes the shadow offset to move the
// glyph when the button is down. Stretched mode fills a fractional rectangle. For example, with w
// = 120, GlyphXOffset 0, GlyphWidth 1 and dx 0.01, left = RoundHalfEven(1.2) = 1 and right =
// RoundHalfEven(121.2) = 121, so the glyph is 120 pixels wide. The other modes draw the picture at
// its own size.
void TBaseBtn::PaintGlyph(HDC dc, const TPicture& glyph, double dx, double dy) const {
    if (glyph.Empty()) return;
    const int w = Width(), h = Height();
    const TBaseBtnProps& p = props_;
    if (p.GlyphStretched) {
        const int left = RoundHalfEven((p.GlyphXOffset + dx) * w), top = RoundHalfEven((p.GlyphYOffset + dy) * h);
        const int right = RoundHalfEven((p.GlyphXOffset + p.GlyphWidth + dx) * w);
        const int bottom = RoundHalfEven((p.GlyphYOffset + p.GlyphHeight + dy) * h);
        StretchPicture(dc, glyph, left, top, right - left, bottom - top);
    } else if (p.GlyphCentered) {
        // Integer halving: a glyph 100 pixels wide on a 120-pixel button starts at 10, plus the
        // shift.
        DrawPicture(dc, glyph, (w - glyph.Width()) / 2 + RoundHalfEven(dx * w),
                    (h - glyph.Height()) / 2 + RoundHalfEven(dy * h));
    } else {
        DrawPicture(dc, glyph, RoundHalfEven((p.GlyphXOffset + dx) * w), RoundHalfEven((p.GlyphYOffset + dy) * h));
    }
}

HFONT TFontCache::Get(const TFontProps& props) {
    // Any difference makes the font again, including Color, which CreateFontA does not use. reset
    // frees the previous font.
    if (!font_ || !(madeFor_ == props)) {
        font_.reset(CreateFontA(props.Height, 0, 0, 0, props.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, props.Name.c_str()));
        madeFor_ = props;
    }
    return font_.get();
}

// The drawing order is shadow, face, glyph and frame, then the caption on top, then the focus
// rectangle. Each object selected here goes back when its SelectedObject leaves scope.
void TBaseBtn::Paint(HDC dc, int bitsPerPixel) {
    const int w = Width(), h = Height();
    const TBaseBtnProps& p = props_;
    auto X = [w](double f) { return RoundHalfEven(f * w); };
    auto Y = [h](double f) { return RoundHalfEven(f * h); };
    // ButtonIsDown latches the down look even without mouse or keyboard input.
    const bool pressed = pressed_ || p.ButtonIsDown;
    const bool enabled = Enabled();

    // 1, 2: palette, then the button's brush, pen and font.
    SharedPaletteScope palette(dc, bitsPerPixel);
    // A clear brush yields a null handle. The null stock brush is selected instead, so RoundRect
    // draws outlines only.
    GdiBrush brush(MakeBrushHandle(p.Brush, p.Brush.Color));
    GdiPen pen = MakePen(p.Pen, p.Pen.Color);

    SelectedObject selectedBrush(dc, brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
    SelectedObject selectedPen(dc, pen.get());
    SelectedObject selectedFont(dc, font_.Get(p.Font));
    const int oldRop = SetROP2(dc, p.Pen.Mode);

    // The shadow rectangle is the face rectangle moved by the shadow offset. On a 13-pixel title
    // button, left = X(0.05) = RoundHalfEven(0.65) = 1 and right = X(1.0) = 13, while the face
    // spans 0 to X(0.95) = RoundHalfEven(12.35) = 12.
    const int shadowLeft = X(p.FaceXOffset + p.ShadowXOffset), shadowTop = Y(p.FaceYOffset + p.ShadowYOffset);
    const int shadowRight = X(p.FaceXOffset + p.FaceWidth + p.ShadowXOffset);
    const int shadowBottom = Y(p.FaceYOffset + p.FaceHeight + p.ShadowYOffset);

    // 3: the shadow, in its colour, then the brush and pen colours back.
    if (!pressed && p.FaceVisible) {
        // The shadow is drawn only when the button is up: when down, the face itself moves into
        // the shadow's place.
        GdiBrush shadowBrush(MakeBrushHandle(p.Brush, p.ShadowColor));
        GdiPen shadowPen = MakePen(p.Pen, p.ShadowColor);
        SelectObject(dc, shadowBrush ? static_cast<HGDIOBJ>(shadowBrush.get()) : GetStockObject(NULL_BRUSH));
        SelectObject(dc, shadowPen.get());
        RoundRect(dc, shadowLeft, shadowTop, shadowRight, shadowBottom, p.CaptionXRound, p.CaptionYRound);
        // The button's own brush and pen are selected back before the shadow objects are deleted
        // at the end of this block.
        SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
        SelectObject(dc, pen.get());
    }
    // When FaceVisible is false nothing is drawn here, so faceless looks show only their glyph and
    // frames.
    auto face = [&](int left, int top, int right, int bottom) {
        if (p.FaceVisible) RoundRect(dc, left, top, right, bottom, p.CaptionXRound, p.CaptionYRound);
    };
    const int faceLeft = X(p.FaceXOffset), faceTop = Y(p.FaceYOffset);
    const int faceRight = X(p.FaceXOffset + p.FaceWidth), faceBottom = Y(p.FaceYOffset + p.FaceHeight);
    if (enabled && pressed) {
        // 4: face in the shadow's place, the down glyph displaced, a sunken frame.
        face(shadowLeft, shadowTop, shadowRight, shadowBottom);
        // GlyphUpIsGlyphDown picks the up picture for the down state. If the chosen picture is
        // empty, no glyph is drawn while the button is pressed.
        if (!glyphDown_.Empty() && !p.GlyphUpIsGlyphDown)
            PaintGlyph(dc, glyphDown_, p.ShadowXOffset, p.ShadowYOffset);
        else if (!glyphUp_.Empty() && p.GlyphUpIsGlyphDown)
            PaintGlyph(dc, glyphUp_, p.ShadowXOffset, p.ShadowYOffset);
        // The sunken frame is drawn only for faceless buttons, which have no moving face to show
        // the press.
        if (!p.FaceVisible)
            FrameLines(dc, kFrameGrey, kFrameWhite, {{w - 1, 0}, {0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}});
    } else if (enabled) {
        // 5: face, up glyph, and the raised frame of a hot button without a face.
        face(faceLeft, faceTop, faceRight, faceBottom);
        PaintGlyph(dc, glyphUp_, 0, 0);
        // The raised frame is the sunken one mirrored: white top and left, grey bottom and right.
        if (!p.FaceVisible && p.ButtonIsHot)
            FrameLines(dc, kFrameWhite, kFrameGrey, {{0, h - 1}, {0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}});
    } else {
        // 6: disabled.
        face(faceLeft, faceTop, faceRight, faceBottom);
        // A disabled button ignores the pressed state and ButtonIsDown, and draws its glyph
        // unshifted.
        PaintGlyph(dc, glyphDisabled_, 0, 0);
    }
    SetROP2(dc, oldRop);

    // 7: the caption, one line, neither clipped nor wrapped.
    const std::string caption = Caption();
    if (!caption.empty()) {
        // The caption moves with the face and glyph by the shadow offset only when the button is
        // pressed and enabled.
        const double dx = pressed && enabled ? p.ShadowXOffset : 0, dy = pressed && enabled ? p.ShadowYOffset : 0;
        const int x = X(p.CaptionXOffset + dx), y = Y(p.CaptionYOffset + dy);
        const int oldBk = SetBkMode(dc, TRANSPARENT);
        // The caption pen draws the text a second time, one pixel up and left, beneath the main
        // text.
        if (p.CaptionPenVisible) {
            SetTextColor(dc, p.CaptionPenColor);
            TextOutA(dc, x - 1, y - 1, caption.c_str(), static_cast<int>(caption.size()));
        }
        // A disabled button uses the system grey text colour instead of the font's colour.
        SetTextColor(dc, enabled ? p.Font.Color : GetSysColor(COLOR_GRAYTEXT));
        TextOutA(dc, x, y, caption.c_str(), static_cast<int>(caption.size()));
        SetBkMode(dc, oldBk);
    }

    // Beyond the mouse look: where the keyboard is, once it is used.
    if (Focused() && FocusCuesShown() && w > 6 && h > 6) {
        // The rectangle is inset by 2 pixels and skipped on buttons of 6 pixels or less.
        // DrawFocusRect combines with what is there, so fixed black and white colours keep its
        // pattern the same on every button.
        RECT focus{2, 2, w - 2, h - 2};
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
}

LRESULT TBaseBtn::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        // With CS_DBLCLKS, the second click of a quick pair arrives as WM_LBUTTONDBLCLK, not
        // WM_LBUTTONDOWN. Treating it as a press keeps that click working.
        case WM_LBUTTONDBLCLK: {
            // The coordinates are signed shorts, so while the mouse is captured, points left of or
            // above the button come out negative.
            const POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            if (message == WM_LBUTTONDBLCLK && OnDblClick) OnDblClick(*this);
            if (OnMouseDown) OnMouseDown(*this, message, at);
            // Capture makes the release arrive here even when the mouse has left the button.
            SetCapture(Handle());
            SetPressed(true);
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            // Read before ReleaseCapture, because releasing sends WM_CAPTURECHANGED, which clears
            // pressed_.
            const bool wasPressed = pressed_;
            if (GetCapture() == Handle()) ReleaseCapture();
            if (OnMouseUp) OnMouseUp(*this, message, at);
            SetPressed(false);
            // A release outside the client area cancels the click. Only the left button clicks.
            const bool over = at.x >= 0 && at.y >= 0 && at.x < Width() && at.y < Height();
            if (message == WM_LBUTTONUP && wasPressed && over) Click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Capture lost to another window drops the pressed look without a click.
            SetPressed(false);
            return 0;
        case WM_KILLFOCUS:
            // Clearing spaceDown_ means a space released after the focus returns does not click.
            spaceDown_ = false;
            SetPressed(false);
            break;
        case WM_DESTROY:
            if (tooltip_) DestroyWindow(tooltip_);
            tooltip_ = nullptr;
            break;
        default:
            break;
    }
    return GGraphicControl::HandleMessage(message, wParam, lParam);
}

// The base calls this for key messages the parent did not take. Space down presses the button, and
// auto-repeat just sets it again. Space up clicks only if this button saw the matching key-down.
// Every other key returns false, so it goes on to DefWindowProcA.
bool TBaseBtn::HandleKey(UINT message, WPARAM key) {
    if (key != VK_SPACE) return false;
    if (message == WM_KEYDOWN) {
        spaceDown_ = true;
        SetPressed(true);
        return true;
    }
    if (message == WM_KEYUP && spaceDown_) {
        spaceDown_ = false;
        SetPressed(false);
        Click();
        return true;
    }
    return false;
}

}  // namespace Purlex
