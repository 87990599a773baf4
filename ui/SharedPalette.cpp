/*
 * Builds the shared palettes from built-in bitmaps and selects them into DCs for paints at 8 bits
 * per pixel or fewer. It also answers the palette messages and the display-change message of the
 * skinned windows. A counter raised on WM_DISPLAYCHANGE lets windows tell when what they made for
 * the old display must be made again.
 */
#include "SharedPalette.h"

#include <vector>

#include "Gdi.h"

namespace Purlex {

namespace {

// A logical palette of the colour table of a built-in bitmap.
HPALETTE PaletteOfResource(const char* name) {
    GdiBitmap bitmap(
        static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return nullptr;
    MemoryDc dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc.get(), bitmap.get());
    RGBQUAD colours[256];
    // The DIB section must be selected into the memory DC for GetDIBColorTable to read its table.
    // A bitmap with more than 8 bits per pixel has no table, so the count is 0 and no palette is
    // made.
    const UINT count = GetDIBColorTable(dc.get(), 0, 256, colours);
    if (count == 0) return nullptr;
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (UINT i = 0; i < count; ++i)
        palette->palPalEntry[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return CreatePalette(palette);
}

}  // namespace

int DisplayBitsPerPixel(HWND window) {
    WindowDc dc(window);
    return DeviceBitsPerPixel(dc.get());
}

int DeviceBitsPerPixel(HDC dc) {
    // A memory DC reports the screen's device caps, not those of its bitmap. For example, a 24-bit
    // bitmap in a memory DC on an 8-bit screen gives 24 here.
    if (GetObjectType(dc) == OBJ_MEMDC) {
        BITMAP target{};
        if (GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof target, &target)) return target.bmBitsPixel;
    }
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

HPALETTE SharedPalette(int bitsPerPixel) {
    // Built once and kept for the whole run, as every window shares them.
    static const HPALETTE pal16 = PaletteOfResource("PAL16");
    static const HPALETTE pal256 = PaletteOfResource("PAL256");
    if (bitsPerPixel < 8) return pal16;
    if (bitsPerPixel == 8) return pal256;
    return nullptr;
}

SharedPaletteScope::SharedPaletteScope(HDC dc, int bitsPerPixel) : dc_(dc) {
    // Above 8 bits per pixel no palette is selected, so old_ stays null and the destructor does
    // nothing.
    if (bitsPerPixel > 8) return;
    if (HPALETTE palette = SharedPalette(bitsPerPixel)) {
        old_ = SelectPalette(dc_, palette, FALSE);
        RealizePalette(dc_);
    }
}

SharedPaletteScope::~SharedPaletteScope() {
    if (old_) SelectPalette(dc_, old_, TRUE);
}

namespace {
unsigned g_displayGeneration = 0;  // the user-interface thread's only
}  // namespace

unsigned DisplayGeneration() {
    return g_displayGeneration;
}

bool AnswerPaletteQuery(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    if (message == WM_DISPLAYCHANGE) {
        ++g_displayGeneration;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        result = 0;
        return true;
    }
    if (message != WM_QUERYNEWPALETTE && message != WM_PALETTECHANGED) return false;
    result = 0;
    // This window's own realisation caused the broadcast, and realising again would start another
    // round of WM_PALETTECHANGED.
    if (message == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) == window) return true;
    HPALETTE palette = SharedPalette(DisplayBitsPerPixel(window));
    if (!palette) return true;
    WindowDc dc(window);
    // The palette is realised as a background palette for WM_PALETTECHANGED and as the foreground
    // one for WM_QUERYNEWPALETTE. It is deselected again right after realising.
    HPALETTE old = SelectPalette(dc.get(), palette, message == WM_PALETTECHANGED);
    const UINT changed = RealizePalette(dc.get());
    SelectPalette(dc.get(), old, TRUE);
    if (changed) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    result = TRUE;
    return true;
}

}  // namespace Purlex
