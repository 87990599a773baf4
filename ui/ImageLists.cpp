/*
 * Loads the program's built-in bitmap strips into image lists of 16 x 16 pictures, choosing the
 * masked 256-colour strip or the 32-bit strip by the display's depth.
 */
#include "ImageLists.h"

#include "Gdi.h"

namespace Purlex {

namespace {

ImageList LoadList(const char* name, UINT flags, COLORREF mask) {
    GdiBitmap bitmap(
        static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return ImageList();
    BITMAP info{};
    GetObjectA(bitmap.get(), sizeof info, &info);
    // The strip holds one picture for each 16 pixels of its width, so a 160-pixel strip asks for
    // room for 10 pictures, and a strip narrower than 16 asks for 0.
    ImageList list(ImageList_Create(16, 16, flags, info.bmWidth / 16, 0));
    if (!list) return list;
    if (flags & ILC_MASK)
        ImageList_AddMasked(list.get(), bitmap.get(), mask);
    else
        ImageList_Add(list.get(), bitmap.get(), nullptr);
    return list;
}

}  // namespace

ImageList LoadObjectIcons(int bitsPerPixel) {
    if (UsesIconList16(bitsPerPixel)) return LoadList("IconList16", ILC_COLOR8 | ILC_MASK, RGB(255, 0, 255));
    return LoadList("IconListXP", ILC_COLOR32, 0);
}

ImageList LoadSunList() {
    return LoadList("SunList", ILC_COLOR32, 0);
}

}  // namespace Purlex
