// Small owners for GDI objects and device contexts, and a selection that is
// undone when it goes out of scope.
#pragma once

#include <windows.h>

#include "WinHandle.h"

namespace Purlex {

template <typename T>
struct GdiObjectTraits {
    using Handle = T;
    static Handle Invalid() { return nullptr; }
    static bool Valid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static bool Valid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};

using GdiBitmap = Erasix::UniqueWin32<GdiObjectTraits<HBITMAP>>;
using GdiBrush = Erasix::UniqueWin32<GdiObjectTraits<HBRUSH>>;
using GdiPen = Erasix::UniqueWin32<GdiObjectTraits<HPEN>>;
using GdiFont = Erasix::UniqueWin32<GdiObjectTraits<HFONT>>;
using GdiPalette = Erasix::UniqueWin32<GdiObjectTraits<HPALETTE>>;
using MemoryDc = Erasix::UniqueWin32<MemoryDcTraits>;  // CreateCompatibleDC

// SelectObject for a scope.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    // False when the object could not be selected (a bitmap already in another DC).
    bool selected() const { return old_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// GetDC / ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A top-down DIB section without a colour table (16, 24 or 32 bits per
// pixel; 32 is the format of true-colour screens).
inline HBITMAP CreateTrueColourDib(HDC like, int width, int height, WORD bitsPerPixel = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width > 0 ? width : 1;
    info.bmiHeader.biHeight = -(height > 0 ? height : 1);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    void* bits = nullptr;
    return CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A memory bitmap selected into a memory device context compatible with
// `like`: for painting without flicker and for captures.
class OffscreenCanvas {
public:
    // A bitmap of the given size compatible with `like`.
    OffscreenCanvas(HDC like, int width, int height)
        : OffscreenCanvas(like, CreateCompatibleBitmap(like, width > 0 ? width : 1, height > 0 ? height : 1), width,
                          height) {}
    // Takes `bitmap` (of the given size) over.
    OffscreenCanvas(HDC like, HBITMAP bitmap, int width, int height)
        : dc_(CreateCompatibleDC(like)),
          bitmap_(bitmap),
          selected_(dc_.get(), bitmap_.get()),
          width_(width),
          height_(height) {}
    HDC dc() const { return dc_.get(); }
    bool valid() const { return dc_.valid() && bitmap_.valid(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    MemoryDc dc_;
    GdiBitmap bitmap_;
    SelectedObject selected_;
    int width_;
    int height_;
};

}  // namespace Purlex
