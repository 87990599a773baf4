// The about box: the about picture, an invisible button over the maker's
// logo and a Close button. It is created once and hidden, not destroyed,
// when it closes: on losing the focus, on Enter or Escape released without
// Shift, Ctrl or Alt, on Close, and on the logo button (which first opens
// the maker's web site, when the build names one, and afterwards minimises
// the application).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ProgramIdentity.h"

namespace Purlex {

inline constexpr int kAboutLogoButtonId = 400;
inline constexpr int kAboutCloseButtonId = 4020;

// What the logo button does besides closing the box; tests replace them.
struct TAboutActions {
    std::function<void(const std::string& address)> OpenWebsite;
    std::function<void()> MinimiseApplication;
};
void SetAboutActions(const TAboutActions& actions);

// Shows the about box without waiting, in the windows' language, or brings
// the one that exists to the front.
void ShowAboutBox();
// The about box's window; none before the first ShowAboutBox.
HWND AboutBoxWindow();
// Frees the about box (the program does so when it ends).
void FreeAboutBox();

}  // namespace Purlex
