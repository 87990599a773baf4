/*
 * Paints the label's caption in its font and colour, with a transparent background over what lies
 * beneath, wrapped within the control's box.
 */
#include "Label.h"

#include "Gdi.h"

namespace Purlex {

void TLabel::SetFont(const TFontProps& font) {
    // An equal font returns early, so setting the same font does not repaint.
    if (font == font_) return;
    font_ = font;
    Invalidate();
}

void TLabel::Paint(HDC dc, int /*bitsPerPixel*/) {
    const std::string text = Caption();
    SelectedObject selected(dc, fontCache_.Get(font_));
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font_.Color);
    RECT box{0, 0, Width(), Height()};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
    SetBkMode(dc, oldBk);
}

}  // namespace Purlex
