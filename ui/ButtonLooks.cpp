/*
 * Builds the program's preset button values and loads the large buttons' skin pictures. Each
 * preset starts from TBaseBtnProps's defaults and changes only a few fields. The skins are read as
 * SkinImage pictures from the program folder with a resource name and at the display's depth, then
 * handed to buttons through their glyph setters.
 */
#include "ButtonLooks.h"

#include "ProgramFolder.h"
#include "SharedPalette.h"

namespace Purlex {

// The shadow offsets only move the glyph and caption while pressed. On a 120 × 35 button, 0.01 ×
// 120 rounds to 1 pixel right and 0.02 × 35 = 0.7 rounds to 1 pixel down.
TBaseBtnProps LargeButtonLook() {
    TBaseBtnProps p;
    p.FaceVisible = false;
    p.CaptionXOffset = 0.2;
    p.CaptionYOffset = 0.25;
    p.FaceWidth = 0.9;
    p.FaceHeight = 0.1;
    p.GlyphWidth = 1;
    p.GlyphHeight = 1;
    p.ShadowColor = RGB(255, 255, 255);
    p.ShadowXOffset = 0.01;
    p.ShadowYOffset = 0.02;
    p.Pen.Style = PS_NULL;
    p.Pen.Mode = R2_MASKPEN;
    return p;
}

namespace {

// A face of 0.95 of the button with a white shadow beside it, as the small
// buttons of the title bar and the about box have.
TBaseBtnProps SmallFaceLook(double captionX, double captionY) {
    TBaseBtnProps p;
    p.FaceWidth = 0.95;
    p.FaceHeight = 0.95;
    p.ShadowColor = RGB(255, 255, 255);
    p.ShadowXOffset = 0.05;
    p.ShadowYOffset = 0.05;
    p.CaptionXOffset = captionX;
    p.CaptionYOffset = captionY;
    return p;
}

}  // namespace

TBaseBtnProps TitleButtonLook() {
    // The caption's Y of -0.05 on a 13-pixel button is RoundHalfEven(-0.65) = -1, one pixel above
    // the top edge.
    TBaseBtnProps p = SmallFaceLook(0.2, -0.05);
    p.Pen.Mode = R2_MASKPEN;
    return p;
}

TBaseBtnProps SmallFaceButtonLook() {
    return SmallFaceLook(0.1, 0);
}

TBaseBtnProps HotAreaLook() {
    TBaseBtnProps p;
    p.FaceVisible = false;
    return p;
}

TLargeButtonSkin LoadLargeButtonSkin(const std::string& folder, int bitsPerPixel) {
    return {SkinImage(folder, "I\\but_up.bmp", "But_Up", bitsPerPixel),
            SkinImage(folder, "I\\but_down.bmp", "But_Down", bitsPerPixel),
            SkinImage(folder, "I\\but_disabled.bmp", "But_Disabled", bitsPerPixel)};
}

TLargeButtonSkin LoadLargeButtonSkin(HWND window) {
    // Takes the folder and the colour depth from the running program and the window's display.
    return LoadLargeButtonSkin(Erasix::ProgramFolder(), DisplayBitsPerPixel(window));
}

TLargeButtonSkin LoadRedButtonSkin(HWND window) {
    const std::string folder = Erasix::ProgramFolder();
    const int bits = DisplayBitsPerPixel(window);
    // The red skin has no disabled picture, so applying it clears any disabled glyph.
    return {SkinImage(folder, "I\\red_but_up.bmp", "Red_But_Up", bits),
            SkinImage(folder, "I\\red_but_down.bmp", "Red_But_Down", bits),
            {}};
}

void ApplyLargeButtonSkin(const TLargeButtonSkin& skin, std::initializer_list<TBaseBtn*> buttons) {
    // Every pointer in the list must be non-null. Each setter repaints only when its picture
    // changes.
    for (TBaseBtn* button : buttons) {
        button->SetGlyphUp(skin.Up);
        button->SetGlyphDown(skin.Down);
        button->SetGlyphDisabled(skin.Disabled);
    }
}

}  // namespace Purlex
