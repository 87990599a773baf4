// The program's picture lists: the object icons of the wash status view and
// the tray icon's sun pictures.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "WinHandle.h"

namespace Purlex {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    static bool Valid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { ImageList_Destroy(h); }
};
using ImageList = Erasix::UniqueWin32<ImageListTraits>;

// "IconList16" on displays of fewer than 16 bits per pixel (its magenta is
// transparent), "IconListXP" (with alpha) otherwise; 16 x 16 pictures.
ImageList LoadObjectIcons(int bitsPerPixel);
// Whether LoadObjectIcons takes the 16-colour list for this depth.
inline bool UsesIconList16(int bitsPerPixel) {
    return bitsPerPixel < 16;
}
// "SunList": the tray icon's pictures, 16 x 16 with alpha.
ImageList LoadSunList();

}  // namespace Purlex
