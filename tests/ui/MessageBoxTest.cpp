// The program's own questions, answered through the mouse, the keyboard and
// the close command while they wait in their modal loop.
#include <gtest/gtest.h>

#include "MessageBox.h"
#include "UiTestSupport.h"
#include "WindowTexts.h"

namespace {

using TestSupport::Driver;

// Every helper finds the box by this window class alone, so it matches whichever box of the class
// comes first, whatever its text.
constexpr char kBoxClass[] = "TMessageDlgBox";

class MessageBoxTest : public UiTest::WindowTest {
protected:
    // Sets the language back to 44 after each test, so the switch to 49 in the caption test does
    // not carry over into later tests.
    void TearDown() override { Purlex::SetWindowLanguage(44); }
};

// Runs `ask` while `act` works on the open box from a second thread.
template <typename Ask>
auto AskWhile(Ask ask, std::function<void(HWND box)> act) {
    // The driver thread waits for the box and only acts if one appears. The test thread stays free
    // to run the box's modal loop.
    Driver driver([act] {
        if (HWND box = TestSupport::WaitForWindow(kBoxClass)) act(box);
    });
    // `ask` must run on this thread because the box's modal loop pumps this thread's messages. It
    // returns once `act` has answered or closed the box.
    return ask();
}

std::string TextOf(HWND window) {
    // Captions longer than 255 characters come back cut short.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(MessageBoxTest, AnswersTrueOnlyForTheOkButton) {
    const struct {
        const char* Name;
        std::function<void(HWND)> Act;
        bool Expected;
    } cases[] = {
        {"OK clicked", [](HWND box) { TestSupport::Click(GetDlgItem(box, IDOK)); }, true},
        {"Cancel clicked", [](HWND box) { TestSupport::Click(GetDlgItem(box, IDCANCEL)); }, false},
        {"Enter: the default button", [](HWND) { TestSupport::PressKey(VK_RETURN); }, true},
        {"Escape: the cancel button", [](HWND) { TestSupport::PressKey(VK_ESCAPE); }, false},
        {"Space on the focused OK button", [](HWND) { TestSupport::PressKey(VK_SPACE); }, true},
        {"Tab to Cancel, then Enter",
         [](HWND) {
             // Tab moves the focus from OK to Cancel, so Enter then presses the focused Cancel and
             // the answer is false. Enter follows the focus, not only the default button.
             TestSupport::PressKey(VK_TAB);
             TestSupport::PressKey(VK_RETURN);
         },
         false},
        {"the system's close command", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"closed by another program", [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AskWhile([] { return Purlex::ShowMessageBox("Wash now?"); }, c.Act), c.Expected);
        // Each answer must also clear the open state. Otherwise the next iteration's question
        // would be refused as a second question, the case tested below.
        EXPECT_FALSE(Purlex::MessageBoxOpen());
    }
}

TEST_F(MessageBoxTest, ShowsTheTextAndCaptionsUnchangedAndYesNoInTheWindowsLanguage) {
    std::string ok, cancel, label;
    AskWhile([] { return Purlex::ShowMessageBox("Delete &all?", "Go on", "Stop"); },
             [&](HWND box) {
                 ok = TextOf(GetDlgItem(box, IDOK));
                 cancel = TextOf(GetDlgItem(box, IDCANCEL));
                 // The question text sits in the box's only TLabel child. The `&` stays as given
                 // and is not turned into a mnemonic.
                 label = TextOf(FindWindowExA(box, nullptr, "TLabel", nullptr));
                 // WM_CLOSE answers false; only the captions read above matter here.
                 PostMessageA(box, WM_CLOSE, 0, 0);
             });
    EXPECT_EQ(ok, "Go on");
    EXPECT_EQ(cancel, "Stop");
    EXPECT_EQ(label, "Delete &all?");

    // ConfirmYesNo takes its button captions from the window language, unlike the explicit
    // captions passed above.
    Purlex::SetWindowLanguage(49);
    AskWhile([] { return Purlex::ConfirmYesNo("Beenden?"); },
             [&](HWND box) {
                 ok = TextOf(GetDlgItem(box, IDOK));
                 cancel = TextOf(GetDlgItem(box, IDCANCEL));
                 PostMessageA(box, WM_CLOSE, 0, 0);
             });
    EXPECT_EQ(ok, "Ja");
    EXPECT_EQ(cancel, "Nein");
}

// The second question, asked from a timer while the first box is open.
struct SecondQuestion {
    HWND box = nullptr;
    bool answer = true;
    bool asked = false;
    bool shownAgain = false;
};
// The state is global because a TIMERPROC cannot capture anything.
SecondQuestion g_second;

// A thread timer with no window, dispatched by the first box's modal loop, so this runs while that
// box is open.
void CALLBACK AskSecondQuestion(HWND, UINT, UINT_PTR id, DWORD) {
    // Killed first so it fires only once; the nested question's own loop would otherwise dispatch
    // it again.
    KillTimer(nullptr, id);
    g_second.box = FindWindowA(kBoxClass, nullptr);
    // Hidden so that `shownAgain` can show whether the refused second question brought the first
    // box back.
    ShowWindow(g_second.box, SW_HIDE);
    g_second.answer = Purlex::ConfirmYesNo("Second?");
    g_second.asked = true;
    g_second.shownAgain = IsWindowVisible(g_second.box) != FALSE;
}

TEST_F(MessageBoxTest, ASecondQuestionIsAnsweredFalseAtOnceAndBringsTheOpenBoxForward) {
    g_second = {};
    // Fires after 200 ms on this thread, inside the modal loop of the first ShowMessageBox below.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, AskSecondQuestion);
    ASSERT_NE(timer, 0u);
    const bool first = AskWhile([] { return Purlex::ShowMessageBox("First?"); },
                                [](HWND) {
                                    // Waits up to 300 × 10 ms = 3 s for the timer callback to
                                    // finish before answering the first box.
                                    for (int i = 0; i < 300 && !g_second.asked; ++i)
                                        Sleep(10);
                                    HWND box = TestSupport::WaitForWindow(kBoxClass);
                                    TestSupport::Click(GetDlgItem(box, IDOK));
                                });
    EXPECT_TRUE(g_second.asked);
    EXPECT_FALSE(g_second.answer);
    EXPECT_TRUE(g_second.shownAgain);
    EXPECT_TRUE(first) << "the first box still answers";
}

TEST_F(MessageBoxTest, ALongTextIsCutAtTheLabelsLowerEdgeAndTheBoxKeepsItsSize) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "A very long question that wraps. ";
    RECT client{}, label{};
    TestSupport::Capture shown;
    AskWhile([&] { return Purlex::ShowMessageBox(text); },
             [&](HWND box) {
                 GetClientRect(box, &client);
                 HWND labelWindow = FindWindowExA(box, nullptr, "TLabel", nullptr);
                 GetWindowRect(labelWindow, &label);
                 // Turns the label's screen rectangle into the box's client coordinates by
                 // treating the RECT as two POINTs.
                 MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&label), 2);
                 // Gives the box time to paint before its pixels are captured.
                 Sleep(200);
                 shown = TestSupport::CaptureWindow(box);
                 PostMessageA(box, WM_CLOSE, 0, 0);
             });
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 150);
    EXPECT_EQ(label.left, 20);
    EXPECT_EQ(label.top, 20);
    EXPECT_EQ(label.right - label.left, 360);
    EXPECT_EQ(label.bottom - label.top, 70);
    ASSERT_FALSE(shown.Empty());
    // Window pixels: one border pixel, then the client area. The text fills
    // the label down to its edge (y 89) and nothing shows below it.
    int inkAbove = 0, inkBelow = 0;
    // The label spans client x 20..379 and y 20..89. Rows 80–89 are its last ten, rows 90–99 lie
    // just under it, and column 20 is skipped. The +1 in At steps over the border pixel.
    for (int x = 21; x < 381; ++x) {
        for (int y = 80; y < 90; ++y)
            inkAbove += shown.At(x + 1, y + 1) != Purlex::kSkinColour;
        for (int y = 90; y < 100; ++y)
            inkBelow += shown.At(x + 1, y + 1) != Purlex::kSkinColour;
    }
    EXPECT_GT(inkAbove, 0);
    EXPECT_EQ(inkBelow, 0);
    // The background's pen frames the client area; the border keeps the colour.
    EXPECT_EQ(shown.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(shown.At(200, 150), RGB(0, 0, 0));
    EXPECT_EQ(shown.At(0, 0), Purlex::kSkinColour);
}

TEST_F(MessageBoxTest, DeletionQuestionAnswersYesNoCancelAndAll) {
    const struct {
        const char* Name;
        std::function<void(HWND)> Act;
        Purlex::TPromptAnswer Expected;
    } cases[] = {
        {"Yes", [](HWND box) { TestSupport::Click(GetDlgItem(box, IDYES)); }, Purlex::paYes},
        {"No", [](HWND box) { TestSupport::Click(GetDlgItem(box, IDNO)); }, Purlex::paNo},
        {"Cancel", [](HWND box) { TestSupport::Click(GetDlgItem(box, IDCANCEL)); }, Purlex::paCancel},
        {"All", [](HWND box) { TestSupport::Click(GetDlgItem(box, Purlex::kAllButtonId)); }, Purlex::paAll},
        {"Enter: Yes", [](HWND) { TestSupport::PressKey(VK_RETURN); }, Purlex::paYes},
        {"Escape", [](HWND) { TestSupport::PressKey(VK_ESCAPE); }, Purlex::paCancel},
        {"closed", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, Purlex::paCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The backslashes in the path must reach the box unchanged, like any other text.
        EXPECT_EQ(AskWhile([] { return Purlex::AskDeleteQuestion("Delete C:\\temp\\a.txt ?"); }, c.Act), c.Expected);
    }
    std::vector<std::string> captions;
    AskWhile([] { return Purlex::AskDeleteQuestion("Delete?"); },
             [&](HWND box) {
                 for (int id : {IDYES, IDNO, IDCANCEL, Purlex::kAllButtonId})
                     captions.push_back(TextOf(GetDlgItem(box, id)));
                 PostMessageA(box, WM_CLOSE, 0, 0);
             });
    // The four captions are fixed and do not depend on the window language.
    EXPECT_EQ(captions, (std::vector<std::string>{"Yes", "No", "Cancel", "All"}));
}

// Closes every box as soon as it shows, from a timer of the asking thread.
void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD) {
    // Posting rather than sending lets the box handle the close inside its own loop.
    if (HWND box = FindWindowA(kBoxClass, nullptr)) PostMessageA(box, WM_CLOSE, 0, 0);
}

TEST_F(MessageBoxTest, OpeningAndClosingTheBox200TimesLeavesNoGdiOrUserObjects) {
    // A 1 ms thread timer fires inside each box's modal loop, so every ShowMessageBox below
    // returns without any input.
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, CloseBox);
    // The warm-up makes the one-time objects before the first count, so they do not show up as a
    // difference.
    Purlex::ShowMessageBox("warm-up: the palette, cursors and classes are made once");
    // Pump lets pending messages and deferred destruction finish before counting.
    TestSupport::Pump(50);
    const TestSupport::GuiCounts before = TestSupport::CountGuiObjects();
    for (int i = 0; i < 200; ++i)
        Purlex::ShowMessageBox("Again?");
    TestSupport::Pump(50);
    const TestSupport::GuiCounts after = TestSupport::CountGuiObjects();
    KillTimer(nullptr, timer);
    // A nonzero count proves the counting works, so the equality below is not a trivial 0 == 0.
    EXPECT_GT(before.Gdi, 0u);
    EXPECT_EQ(after.Gdi, before.Gdi);
    EXPECT_EQ(after.User, before.User);
}

}  // namespace
