// The caption of a skinned dialog: white text on the band of the window's
// colour above its white panel (the dialogs have no system title bar).
#pragma once

#include <windows.h>

#include <string>

#include "Label.h"
#include "SkinForm.h"

namespace Purlex {

inline constexpr int kCaptionBand = 20;  // the band's height; the panel starts beneath it

// Paints the form in the window colour (the panel covers all but the band and
// the border) and puts the caption on the band.
bool CreateDialogCaption(TSkinForm& form, TLabel& label, int clientWidth, const std::string& caption);

}  // namespace Purlex
