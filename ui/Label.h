// A transparent text over a skinned window: word-wrapped within its fixed
// box and cut off at its lower edge; ampersands are shown as they are.
#pragma once

#include "BaseBtn.h"
#include "GraphicControl.h"

namespace Purlex {

class TLabel : public GGraphicControl {
public:
    void SetFont(const TFontProps& font);
    void Paint(HDC dc, int bitsPerPixel) override;

protected:
    const char* ClassName() const override { return "TLabel"; }

private:
    TFontProps font_;
    TFontCache fontCache_;
};

}  // namespace Purlex
