// The background control's five draw styles and its frame.
#include <gtest/gtest.h>

#include "BkControl.h"
#include "UiTestSupport.h"

namespace {

using Purlex::TImageDrawStyle;
using UiTest::Pattern;

// A picture of 30 x 20 on a control of 100 x 70; where each style puts
// picture pixel (0, 0), and a point that shows what lies beneath.
struct StyleCase {
    TImageDrawStyle Style;
    const char* Name;
    std::vector<POINT> Origins;  // copies of the picture's pixel (0, 0)
};

class BackgroundTest : public UiTest::WindowTest {};

// Each case gets a fresh form and control, so no style paints over what the previous case left.
// The centred picture sits at ((100 - 30) / 2, (70 - 20) / 2) = (35, 25). Alongside tiles start at
// x 0, 30, 60, 90 and y 0, 20, 40, 60, and the last ones are clipped by the control's edge.
TEST_F(BackgroundTest, EachDrawStylePlacesThePictureAndTheFrameGoesOverIt) {
    const StyleCase cases[] = {
        {Purlex::idsAlongside, "alongside", {{0, 0}, {30, 0}, {90, 0}, {0, 60}, {90, 60}}},
        {Purlex::idsCenter, "center", {{35, 25}}},
        {Purlex::idsHide, "hide", {}},
        {Purlex::idsTopLeft, "top left", {{0, 0}}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UiTest::TestForm form(200, 150);
        Purlex::TBkControl control;
        ASSERT_TRUE(control.Create(form.Handle(), 0, 20, 20, 100, 70));
        control.Background().SetImage(UiTest::PatternPicture(30, 20, Pattern));
        control.Background().SetImageDrawStyle(c.Style);
        // With this brush the test expects the skin colour beneath to show wherever no picture
        // pixel lies.
        control.Background().SetBrush({RGB(255, 255, 255), true});
        const TestSupport::Capture shown = UiTest::CaptureControl(control);
        // The default pen: a one-pixel black frame over the whole control.
        for (POINT edge : {POINT{0, 0}, POINT{99, 0}, POINT{0, 69}, POINT{99, 69}, POINT{50, 0}, POINT{0, 35}})
            EXPECT_EQ(shown.At(edge.x, edge.y), RGB(0, 0, 0)) << edge.x << ", " << edge.y;
        for (POINT at : c.Origins) {
            const int x = at.x + 1, y = at.y + 1;  // inside the frame
            EXPECT_EQ(shown.At(x, y), Pattern(1, 1)) << at.x << ", " << at.y;
            // The second probe, picture pixel (6, 6), is checked only while it stays inside the
            // frame's right column 99 and bottom row 69. For the tile at (90, 60) it lands on (96,
            // 66), which is still inside.
            if (x + 5 < 99 && y + 5 < 69) {
                EXPECT_EQ(shown.At(x + 5, y + 5), Pattern(6, 6));
            }
        }
        // Alongside covers the whole control, so (80, 60) is a picture pixel there. The centred
        // picture spans x 35 to 64 and y 25 to 44, so the point lies beyond the picture of every
        // other style.
        if (c.Style != Purlex::idsAlongside) {
            EXPECT_EQ(shown.At(80, 60), Purlex::kSkinColour) << "what is beneath shows";
        }
    }
}

TEST_F(BackgroundTest, StretchFillsTheControlBarItsLastColumnAndRow) {
    UiTest::TestForm form(200, 150);
    Purlex::TBkControl control;
    ASSERT_TRUE(control.Create(form.Handle(), 0, 20, 20, 61, 41));
    control.Background().SetImage(UiTest::PatternPicture(2, 2, [](int x, int y) {
        return x == 0 ? (y == 0 ? RGB(250, 0, 0) : RGB(0, 250, 0)) : (y == 0 ? RGB(0, 0, 250) : RGB(250, 250, 0));
    }));
    control.Background().SetImageDrawStyle(Purlex::idsStretch);
    // The null pen removes the frame, so the stretched picture's corners are not hidden under
    // black. The 2 x 2 picture is stretched over 60 x 40, each source pixel filling 30 x 20: (55,
    // 5) falls in column 1, row 0, hence blue.
    Purlex::TPenProps clear;
    clear.Style = PS_NULL;
    control.Background().SetPen(clear);
    control.Background().SetBrush({RGB(255, 255, 255), true});
    const TestSupport::Capture shown = UiTest::CaptureControl(control);
    EXPECT_EQ(shown.At(5, 5), RGB(250, 0, 0));
    EXPECT_EQ(shown.At(55, 5), RGB(0, 0, 250));
    EXPECT_EQ(shown.At(5, 35), RGB(0, 250, 0));
    EXPECT_EQ(shown.At(55, 35), RGB(250, 250, 0));
    EXPECT_EQ(shown.At(60, 20), Purlex::kSkinColour) << "the last column is left";
    EXPECT_EQ(shown.At(30, 40), Purlex::kSkinColour) << "the last row is left";
}

TEST_F(BackgroundTest, ChangingTheBackgroundRepaints) {
    UiTest::TestForm form(200, 150);
    Purlex::TBkControl control;
    ASSERT_TRUE(control.Create(form.Handle(), 0, 20, 20, 50, 50));
    // Checked first, so the later equality can only come from the new brush; no repaint is
    // requested between setting the brush and capturing.
    EXPECT_NE(UiTest::CaptureControl(control).At(10, 10), RGB(10, 20, 30));
    control.Background().SetBrush({RGB(10, 20, 30), false});
    EXPECT_EQ(UiTest::CaptureControl(control).At(10, 10), RGB(10, 20, 30));
}

TEST_F(BackgroundTest, AResizedControlPaintsOverItsNewSize) {
    // A control keeps its paint canvas from paint to paint; a new size needs a new one.
    UiTest::TestForm form(200, 150);
    Purlex::TBkControl control;
    ASSERT_TRUE(control.Create(form.Handle(), 0, 20, 20, 50, 40));
    control.Background().SetBrush({RGB(10, 20, 30), false});
    EXPECT_EQ(UiTest::CaptureControl(control).At(25, 20), RGB(10, 20, 30));
    // Growing to 120 x 90 puts (118, 88) outside the old 50 x 40 canvas. Shrinking to 30 x 20
    // checks that the frame moves in to column 29 and row 19 rather than staying at the old edges.
    for (const SIZE size : {SIZE{120, 90}, SIZE{30, 20}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        SetWindowPos(control.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const TestSupport::Capture shown = UiTest::CaptureControl(control);
        EXPECT_EQ(shown.At(size.cx - 2, size.cy - 2), RGB(10, 20, 30));
        EXPECT_EQ(shown.At(size.cx - 1, size.cy / 2), RGB(0, 0, 0)) << "the frame at the new right edge";
        EXPECT_EQ(shown.At(size.cx / 2, size.cy - 1), RGB(0, 0, 0)) << "the frame at the new bottom edge";
    }
}

}  // namespace
