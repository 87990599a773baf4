#include "SkinImage.h"

#include "ProgramFolder.h"
#include "SharedPalette.h"

namespace Purlex {

TPicture TPicture::FromBitmap(HBITMAP bitmap) {
    TPicture picture;
    if (!bitmap) return picture;
    DIBSECTION section{};
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section) {
        info = section.dsBm;
    } else if (!GetObjectA(bitmap, sizeof info, &info)) {
        DeleteObject(bitmap);
        return picture;
    }
    picture.bitmap_ = std::make_shared<GdiBitmap>(bitmap);
    picture.width_ = info.bmWidth;
    picture.height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    picture.bitsPerPixel_ = info.bmBitsPixel;
    return picture;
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
    MemoryDc source(CreateCompatibleDC(dc));
    SelectedObject selected(source.get(), picture.Handle());
    BitBlt(dc, x, y, picture.Width(), picture.Height(), source.get(), 0, 0, SRCCOPY);
}

void StretchPicture(HDC dc, const TPicture& picture, int x, int y, int width, int height) {
    if (picture.Empty()) return;
    MemoryDc source(CreateCompatibleDC(dc));
    SelectedObject selected(source.get(), picture.Handle());
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, source.get(), 0, 0, picture.Width(), picture.Height(), SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

}  // namespace Purlex
