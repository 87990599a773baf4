// The palette that keeps the skin right on displays of 256 colours or fewer:
// built once from the colour tables of the built-in bitmaps "PAL16" (4 bits
// per pixel) and "PAL256" (8 bits per pixel).
#pragma once

#include <windows.h>

namespace Purlex {

// Bits per pixel of the display the window is on (of the screen for none).
int DisplayBitsPerPixel(HWND window);
// Bits per pixel of what drawing into `dc` writes: those of its bitmap for a
// memory DC, else its device's (asking the device costs a trip to the
// window system under Wine, the bitmap nothing).
int DeviceBitsPerPixel(HDC dc);

// The palette in force at a colour depth: "PAL16" below 8 bits per pixel,
// "PAL256" at exactly 8, none above (and none when the bitmap is missing).
// Built on first use; lives until the program ends.
HPALETTE SharedPalette(int bitsPerPixel);

// Selects and realises the shared palette for a paint on a display of 8 bits
// per pixel or fewer; the previous palette comes back at the end of the scope.
class SharedPaletteScope {
public:
    SharedPaletteScope(HDC dc, int bitsPerPixel);
    ~SharedPaletteScope();
    SharedPaletteScope(const SharedPaletteScope&) = delete;
    SharedPaletteScope& operator=(const SharedPaletteScope&) = delete;

private:
    HDC dc_;
    HPALETTE old_ = nullptr;
};

// The changes of the display's format the skinned windows have seen: what
// was made for the display (a paint canvas, its bits per pixel) is made
// again when this has moved on.
unsigned DisplayGeneration();

// The answer of a skinned window to the palette messages (WM_QUERYNEWPALETTE,
// WM_PALETTECHANGED): realise the shared palette and repaint; and to a new
// display format (WM_DISPLAYCHANGE): count it and repaint. True when the
// message was one of them; `result` is then its answer.
bool AnswerPaletteQuery(HWND window, UINT message, WPARAM wParam, LRESULT& result);

}  // namespace Purlex
