/*
 * Gives a form the skin-colour background and a bold white caption label inset 6 pixels: a client
 * 330 wide gets a label 318 by 15.
 */
#include "DialogCaption.h"

namespace Purlex {

bool CreateDialogCaption(TSkinForm& form, TLabel& label, int clientWidth, const std::string& caption) {
    form.Background().SetBrush({kSkinColour, false});
    if (!label.Create(form.Handle(), 0, 6, 3, clientWidth - 12, kCaptionBand - 5, caption)) return false;
    TFontProps font;
    font.Bold = true;
    font.Color = RGB(255, 255, 255);
    label.SetFont(font);
    return true;
}

}  // namespace Purlex
