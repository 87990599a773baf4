// Skin pictures: loose files first, the built-in bitmaps otherwise, the
// "...256" variants at exactly 8 bits per pixel, and the two palettes.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonLooks.h"
#include "Scratch.h"
#include "SharedPalette.h"
#include "SkinImage.h"
#include "UiTestSupport.h"

namespace {

using Purlex::TPicture;

// Whether two pictures hold the same pixels.
bool SamePixels(const TPicture& a, const TPicture& b) {
    // Two empty pictures count as different, so a missing picture never passes as a match for
    // another missing one.
    if (a.Empty() || b.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) return false;
    // The screen DC is needed only to build both canvases and is released before anything is
    // drawn.
    HDC screen = GetDC(nullptr);
    Purlex::OffscreenCanvas ca(screen, a.Width(), a.Height()), cb(screen, b.Width(), b.Height());
    ReleaseDC(nullptr, screen);
    // Both pictures go through the same drawing call and are read back as rendered colours, so
    // bitmaps of different bit depths can still compare equal.
    Purlex::DrawPicture(ca.dc(), a, 0, 0);
    Purlex::DrawPicture(cb.dc(), b, 0, 0);
    const TestSupport::Capture pa = TestSupport::CaptureDc(ca.dc(), a.Width(), a.Height());
    const TestSupport::Capture pb = TestSupport::CaptureDc(cb.dc(), b.Width(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (pa.At(x, y) != pb.At(x, y)) return false;
    return true;
}

// Each of the 8 entries is checked under its plain name and its "256" name, giving 16 lookups that
// must all be 8 bits per pixel.
TEST(SkinImageTest, EveryBuiltInPictureHasItsSizeAndEightBitsPerPixel) {
    const struct {
        const char* Name;
        int Width, Height;
    } pictures[] = {{"Background", 640, 445},  {"But_Up", 120, 35},     {"But_Down", 120, 35},
                    {"But_Disabled", 120, 35}, {"Red_But_Up", 120, 35}, {"Red_But_Down", 120, 35},
                    {"About", 325, 325},       {"Intro", 400, 100}};
    for (const auto& p : pictures)
        for (const std::string& name : {std::string(p.Name), std::string(p.Name) + "256"}) {
            SCOPED_TRACE(name);
            const TPicture picture = Purlex::BuiltInBitmap(name);
            ASSERT_FALSE(picture.Empty());
            EXPECT_EQ(picture.Width(), p.Width);
            EXPECT_EQ(picture.Height(), p.Height);
            EXPECT_EQ(picture.BitsPerPixel(), 8);
        }
    // The palette bitmaps differ from the rest: "PAL16" is 4 bits per pixel and "PAL256" 8. Both
    // icon lists must be 272 pixels wide.
    EXPECT_EQ(Purlex::BuiltInBitmap("PAL16").BitsPerPixel(), 4);
    EXPECT_EQ(Purlex::BuiltInBitmap("PAL256").BitsPerPixel(), 8);
    EXPECT_EQ(Purlex::BuiltInBitmap("IconListXP").Width(), 17 * 16);
    EXPECT_EQ(Purlex::BuiltInBitmap("IconList16").Width(), 17 * 16);
    EXPECT_FALSE(Purlex::BuiltInBitmap("SunList").Empty());
    // GetModuleHandleA(nullptr) is the test executable, so the cursors must be built into its own
    // resources.
    EXPECT_NE(LoadCursorA(GetModuleHandleA(nullptr), "HandCursor"), nullptr);
    EXPECT_NE(LoadCursorA(GetModuleHandleA(nullptr), "HandNoFingersCursor"), nullptr);
}

TEST(SkinImageTest, TheVariantEndingIn256IsChosenAtExactlyEightBitsPerPixel) {
    // The colour depth is the input here: the tests' screen has 24 bits.
    TestSupport::ScratchDir empty("no skin");
    const struct {
        int Bits;
        const char* Expected;
    } cases[] = {{1, "But_Up"}, {4, "But_Up"}, {8, "But_Up256"}, {16, "But_Up"}, {24, "But_Up"}, {32, "But_Up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bits);
        // Both the chosen name and the picture SkinImage returns are checked, so a correct name
        // paired with the wrong bitmap still fails.
        EXPECT_EQ(Purlex::SkinResourceName("But_Up", c.Bits), c.Expected);
        EXPECT_TRUE(SamePixels(Purlex::SkinImage(empty.path(), "I\\but_up.bmp", "But_Up", c.Bits),
                               Purlex::BuiltInBitmap(c.Expected)));
    }
    // If the two variants had the same pixels, the loop above would pass whichever variant was
    // chosen.
    EXPECT_FALSE(SamePixels(Purlex::BuiltInBitmap("But_Up"), Purlex::BuiltInBitmap("But_Up256")))
        << "the two variants differ, so the choice shows";
}

TEST(SkinImageTest, ADrawnPictureHasThePixelsOfAPlainCopyOfItsBitmap) {
    // Drawing copies from a ready copy of the picture made on first use; every
    // kind of target must still get what a copy of the bitmap itself gives.
    const TPicture pictures[] = {Purlex::BuiltInBitmap("Background"), Purlex::BuiltInBitmap("But_Up256"),
                                 UiTest::PatternPicture(30, 20, UiTest::Pattern)};
    const struct {
        const char* Name;
        WORD Bits;  // 0: a bitmap compatible with the screen
    } targets[] = {{"screen", 0}, {"32-bit DIB", 32}, {"24-bit DIB", 24}, {"16-bit DIB", 16}};
    enum Placement { kWhole, kShifted, kStretched };
    HDC screen = GetDC(nullptr);
    for (const TPicture& picture : pictures)
        for (const auto& target : targets)
            for (Placement placement : {kWhole, kShifted, kStretched}) {
                SCOPED_TRACE(testing::Message() << picture.Width() << " x " << picture.Height() << ", " << target.Name
                                                << ", placement " << placement);
                // Shifted and stretched placements use a 61 x 41 target. For the 30 x 20 pattern,
                // a shift gives x = -10 and y = -6, so only a 20 x 14 corner lands on the canvas
                // and the rest stays as the canvas started.
                const int w = placement == kWhole ? picture.Width() : 61,
                          h = placement == kWhole ? picture.Height() : 41;
                const int x = placement == kShifted ? -picture.Width() / 3 : 0;
                const int y = placement == kShifted ? -picture.Height() / 3 : 0;
                // Each call builds a fresh canvas of the current target kind, so the drawn and the
                // plain canvas begin with the same contents and format.
                auto make = [&] {
                    return target.Bits ? std::make_unique<Purlex::OffscreenCanvas>(
                                             screen, Purlex::CreateTrueColourDib(screen, w, h, target.Bits), w, h)
                                       : std::make_unique<Purlex::OffscreenCanvas>(screen, w, h);
                };
                const auto drawn = make(), plain = make();
                ASSERT_TRUE(drawn->valid() && plain->valid());
                if (placement == kStretched)
                    Purlex::StretchPicture(drawn->dc(), picture, 0, 0, w, h);
                else
                    Purlex::DrawPicture(drawn->dc(), picture, x, y);
                {
                    // A bitmap is in one DC at a time: this one after the drawing.
                    Purlex::MemoryDc source(CreateCompatibleDC(screen));
                    Purlex::SelectedObject selected(source.get(), picture.Handle());
                    // COLORONCOLOR drops rows and columns instead of blending them, so each
                    // expected pixel is one source pixel. StretchPicture must give exactly that.
                    SetStretchBltMode(plain->dc(), COLORONCOLOR);
                    if (placement == kStretched)
                        StretchBlt(plain->dc(), 0, 0, w, h, source.get(), 0, 0, picture.Width(), picture.Height(),
                                   SRCCOPY);
                    else
                        BitBlt(plain->dc(), x, y, picture.Width(), picture.Height(), source.get(), 0, 0, SRCCOPY);
                }
                const TestSupport::Capture a = TestSupport::CaptureDc(drawn->dc(), w, h);
                const TestSupport::Capture b = TestSupport::CaptureDc(plain->dc(), w, h);
                // Differing pixels are counted instead of stopping at the first, so a failure
                // shows how much of the picture is wrong.
                int differing = 0;
                for (int py = 0; py < h; ++py)
                    for (int px = 0; px < w; ++px)
                        differing += a.At(px, py) != b.At(px, py);
                EXPECT_EQ(differing, 0);
            }
    // The screen DC is kept for the whole loop because every target canvas is created from it.
    ReleaseDC(nullptr, screen);
}

TEST(SkinImageTest, SharedPaletteFollowsTheColourDepth) {
    // GetPaletteEntries with no entries requested and a null buffer returns the palette's size,
    // used below to check 16 and 256. Depth 1 shares the 4-bit palette, and 16 or 32 bits get
    // none.
    ASSERT_NE(Purlex::SharedPalette(4), nullptr);
    ASSERT_NE(Purlex::SharedPalette(8), nullptr);
    EXPECT_NE(Purlex::SharedPalette(4), Purlex::SharedPalette(8));
    EXPECT_EQ(Purlex::SharedPalette(1), Purlex::SharedPalette(4));
    EXPECT_EQ(Purlex::SharedPalette(16), nullptr);
    EXPECT_EQ(Purlex::SharedPalette(32), nullptr);
    EXPECT_EQ(GetPaletteEntries(Purlex::SharedPalette(4), 0, 0, nullptr), 16u);
    EXPECT_EQ(GetPaletteEntries(Purlex::SharedPalette(8), 0, 0, nullptr), 256u);
}

// A 24-bit bitmap file of one colour.
void WriteBitmapFile(const std::string& path, int width, int height, COLORREF colour) {
    TestSupport::Capture capture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            capture.Set(x, y, colour);
    // ASSERT_TRUE only ends this helper, so the caller goes on even if the file was not saved.
    ASSERT_TRUE(capture.SaveBmp(path));
}

TEST(SkinImageTest, ALooseUpPictureIsUsedAndTheOthersComeFromTheProgram) {
    TestSupport::ScratchDir folder("loose skin");
    TestSupport::MakeFolders(folder / "I");
    // Only the up picture is written, at the built-in size of 120 x 35, so the down and disabled
    // pictures have to come from the built-in bitmaps.
    WriteBitmapFile(folder.path() + "I\\but_up.bmp", 120, 35, RGB(10, 200, 30));
    // At depth 32 the fallbacks are the plain variants, not the "256" ones.
    const Purlex::TLargeButtonSkin skin = Purlex::LoadLargeButtonSkin(folder.path(), 32);
    EXPECT_TRUE(SamePixels(skin.Up, UiTest::PatternPicture(120, 35, [](int, int) { return RGB(10, 200, 30); })));
    EXPECT_TRUE(SamePixels(skin.Down, Purlex::BuiltInBitmap("But_Down")));
    EXPECT_TRUE(SamePixels(skin.Disabled, Purlex::BuiltInBitmap("But_Disabled")));
}

TEST(SkinImageTest, ASkinFileThatIsNoPictureCountsAsMissing) {
    TestSupport::ScratchDir folder("broken skin");
    TestSupport::MakeFolders(folder / "I");
    // The file exists but cannot be read as a picture, and the result must be the same as for no
    // file at all.
    TestSupport::WriteBytes(folder / "I\\but_up.bmp", "not a bitmap");
    EXPECT_TRUE(SamePixels(Purlex::LoadLargeButtonSkin(folder.path(), 32).Up, Purlex::BuiltInBitmap("But_Up")));
}

TEST(SkinImageTest, APictureFoundNowhereIsEmptyAndAButtonWithoutPicturesStillWorks) {
    TestSupport::ScratchDir folder("no skin");
    // The name matches neither a loose file nor a built-in bitmap, which is the only path to an
    // empty picture.
    EXPECT_TRUE(Purlex::SkinImage(folder.path(), "I\\nothing.bmp", "NoSuchBitmap", 32).Empty());
    // The desktop lock is taken only after the non-window check, just before a window is created.
    TestSupport::TestLock desktop(TestSupport::kDesktopLock);
    UiTest::TestForm form;
    Purlex::TBaseBtn button;
    ASSERT_TRUE(button.Create(form.Handle(), 1, 20, 20, 120, 35, "Ok"));
    button.SetProps(Purlex::LargeButtonLook());
    button.SetGlyphUp(Purlex::SkinImage(folder.path(), "I\\nothing.bmp", "NoSuchBitmap", 32));
    int clicks = 0;
    button.OnClick = [&](Purlex::TBaseBtn&) { ++clicks; };
    // With an empty glyph, the button's face at (100, 30) must show the skin colour instead of
    // failing to draw.
    EXPECT_EQ(UiTest::CaptureControl(button).At(100, 30), Purlex::kSkinColour);
    TestSupport::Click(button.Handle());
    // The pump lets the posted click messages reach the button before the count is read.
    TestSupport::Pump(50);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
