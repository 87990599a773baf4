// The picture control that covers a window's client area: a picture drawn by
// one of five styles, then a rectangle over the whole control with the
// background's pen and brush.
#pragma once

#include <windows.h>

#include <functional>

#include "BaseBtn.h"
#include "GraphicControl.h"
#include "SkinImage.h"

namespace Purlex {

enum TImageDrawStyle { idsAlongside, idsCenter, idsHide, idsStretch, idsTopLeft };

// What a TBkControl draws; any change fires OnChange.
class TBackground {
public:
    const TBrushProps& Brush() const { return brush_; }
    const TPicture& Image() const { return image_; }
    TImageDrawStyle ImageDrawStyle() const { return drawStyle_; }
    const TPenProps& Pen() const { return pen_; }

    void SetBrush(const TBrushProps& brush);
    void SetImage(const TPicture& image);
    void SetImageDrawStyle(TImageDrawStyle style);
    void SetPen(const TPenProps& pen);

    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange) OnChange();
    }

    TBrushProps brush_;
    TPicture image_;
    TImageDrawStyle drawStyle_ = idsAlongside;
    TPenProps pen_;
};

class TBkControl : public GGraphicControl {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 100;

    TBkControl();
    TBackground& Background() { return background_; }
    const TBackground& Background() const { return background_; }

    void Paint(HDC dc, int bitsPerPixel) override;

protected:
    const char* ClassName() const override { return "TBkControl"; }

private:
    TBackground background_;
    bool painting_ = false;  // a paint of this control is in progress
};

}  // namespace Purlex
