/*
 * Turns bitmaps, from loose files or built-in resources, into shared TPicture values and copies
 * them onto device contexts. FromBitmap takes ownership of a handle and records its size and
 * depth. SkinImage tries the file first and falls back to the resource named for the display's
 * depth. DrawPicture and StretchPicture get their source from PictureSource: on 32-bit targets it
 * prefers the picture's cached 32-bit copy, and otherwise it selects the bitmap itself into a
 * temporary memory DC.
 */
#include "SkinImage.h"

#include <optional>

#include "ProgramFolder.h"
#include "SharedPalette.h"

namespace Purlex {

namespace {

// Where a picture is copied from into `target`: its ready 32-bit copy for a
// 32-bit target, else the picture itself in a memory DC for this copy (at
// 8 bits per pixel or fewer the colours go through the target's palette).
class PictureSource {
public:
    // When ReadyCopy32 gives nullptr, the constructor takes the memory DC path, even on a 32-bit
    // target.
    PictureSource(HDC target, const TPicture& picture)
        : dc_(DeviceBitsPerPixel(target) == 32 ? picture.ReadyCopy32() : nullptr) {
        if (dc_) return;
        own_.reset(CreateCompatibleDC(target));
        selected_.emplace(own_.get(), picture.Handle());
        dc_ = own_.get();
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    MemoryDc own_;
    // Declared after own_, so it is destroyed first, while the memory DC it selected into still
    // exists.
    std::optional<SelectedObject> selected_;
};

}  // namespace

TPicture TPicture::FromBitmap(HBITMAP bitmap) {
    TPicture picture;
    if (!bitmap) return picture;
    DIBSECTION section{};
    BITMAP info{};
    // GetObjectA fills a whole DIBSECTION only for DIB sections. Any other bitmap gives a shorter
    // answer, so the plain BITMAP query follows.
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section) {
        info = section.dsBm;
    } else if (!GetObjectA(bitmap, sizeof info, &info)) {
        // The handle was handed over, so it is deleted even when it cannot be read.
        DeleteObject(bitmap);
        return picture;
    }
    picture.shared_ = std::make_shared<Shared>();
    picture.shared_->Bitmap.reset(bitmap);
    picture.width_ = info.bmWidth;
    // Bottom-up and top-down bitmaps alike get a positive height: -32 becomes 32.
    picture.height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    picture.bitsPerPixel_ = info.bmBitsPixel;
    return picture;
}

HDC TPicture::ReadyCopy32() const {
    if (!shared_) return nullptr;
    if (!shared_->Copy32) {
        auto copy =
            std::make_unique<OffscreenCanvas>(nullptr, CreateTrueColourDib(nullptr, width_, height_), width_, height_);
        if (!copy->valid()) return nullptr;
        MemoryDc source(CreateCompatibleDC(nullptr));
        SelectedObject selected(source.get(), Handle());
        // Nothing is kept when the picture could not be read now.
        if (!selected.selected() || !BitBlt(copy->dc(), 0, 0, width_, height_, source.get(), 0, 0, SRCCOPY))
            return nullptr;
        shared_->Copy32 = std::move(copy);
    }
    return shared_->Copy32->dc();
}

std::string SkinResourceName(const std::string& resource, int bitsPerPixel) {
    return bitsPerPixel == 8 ? resource + "256" : resource;
}

TPicture BuiltInBitmap(const std::string& resource) {
    return TPicture::FromBitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), resource.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

TPicture SkinImage(const std::string& folder, const std::string& file, const std::string& resource, int bitsPerPixel) {
    const std::string path = folder + file;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A directory with that name counts as no file.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A file that is no bitmap counts as missing: the built-in one serves.
        TPicture loose = TPicture::FromBitmap(static_cast<HBITMAP>(
            LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        if (!loose.Empty()) return loose;
    }
    return BuiltInBitmap(SkinResourceName(resource, bitsPerPixel));
}

TPicture SkinImage(HWND window, const std::string& file, const std::string& resource) {
    return SkinImage(Erasix::ProgramFolder(), file, resource, DisplayBitsPerPixel(window));
}

void DrawPicture(HDC dc, const TPicture& picture, int x, int y) {
    if (picture.Empty()) return;
    const PictureSource source(dc, picture);
    BitBlt(dc, x, y, picture.Width(), picture.Height(), source.dc(), 0, 0, SRCCOPY);
}

void StretchPicture(HDC dc, const TPicture& picture, int x, int y, int width, int height) {
    if (picture.Empty()) return;
    const PictureSource source(dc, picture);
    // COLORONCOLOR drops rows and columns instead of blending them. The previous mode is put back
    // afterwards.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, source.dc(), 0, 0, picture.Width(), picture.Height(), SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

}  // namespace Purlex
