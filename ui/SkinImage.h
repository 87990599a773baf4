// Skin pictures: a loose bitmap file under the folder "I" beside the program
// when there is one, else the built-in bitmap of the same name ("...256" on
// displays of exactly 8 bits per pixel).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "Gdi.h"

namespace Purlex {

// A bitmap shared by the controls that show it; empty when there is none.
class TPicture {
public:
    TPicture() = default;
    // Takes the bitmap over.
    static TPicture FromBitmap(HBITMAP bitmap);

    bool Empty() const { return !shared_; }
    HBITMAP Handle() const { return shared_ ? shared_->Bitmap.get() : nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    bool operator==(const TPicture& other) const { return Handle() == other.Handle(); }

    // The picture at 32 bits per pixel in a memory DC of its own, made on
    // first use and shared by every copy of the picture; nullptr when it
    // cannot be made. Copying it is a plain copy into a 32-bit target,
    // where the picture itself would be converted pixel by pixel.
    HDC ReadyCopy32() const;

private:
    struct Shared {
        GdiBitmap Bitmap;
        std::unique_ptr<OffscreenCanvas> Copy32;
    };
    std::shared_ptr<Shared> shared_;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
};

// The built-in bitmap's name at a colour depth: `resource` + "256" at
// exactly 8 bits per pixel, else `resource`.
std::string SkinResourceName(const std::string& resource, int bitsPerPixel);

// A built-in bitmap with its colour table; empty when there is none.
TPicture BuiltInBitmap(const std::string& resource);

// `file` (e.g. "I\but_up.bmp") in `folder` when it exists and reads as a
// bitmap, else the built-in bitmap for the colour depth; empty when neither.
TPicture SkinImage(const std::string& folder, const std::string& file, const std::string& resource, int bitsPerPixel);
// The same for the program folder and the display `window` is on.
TPicture SkinImage(HWND window, const std::string& file, const std::string& resource);

// Copies a picture pixel for pixel to (x, y) of `dc`.
void DrawPicture(HDC dc, const TPicture& picture, int x, int y);
// Stretches a picture over a box, colour on colour.
void StretchPicture(HDC dc, const TPicture& picture, int x, int y, int width, int height);

}  // namespace Purlex
