// The skinned push button: a face with its shadow, a glyph for the up, down
// and disabled states and a one-line caption, all placed by fractions of the
// button's width (X) and height (Y) so one set of values serves any size.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "Gdi.h"
#include "GraphicControl.h"
#include "SkinImage.h"

namespace Purlex {

struct TBrushProps {
    COLORREF Color = RGB(255, 255, 255);
    bool Clear = false;  // brush style clear: nothing is filled
    bool operator==(const TBrushProps&) const = default;
};

struct TPenProps {
    COLORREF Color = RGB(0, 0, 0);
    int Style = PS_SOLID;  // PS_NULL: clear
    int Width = 1;
    int Mode = R2_COPYPEN;  // R2_MASKPEN for "mask"
    bool operator==(const TPenProps&) const = default;
};

struct TFontProps {
    std::string Name = "Tahoma";
    int Height = -11;  // 8 points at 96 dots per inch
    bool Bold = false;
    COLORREF Color = RGB(0, 0, 0);
    bool operator==(const TFontProps&) const = default;
};

// A font of given values, made again only when they change: making a font
// costs more than the rest of a paint.
class TFontCache {
public:
    HFONT Get(const TFontProps& props);

private:
    GdiFont font_;
    TFontProps madeFor_;
};

// The button's published values with their defaults (pictures, caption and
// the enabled state have setters of their own).
struct TBaseBtnProps {
    TBrushProps Brush;
    bool ButtonIsDown = false;
    bool ButtonIsHot = false;
    COLORREF CaptionPenColor = RGB(0, 0, 0);
    bool CaptionPenVisible = false;
    double CaptionXOffset = 0, CaptionYOffset = 0;
    int CaptionXRound = 0, CaptionYRound = 0;
    double FaceHeight = 0.5;
    bool FaceVisible = true;
    double FaceWidth = 0.8;
    double FaceXOffset = 0, FaceYOffset = 0;
    TFontProps Font;
    bool GlyphCentered = false;
    double GlyphHeight = 0.8;
    bool GlyphStretched = false;
    bool GlyphUpIsGlyphDown = false;
    double GlyphWidth = 0.2;
    double GlyphXOffset = 0, GlyphYOffset = 0;
    TPenProps Pen;
    COLORREF ShadowColor = RGB(128, 128, 128);
    double ShadowXOffset = 0, ShadowYOffset = 0;
    bool operator==(const TBaseBtnProps&) const = default;
};

class TBaseBtn : public GGraphicControl {
public:
    static constexpr int kDefaultWidth = 120;
    static constexpr int kDefaultHeight = 40;

    const TBaseBtnProps& Props() const { return props_; }
    // Repaints when anything changed.
    void SetProps(const TBaseBtnProps& props);
    void SetButtonIsDown(bool down);

    const TPicture& GlyphUp() const { return glyphUp_; }
    const TPicture& GlyphDown() const { return glyphDown_; }
    const TPicture& GlyphDisabled() const { return glyphDisabled_; }
    void SetGlyphUp(const TPicture& picture);
    void SetGlyphDown(const TPicture& picture);
    void SetGlyphDisabled(const TPicture& picture);

    // A tooltip over the button; empty removes it.
    void SetHint(const std::string& hint);
    const std::string& Hint() const { return hint_; }

    // Held down by the mouse or the space bar (not `ButtonIsDown`).
    bool Pressed() const { return pressed_; }
    // What the button does when clicked: the mouse released over it, Space
    // released, or Enter through its window.
    void Click();

    void Paint(HDC dc, int bitsPerPixel) override;

    std::function<void(TBaseBtn& sender)> OnClick;
    std::function<void(TBaseBtn& sender)> OnDblClick;

protected:
    const char* ClassName() const override { return "TBaseBtn"; }
    HCURSOR ClassCursor() const override;
    DWORD ExtraStyle() const override { return WS_TABSTOP; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleKey(UINT message, WPARAM key) override;

private:
    void SetPressed(bool pressed);
    void PaintGlyph(HDC dc, const TPicture& glyph, double dx, double dy) const;

    TBaseBtnProps props_;
    TFontCache font_;
    TPicture glyphUp_, glyphDown_, glyphDisabled_;
    bool pressed_ = false;
    bool spaceDown_ = false;
    std::string hint_;
    HWND tooltip_ = nullptr;
};

// The program's two cursors: "HandCursor" (every button) and
// "HandNoFingersCursor", loaded once.
HCURSOR HandCursor();
HCURSOR HandNoFingersCursor();

}  // namespace Purlex
