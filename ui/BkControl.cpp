/*
 * Holds a control's background values and paints them. Each TBackground setter fires OnChange only
 * on a real change, and TBkControl wires OnChange to Invalidate. Paint first draws the picture in
 * the chosen style, then one rectangle over the whole control with the pen and brush, so a clear
 * brush leaves the picture showing and only the outline covers it.
 */
#include "BkControl.h"

#include "Gdi.h"
#include "SharedPalette.h"

namespace Purlex {

void TBackground::SetBrush(const TBrushProps& brush) {
    if (brush == brush_) return;
    brush_ = brush;
    Changed();
}

void TBackground::SetImage(const TPicture& image) {
    if (image == image_) return;
    image_ = image;
    Changed();
}

void TBackground::SetImageDrawStyle(TImageDrawStyle style) {
    if (style == drawStyle_) return;
    drawStyle_ = style;
    Changed();
}

void TBackground::SetPen(const TPenProps& pen) {
    if (pen == pen_) return;
    pen_ = pen;
    Changed();
}

TBkControl::TBkControl() {
    background_.OnChange = [this] { Invalidate(); };
}

void TBkControl::Paint(HDC dc, int bitsPerPixel) {
    // Guards against a second paint of the same control starting inside this one.
    if (painting_) return;
    painting_ = true;
    const int w = Width(), h = Height();
    const TPicture& image = background_.Image();
    if (!image.Empty()) {
        SharedPaletteScope palette(dc, bitsPerPixel);
        switch (background_.ImageDrawStyle()) {
            case idsAlongside:
                // The picture is tiled from the top-left corner, and tiles at the right and bottom
                // are cut off by the control's edge. A 100 × 100 control with a 30 × 40 picture
                // draws at x 0, 30, 60, 90 and y 0, 40, 80: 12 tiles.
                for (int x = 0; x < w; x += image.Width())
                    for (int y = 0; y < h; y += image.Height())
                        DrawPicture(dc, image, x, y);
                break;
            case idsCenter:
                // When the picture is larger than the control the offset is negative, so it is
                // cropped equally on both sides.
                DrawPicture(dc, image, (w - image.Width()) / 2, (h - image.Height()) / 2);
                break;
            case idsHide:
                break;
            case idsStretch:
                StretchPicture(dc, image, 0, 0, w - 1, h - 1);
                break;
            case idsTopLeft:
                DrawPicture(dc, image, 0, 0);
                break;
        }
    }
    const TPenProps& penProps = background_.Pen();
    const TBrushProps& brushProps = background_.Brush();
    GdiPen pen(CreatePen(penProps.Style, penProps.Width, penProps.Color));
    GdiBrush brush(brushProps.Clear ? nullptr : CreateSolidBrush(brushProps.Color));
    SelectedObject selectedPen(dc, pen.get());
    SelectedObject selectedBrush(dc, brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, penProps.Mode);
    // With a PS_NULL pen and a clear brush this draws nothing and the picture stays untouched.
    Rectangle(dc, 0, 0, w, h);
    SetROP2(dc, oldRop);
    painting_ = false;
}

}  // namespace Purlex
