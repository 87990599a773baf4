// The skinned button in a real window: where it puts its pictures, frames and
// caption, and how it answers the mouse and the keyboard.
#include <gtest/gtest.h>

#include "ButtonLooks.h"
#include "UiTestSupport.h"

namespace {

using Purlex::TBaseBtn;
using Purlex::TBaseBtnProps;
using TestSupport::Capture;
using UiTest::Pattern;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Grey and white are the two colours of a pressed button's sunken frame.
constexpr COLORREF kGrey = RGB(128, 128, 128);

class BaseBtnTest : public UiTest::WindowTest {
protected:
    // A button on the test window at (20, 20).
    TBaseBtn& AddButton(int width, int height, const TBaseBtnProps& props, const std::string& caption, int id = 101) {
        auto button = std::make_unique<TBaseBtn>();
        // EXPECT rather than ASSERT: gtest's ASSERT macros return void and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(button->Create(form_.Handle(), id, 20, 20, width, height, caption));
        button->SetProps(props);
        // The buttons are held by unique_ptr, so the references handed out stay valid when the
        // vector grows and moves its elements.
        buttons_.push_back(std::move(button));
        return *buttons_.back();
    }
    // What lies beneath a control: the window's colour (the test window has
    // no picture; its background's frame is far from the buttons).
    static COLORREF Beneath() { return Purlex::kSkinColour; }

    UiTest::TestForm form_;
    std::vector<std::unique_ptr<TBaseBtn>> buttons_;
};

// Every pixel of `shown` is the caption's ink at (cx, cy), or else `other`.
void ExpectPixels(const Capture& shown, const std::function<bool(int, int)>& ink,
                  const std::function<COLORREF(int, int)>& other) {
    // An ink pixel is wrong when it equals the background, so an undrawn caption fails; a non-ink
    // pixel is wrong when it differs. Every mismatch is counted, but ++wrong runs only after a
    // non-ink mismatch, so only the first five of those are reported one by one.
    int wrong = 0, inkPixels = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            if (ink(x, y)) {
                ++inkPixels;
                if (shown.At(x, y) == other(x, y)) ++wrong;
            } else if (shown.At(x, y) != other(x, y) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << shown.At(x, y) << ", expected "
                              << other(x, y);
            }
        }
    // More than three ink pixels are required, so an empty caption mask cannot pass by having
    // nothing to check.
    EXPECT_GT(inkPixels, 3) << "the caption shows";
    EXPECT_EQ(wrong, 0);
}

TEST_F(BaseBtnTest, LargeButtonUpShowsItsPictureAtTheOriginAndTheCaptionAt24And9) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "Options");
    button.SetGlyphUp(UiTest::PatternPicture(120, 35, Pattern));
    const Capture shown = UiTest::CaptureControl(button);
    ASSERT_EQ(shown.Width(), 120);
    // CaptionInk gives the mask of the caption's ink, drawn with the button's font at (24, 9)
    // within 120 x 35.
    ExpectPixels(shown, UiTest::CaptionInk("Options", button.Props().Font, 24, 9, 120, 35), Pattern);
}

TEST_F(BaseBtnTest, LargeButtonHeldDownShowsItsDownPictureAt1And1ASunkenFrameAndTheCaptionAt25And9) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "Options");
    // A flat up picture, so any trace of it in the pressed state shows as wrong pixels against the
    // Pattern expectation.
    button.SetGlyphUp(UiTest::PatternPicture(120, 35, [](int, int) { return RGB(1, 2, 3); }));
    button.SetGlyphDown(UiTest::PatternPicture(120, 35, Pattern));
    TestSupport::MoveMouseTo(button.Handle(), 60, 20);
    TestSupport::MouseDown();
    TestSupport::Pump(50);
    ASSERT_TRUE(button.Pressed());
    // Captured while the button is still held; the release comes after, so it is the pressed look
    // that gets compared.
    const Capture shown = UiTest::CaptureControl(button);
    TestSupport::MouseUp();
    auto expected = [](int x, int y) -> COLORREF {
        // At the corners, (0, 34) takes the bottom edge's white and (119, 0) the top edge's grey.
        // Inside, the down picture is shifted by (1, 1), so pixel (x, y) shows Pattern(x - 1, y -
        // 1).
        if (y == 0 || x == 0) return (y == 34 && x == 0) ? kWhite : kGrey;  // top and left edges
        if (y == 34 || x == 119) return kWhite;                             // bottom and right edges
        return Pattern(x - 1, y - 1);
    };
    // When pressed, the caption moves one pixel right, from (24, 9) to (25, 9).
    ExpectPixels(shown, UiTest::CaptionInk("Options", button.Props().Font, 25, 9, 120, 35), expected);
}

TEST_F(BaseBtnTest, TitleButtonPutsItsFaceShadowAndCaptionWhereTheLookSays) {
    // Drawn with the copy pen the white shadow shows one pixel right of and
    // below the face, which runs from (0, 0) to (12, 12).
    TBaseBtnProps copyLook = Purlex::TitleButtonLook();
    copyLook.Pen.Mode = R2_COPYPEN;
    TBaseBtn& copied = AddButton(13, 13, copyLook, "x");
    const Capture shown = UiTest::CaptureControl(copied);
    auto expected = [](int x, int y) -> COLORREF {
        if (x <= 11 && y <= 11) return (x == 0 || y == 0 || x == 11 || y == 11) ? kBlack : kWhite;  // face
        if (x >= 1 && y >= 1) return kWhite;                                                        // shadow
        return Beneath();  // (12, 0) and (0, 12)
    };
    // The caption starts at y -1, so its top row falls above the button and is clipped.
    ExpectPixels(shown, UiTest::CaptionInk("x", copied.Props().Font, 3, -1, 13, 13), expected);

    // With the look's mask pen, white leaves what is beneath and black stays:
    // only the face's outline and the caption show.
    TBaseBtn& masked = AddButton(13, 13, Purlex::TitleButtonLook(), "x", 102);
    // Both buttons are created at (20, 20). Moving this one to (60, 20) keeps the first button
    // from lying beneath it and showing through the mask pen.
    SetWindowPos(masked.Handle(), nullptr, 60, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    auto maskedExpected = [](int x, int y) -> COLORREF {
        return (x <= 11 && y <= 11 && (x == 0 || y == 0 || x == 11 || y == 11)) ? kBlack : Beneath();
    };
    ExpectPixels(UiTest::CaptureControl(masked), UiTest::CaptionInk("x", masked.Props().Font, 3, -1, 13, 13),
                 maskedExpected);
}

TEST_F(BaseBtnTest, PressedWithoutADownPictureShowsNoPictureUnlessTheUpPictureStandsForIt) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "");
    button.SetGlyphUp(UiTest::PatternPicture(120, 35, Pattern));
    // Set directly rather than with the mouse, so the pressed state holds while the capture is
    // taken.
    button.SetButtonIsDown(true);
    Capture shown = UiTest::CaptureControl(button);
    EXPECT_EQ(shown.At(60, 17), Beneath());
    EXPECT_EQ(shown.At(0, 0), kGrey) << "still the sunken frame";

    TBaseBtnProps props = button.Props();
    props.GlyphUpIsGlyphDown = true;
    // Setting the props is enough to repaint: the next capture already shows the up picture
    // standing in for the missing down one.
    button.SetProps(props);
    shown = UiTest::CaptureControl(button);
    EXPECT_EQ(shown.At(60, 17), Pattern(59, 16)) << "the up picture, displaced by (1, 1)";
}

TEST_F(BaseBtnTest, DisabledButtonWithAFaceStillDrawsItsShadowAndShowsItsDisabledPicture) {
    TBaseBtnProps props;  // the defaults: face 0.8 x 0.5, grey shadow
    // The offsets are fractions of the size: 0.1 x 100 = 10 and 0.2 x 40 = 8. The default face is
    // 0.8 x 100 = 80 wide and 0.5 x 40 = 20 high, so (85, 25) lies in the shadow but right of and
    // below the face.
    props.ShadowXOffset = 0.1;
    props.ShadowYOffset = 0.2;
    props.ShadowColor = RGB(200, 30, 30);
    TBaseBtn& button = AddButton(100, 40, props, "");
    button.SetGlyphDisabled(UiTest::PatternPicture(5, 5, Pattern));
    button.SetEnabled(false);
    const Capture shown = UiTest::CaptureControl(button);
    // Face (0, 0)-(80, 20); shadow (10, 8)-(90, 28).
    EXPECT_EQ(shown.At(85, 25), RGB(200, 30, 30)) << "shadow";
    EXPECT_EQ(shown.At(40, 10), kWhite) << "face";
    EXPECT_EQ(shown.At(2, 2), Pattern(2, 2)) << "disabled picture at the origin";
    // (95, 35) is right of where the shadow ends at x 90 and below where it ends at y 28.
    EXPECT_EQ(shown.At(95, 35), Beneath());
}

TEST_F(BaseBtnTest, IsAChildWindowOfItsOwnClassWithItsCaptionAndId) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "Go..", 530);
    // Found by its id through GetDlgItem, so the id passed to Create is the window's control id.
    EXPECT_EQ(GetDlgItem(form_.Handle(), 530), button.Handle());
    char name[64] = {}, text[64] = {};
    GetClassNameA(button.Handle(), name, sizeof name);
    GetWindowTextA(button.Handle(), text, sizeof text);
    EXPECT_STREQ(name, "TBaseBtn");
    EXPECT_STREQ(text, "Go..");
    // The tab stop style is what lets Tab reach the button in the focus test below.
    EXPECT_TRUE(GetWindowLongA(button.Handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(BaseBtnTest, MouseClicksOnlyWhenReleasedOverTheButtonAndReportsEnteringAndLeaving) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "Wash");
    int clicks = 0, ins = 0, outs = 0, downs = 0, ups = 0;
    button.OnClick = [&](TBaseBtn&) { ++clicks; };
    button.OnMouseDown = [&](Purlex::GGraphicControl&, UINT, POINT) { ++downs; };
    button.OnMouseUp = [&](Purlex::GGraphicControl&, UINT, POINT) { ++ups; };
    bool inside = false;
    button.OnMouseIn = [&](Purlex::GGraphicControl&) { ++ins, inside = true; };
    button.OnMouseOut = [&](Purlex::GGraphicControl&) { ++outs, inside = false; };

    // The mouse starts away from the button, so moving onto it for the click is an entry that
    // OnMouseIn must report.
    TestSupport::MoveMouseTo(form_.Handle(), 250, 150);
    TestSupport::Pump(50);
    TestSupport::ClickAt(button.Handle(), 60, 17);
    TestSupport::Pump(50);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(ins, 1);
    EXPECT_TRUE(inside);

    // Pressed on the button, released beside it: no click, and up again.
    TestSupport::MoveMouseTo(button.Handle(), 60, 17);
    TestSupport::MouseDown();
    TestSupport::Pump(30);
    EXPECT_TRUE(button.Pressed());
    TestSupport::MoveMouseTo(form_.Handle(), 250, 150);
    TestSupport::MouseUp();
    TestSupport::Pump(100);
    EXPECT_EQ(clicks, 1);
    // Released outside the button, the pressed state is still cleared even though no click fires.
    EXPECT_FALSE(button.Pressed());
    EXPECT_GE(outs, 1);
    EXPECT_FALSE(inside) << "the last event said the mouse left";
}

TEST_F(BaseBtnTest, DisabledButtonIgnoresClicks) {
    TBaseBtn& button = AddButton(120, 35, Purlex::LargeButtonLook(), "Wash");
    int clicks = 0;
    button.OnClick = [&](TBaseBtn&) { ++clicks; };
    button.SetEnabled(false);
    // The press and release reach the disabled window, yet no OnClick results.
    TestSupport::ClickAt(button.Handle(), 60, 17);
    TestSupport::Pump(50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(BaseBtnTest, TabMovesTheFocusFrameAndEnterOrSpacePressTheFocusedButton) {
    TBaseBtn& first = AddButton(120, 35, Purlex::LargeButtonLook(), "First", 101);
    TBaseBtn& second = AddButton(120, 35, Purlex::LargeButtonLook(), "Second", 102);
    // Moved apart, so the two buttons do not both sit at (20, 20).
    SetWindowPos(second.Handle(), nullptr, 160, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    first.SetGlyphUp(UiTest::PatternPicture(120, 35, Pattern));
    second.SetGlyphUp(UiTest::PatternPicture(120, 35, Pattern));
    std::string pressed;
    first.OnClick = [&](TBaseBtn&) { pressed += "first "; };
    second.OnClick = [&](TBaseBtn&) { pressed += "second "; };
    // First becomes the default button and second the cancel button; the Escape below presses the
    // cancel button.
    form_.SetDefaultButton(&first);
    form_.SetCancelButton(&second);
    form_.ShowInFront();
    TestSupport::Pump(50);
    ASSERT_EQ(GetFocus(), first.Handle());
    // No frame while only the mouse was used.
    EXPECT_EQ(UiTest::CaptureControl(first).At(2, 17), Pattern(2, 17));

    TestSupport::PressKey(VK_TAB);
    TestSupport::Pump(50);
    EXPECT_EQ(GetFocus(), second.Handle());
    const Capture framed = UiTest::CaptureControl(second);
    // A dotted frame: one of two neighbours on each edge is changed.
    EXPECT_TRUE(framed.At(2, 17) != Pattern(2, 17) || framed.At(2, 18) != Pattern(2, 18)) << "left edge, inside";
    EXPECT_TRUE(framed.At(60, 2) != Pattern(60, 2) || framed.At(61, 2) != Pattern(61, 2)) << "top edge";

    TestSupport::PressKey(VK_RETURN);
    TestSupport::PressKey(VK_SPACE);
    TestSupport::PressKey(VK_TAB, {VK_SHIFT});
    TestSupport::Pump(50);
    EXPECT_EQ(GetFocus(), first.Handle());
    TestSupport::PressKey(VK_SPACE);
    TestSupport::PressKey(VK_ESCAPE);
    TestSupport::Pump(50);
    // Enter and Space both press the focused second button, not the default one. Shift+Tab goes
    // back to first and Space presses it. Escape then presses the cancel button, second.
    EXPECT_EQ(pressed, "second second first second ");
}

}  // namespace
