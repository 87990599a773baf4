#include "Label.h"

#include "Gdi.h"

namespace Purlex {

void TLabel::SetFont(const TFontProps& font) {
    if (font == font_) return;
    font_ = font;
    Invalidate();
}

void TLabel::Paint(HDC dc, int /*bitsPerPixel*/) {
    const std::string text = Caption();
    GdiFont font(CreateFontA(font_.Height, 0, 0, 0, font_.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, font_.Name.c_str()));
    SelectedObject selected(dc, font.get());
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font_.Color);
    RECT box{0, 0, Width(), Height()};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
    SetBkMode(dc, oldBk);
}

}  // namespace Purlex
