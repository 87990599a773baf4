// The about box's closing rules and the intro window, in real windows.
#include <gtest/gtest.h>

#include "AboutBox.h"
#include "IntroForm.h"
#include "UiTestSupport.h"
#include "WindowTexts.h"

namespace {

using TestSupport::Pump;
using TestSupport::WaitUntil;

class AboutBoxTest : public UiTest::WindowTest {
protected:
    void SetUp() override {
        // The address opener and the minimiser are replaced by recorders, so the logo test can
        // read what would have been opened without anything actually opening.
        Purlex::SetAboutActions(
            {[this](const std::string& address) { opened_.push_back(address); }, [this] { ++minimised_; }});
        Purlex::ShowAboutBox();
        box_ = Purlex::AboutBoxWindow();
        // ASSERT in SetUp stops the test before its body runs if the box never shows.
        ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    }
    void TearDown() override {
        Purlex::FreeAboutBox();
        // The language is put back, so a test that changes it does not change the texts the next
        // test reads.
        Purlex::SetWindowLanguage(44);
    }
    bool Shown() const { return IsWindowVisible(box_) != FALSE; }
    bool HiddenSoon() const {
        return WaitUntil([&] { return !Shown(); }, 2000);
    }

    HWND box_ = nullptr;
    std::vector<std::string> opened_;
    int minimised_ = 0;
};

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    // Texts longer than 255 characters are cut to fit the buffer.
    return text;
}

TEST_F(AboutBoxTest, ShowsThePictureCentredAndItsTextsAndIsHiddenNotDestroyedByClose) {
    RECT client;
    GetClientRect(box_, &client);
    EXPECT_EQ(client.right, 325);
    EXPECT_EQ(client.bottom, 325);
    EXPECT_EQ(TextOf(box_), "About Purlex");
    HWND close = GetDlgItem(box_, Purlex::kAboutCloseButtonId);
    EXPECT_EQ(TextOf(close), "Close");

    // The picture, pixel for pixel, away from the Close button.
    const TestSupport::Capture shown = TestSupport::CaptureWindow(box_);
    HDC screen = GetDC(nullptr);
    Purlex::OffscreenCanvas expected(screen, 325, 325);
    // The screen DC is released as soon as the canvas exists; drawing and capturing then go
    // through the canvas's own dc().
    ReleaseDC(nullptr, screen);
    Purlex::DrawPicture(expected.dc(), Purlex::BuiltInBitmap("About"), 0, 0);
    const TestSupport::Capture picture = TestSupport::CaptureDc(expected.dc(), 325, 325);
    // The capture covers the whole window rectangle, one pixel wider on each side than the client
    // area, so picture pixel (x, y) appears at (x + 1, y + 1).
    for (POINT at : {POINT{10, 10}, POINT{162, 60}, POINT{100, 200}, POINT{30, 290}, POINT{320, 320}})
        EXPECT_EQ(shown.At(at.x + 1, at.y + 1), picture.At(at.x, at.y)) << at.x << ", " << at.y;

    TestSupport::Click(close);
    EXPECT_TRUE(HiddenSoon());
    // The box is still a window after hiding, and ShowAboutBox below hands back the same handle.
    EXPECT_TRUE(IsWindow(box_));
    Purlex::ShowAboutBox();
    EXPECT_EQ(Purlex::AboutBoxWindow(), box_) << "the same box comes back";
    EXPECT_TRUE(WaitUntil([&] { return Shown(); }));
}

TEST_F(AboutBoxTest, EnterOrEscapeReleasedWithoutModifiersCloseIt) {
    TestSupport::PressKey(VK_ESCAPE, {VK_SHIFT});
    TestSupport::PressKey(VK_RETURN, {VK_CONTROL});
    Pump(100);
    EXPECT_TRUE(Shown()) << "with Shift or Ctrl held it stays";

    // Held for 100 ms with no release, the box must still be shown, since it acts on key up.
    TestSupport::KeyDown(VK_ESCAPE);
    Pump(100);
    EXPECT_TRUE(Shown()) << "it closes on the release";
    TestSupport::KeyUp(VK_ESCAPE);
    EXPECT_TRUE(HiddenSoon());

    Purlex::ShowAboutBox();
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    TestSupport::PressKey(VK_RETURN);
    EXPECT_TRUE(HiddenSoon());
}

TEST_F(AboutBoxTest, ClickingAnotherWindowClosesIt) {
    UiTest::TestForm other(200, 100);
    SetWindowPos(other.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    Purlex::ShowAboutBox();
    // The click below must land while the box has the foreground, so the wait checks both
    // visibility and GetForegroundWindow.
    ASSERT_TRUE(WaitUntil([&] { return Shown() && GetForegroundWindow() == box_; }));
    TestSupport::ClickAt(other.Handle(), 100, 50);
    EXPECT_TRUE(HiddenSoon());
}

// With the build's web site: opened, then the program minimised; without
// one the button only closes the box.
TEST_F(AboutBoxTest, TheLogoButtonOpensTheMakersSiteClosesTheBoxAndMinimisesTheProgram) {
    HWND logo = GetDlgItem(box_, Purlex::kAboutLogoButtonId);
    ASSERT_NE(logo, nullptr);
    TestSupport::Click(logo);
    EXPECT_TRUE(HiddenSoon());
    // kMakerWebsite decides the outcome: with a site, the recorder holds it once and the minimiser
    // ran once; otherwise both stay untouched.
    const bool hasSite = *Purlex::kMakerWebsite != '\0';
    EXPECT_EQ(opened_, hasSite ? std::vector<std::string>{Purlex::kMakerWebsite} : std::vector<std::string>{});
    EXPECT_EQ(minimised_, hasSite ? 1 : 0);
}

TEST_F(AboutBoxTest, TranslatesItselfEachTimeItIsShown) {
    TestSupport::PressKey(VK_ESCAPE);
    // Hidden first, so the language change can reach the texts only through the next ShowAboutBox.
    ASSERT_TRUE(HiddenSoon());
    Purlex::SetWindowLanguage(49);
    Purlex::ShowAboutBox();
    // The literal is split after the hex escape because the letters that follow are hex digits and
    // would otherwise be read as part of it.
    EXPECT_EQ(TextOf(box_),
              "\xDC"
              "ber Purlex");
    // Split for the same reason: the escape would swallow the letter after it.
    EXPECT_EQ(TextOf(GetDlgItem(box_, Purlex::kAboutCloseButtonId)),
              "Schlie\xDF"
              "en");
}

class IntroTest : public UiTest::WindowTest {
protected:
    void TearDown() override { Purlex::FreeIntro(); }
};

TEST_F(IntroTest, ShowsItsPictureCentredOnTheScreenUntilFreed) {
    Purlex::ShowIntro();
    HWND intro = Purlex::IntroWindow();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(intro) != FALSE; }));
    char name[64] = {};
    GetClassNameA(intro, name, sizeof name);
    EXPECT_STREQ(name, "TIntroForm");
    RECT frame;
    GetWindowRect(intro, &frame);
    // 402 x 102 is the 400 x 100 picture plus a one-pixel border on each side. The centring uses
    // integer division, so an odd leftover puts the extra pixel to the right and below.
    EXPECT_EQ(frame.right - frame.left, 402);
    EXPECT_EQ(frame.bottom - frame.top, 102);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 402) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 102) / 2);

    const TestSupport::Capture shown = TestSupport::CaptureWindow(intro);
    HDC screen = GetDC(nullptr);
    Purlex::OffscreenCanvas expected(screen, 400, 100);
    ReleaseDC(nullptr, screen);
    Purlex::DrawPicture(expected.dc(), Purlex::BuiltInBitmap("Intro"), 0, 0);
    const TestSupport::Capture picture = TestSupport::CaptureDc(expected.dc(), 400, 100);
    // Every one of the 40,000 picture pixels is compared, each shifted by the border.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            differing += shown.At(x + 1, y + 1) != picture.At(x, y);
    EXPECT_EQ(differing, 0);

    Purlex::ShowIntro();
    EXPECT_EQ(Purlex::IntroWindow(), intro) << "one intro window at a time";
    // FreeIntro destroys the window and clears the handle that IntroWindow returns.
    Purlex::FreeIntro();
    EXPECT_FALSE(IsWindow(intro));
    EXPECT_EQ(Purlex::IntroWindow(), nullptr);
}

}  // namespace
