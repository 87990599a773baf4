/*
 * Builds the pieces the toolkit's UI tests share: a test form brought to the foreground, 32-bit
 * pictures filled from a colour function, a mask of the pixels a caption inks, and on-screen
 * captures of controls.
 */
#include "UiTestSupport.h"

#include "Gdi.h"

namespace UiTest {

TestForm::TestForm(int width, int height) {
    CreateForm("PurlexUiTestForm", "ui test", width, height);
    Background().SetBrush({RGB(255, 255, 255), true});  // clear, as in every window of the program
    ShowInFront();
    // Waits at most 2000 ms for the form to take the foreground without checking the result, then
    // pumps messages so the shown form can handle what is queued before a test reads it.
    TestSupport::WaitUntil([this] { return GetForegroundWindow() == Handle(); }, 2000);
    TestSupport::Pump(100);
}

Purlex::TPicture PatternPicture(int width, int height, const std::function<COLORREF(int, int)>& colour) {
    DWORD* p = nullptr;
    HBITMAP bitmap = TestSupport::CreateDib32(nullptr, width, height, p);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            // A COLORREF keeps red in its low byte, but a 32-bit DIB pixel keeps blue there, so
            // the channels are shifted into 0x00RRGGBB order.
            p[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    return Purlex::TPicture::FromBitmap(bitmap);
}

COLORREF Pattern(int x, int y) {
    // Pattern(10, 30) gives RGB(50, 60, 160): 40 + 10, 60 + 150 % 150 and 200 - 40.
    return RGB(40 + x * 1 % 200, 60 + (y * 5) % 150, 200 - (x + y) % 90);
}

std::function<bool(int, int)> CaptionInk(const std::string& text, const Purlex::TFontProps& font, int x, int y,
                                         int width, int height) {
    HDC screen = GetDC(nullptr);
    Purlex::OffscreenCanvas canvas(screen, width, height);
    ReleaseDC(nullptr, screen);
    RECT all{0, 0, width, height};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Purlex::TFontCache fonts;
    Purlex::SelectedObject selected(canvas.dc(), fonts.Get(font));
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    TextOutA(canvas.dc(), x, y, text.c_str(), static_cast<int>(text.size()));
    const TestSupport::Capture ink = TestSupport::CaptureDc(canvas.dc(), width, height);
    // The capture is copied into the lambda, so the mask stays usable after the canvas and its
    // font are gone.
    return [ink](int px, int py) { return ink.At(px, py) != RGB(255, 255, 255); };
}

TestSupport::Capture CaptureControl(const Purlex::GGraphicControl& control) {
    return TestSupport::CaptureWindow(control.Handle());
}

}  // namespace UiTest
