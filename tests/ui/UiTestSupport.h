// What the window toolkit's tests share: a skinned test window, pictures
// with a known pattern, and the pixels a caption puts down.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "BaseBtn.h"
#include "MachineLock.h"
#include "SkinForm.h"
#include "SkinImage.h"
#include "WindowDriver.h"

namespace UiTest {

// A shown skinned window of the given client size, in the program's colour.
class TestForm : public Purlex::TSkinForm {
public:
    explicit TestForm(int width = 320, int height = 200);
};

// A 32-bit picture whose pixel (x, y) is colour(x, y).
Purlex::TPicture PatternPicture(int width, int height, const std::function<COLORREF(int, int)>& colour);
// A pattern no caption or frame colour takes.
COLORREF Pattern(int x, int y);

// The pixels a caption touches when drawn at (x, y) of a width x height box:
// true where it is ink.
std::function<bool(int, int)> CaptionInk(const std::string& text, const Purlex::TFontProps& font, int x, int y,
                                         int width, int height);

// The control's pixels as the screen shows them.
TestSupport::Capture CaptureControl(const Purlex::GGraphicControl& control);

// Fixture of every window test: holds the desktop for the test's time.
class WindowTest : public ::testing::Test {
protected:
    TestSupport::TestLock desktop_{TestSupport::kDesktopLock};
};

}  // namespace UiTest
