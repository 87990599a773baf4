// The two sets of button values the program's windows use, and the large
// buttons' skin pictures.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "BaseBtn.h"

namespace Purlex {

// 120 x 35 image buttons: only the skin picture and the caption at (0.2, 0.25).
TBaseBtnProps LargeButtonLook();
// 13 x 13 title buttons ("?", "i", "_", "x"): a face with a white shadow.
TBaseBtnProps TitleButtonLook();
// A small face button such as the about box's Close: face 0.95, white shadow
// at 0.05, caption at (0.1, 0).
TBaseBtnProps SmallFaceButtonLook();
// An invisible hot area (over a logo) that shows a sunken frame while pressed.
TBaseBtnProps HotAreaLook();

// The large buttons' pictures, loaded once per window in the order up, down,
// disabled ("I\but_up.bmp" / "But_Up" and so on).
struct TLargeButtonSkin {
    TPicture Up, Down, Disabled;
};
TLargeButtonSkin LoadLargeButtonSkin(HWND window);
TLargeButtonSkin LoadLargeButtonSkin(const std::string& folder, int bitsPerPixel);
// The red pictures of the Go button while a wash runs.
TLargeButtonSkin LoadRedButtonSkin(HWND window);
// Gives every button the pictures; an empty picture clears the glyph.
void ApplyLargeButtonSkin(const TLargeButtonSkin& skin, std::initializer_list<TBaseBtn*> buttons);

}  // namespace Purlex
