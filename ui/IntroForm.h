// The intro window shown while the program starts: the intro picture,
// 400 x 100, centred on the screen.
#pragma once

#include <windows.h>

namespace Purlex {

// Shows the intro window without waiting, or brings the open one to the front.
void ShowIntro();
// The intro window; none when it is not open.
HWND IntroWindow();
// Frees the intro window (the start-up does so when it is done).
void FreeIntro();

}  // namespace Purlex
