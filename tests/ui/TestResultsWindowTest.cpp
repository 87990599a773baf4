// The test run's results window in a real window: what its text box and
// status bar show, its menu and keys, the clipboard, a saved file, closing,
// and a run of 100,000 lines.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scratch.h"
#include "TestResultsWindow.h"
#include "UiTestSupport.h"

namespace {

using Purlex::TPurlexTestWindow;
using TestSupport::Pump;
using TestSupport::WaitUntil;

std::string TextOf(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<clipboard busy>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// A child of `parent` (at any depth) of the class whose text is `text`.
struct ChildSearch {
    const char* ClassName;
    std::string Text;
    HWND Found = nullptr;
};
BOOL CALLBACK FindChild(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, search->ClassName) == 0 && TextOf(child) == search->Text) {
        search->Found = child;
        return FALSE;
    }
    return TRUE;
}
HWND FindChildWithText(HWND parent, const char* className, const std::string& text) {
    ChildSearch search{className, text};
    EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

class ResultsWindowTest : public UiTest::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(results_.Show()); }

    HWND TextBox() const { return GetDlgItem(results_.Handle(), Purlex::kTestResultsTextId); }
    HWND StatusBar() const { return GetDlgItem(results_.Handle(), Purlex::kTestResultsStatusId); }
    // The status bar's simple text. Wine answers it only as part 0 (a part
    // it has), Windows by SB_SIMPLEID.
    std::string StatusText() const {
        char text[1024] = {};
        if (!SendMessageA(StatusBar(), SB_GETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text)))
            SendMessageA(StatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Line `index` as the text box holds it.
    std::string BoxLine(int index) const {
        char line[1024] = {};
        *reinterpret_cast<WORD*>(line) = sizeof line - 1;
        const LRESULT length = SendMessageA(TextBox(), EM_GETLINE, index, reinterpret_cast<LPARAM>(line));
        return std::string(line, static_cast<std::size_t>(length));
    }
    void AddLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            results_.AddLine(line);
    }
    // The box shows what the window holds, and the lines expected.
    void ExpectShown(const std::vector<std::string>& lines) {
        EXPECT_EQ(results_.Text(), Joined(lines));
        EXPECT_EQ(TextOf(TextBox()), Joined(lines));
        EXPECT_EQ(results_.LineCount(), static_cast<int>(lines.size()));
    }
    // Right-clicks the text box and picks the menu item `downs` presses of
    // the Down key reach (the separator is skipped).
    void PickFromMenu(int downs) {
        TestSupport::Driver driver([downs] {
            if (!TestSupport::WaitForWindow("#32768")) return;
            for (int i = 0; i < downs; ++i)
                TestSupport::PressKey(VK_DOWN);
            TestSupport::PressKey(VK_RETURN);
        });
        TestSupport::RightClickAt(TextBox(), 40, 20);
        Pump(500);
    }

    TPurlexTestWindow results_;
};

TEST_F(ResultsWindowTest, IsAPlainWindowOfItsSizeAndPlaceWithAReadOnlyUnwrappedTextBoxAndAStatusBar) {
    EXPECT_EQ(TextOf(results_.Handle()), "Purlex Test Run Results");
    RECT frame;
    GetWindowRect(results_.Handle(), &frame);
    EXPECT_EQ(frame.left, 15);
    EXPECT_EQ(frame.top, 15);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 220);

    const LONG style = GetWindowLongA(TextBox(), GWL_STYLE);
    for (LONG bit : {ES_MULTILINE, ES_READONLY, ES_AUTOHSCROLL, WS_HSCROLL, WS_VSCROLL})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    // Filling the client area above the status bar, inside a 5-pixel border.
    RECT client, box, bar;
    GetClientRect(results_.Handle(), &client);
    GetWindowRect(TextBox(), &box);
    GetWindowRect(StatusBar(), &bar);
    MapWindowPoints(nullptr, results_.Handle(), reinterpret_cast<POINT*>(&box), 2);
    MapWindowPoints(nullptr, results_.Handle(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, client.right - 5);
    EXPECT_EQ(box.bottom, bar.top - 5);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_TRUE(SendMessageA(StatusBar(), SB_ISSIMPLE, 0, 0));

    // A long line is not wrapped: it stays one line of the box.
    const std::string longLine(400, 'w');
    results_.AddLine(longLine);
    results_.Flush();
    EXPECT_EQ(SendMessageA(TextBox(), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(BoxLine(0), longLine);
}

TEST_F(ResultsWindowTest, LinesAppendedInsertedAndReplacedReachTheTextBoxWhereverTheyGo) {
    AddLines({"started", "", "CLR = cleared but not deleted"});
    // The timer brings them in without a flush.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(TextBox()) == results_.Text(); }, 2000));
    ExpectShown({"started", "", "CLR = cleared but not deleted"});
    EXPECT_EQ(StatusText(), "CLR = cleared but not deleted");

    // Shown and waiting lines mixed: inserts and replaces land on the right
    // line both among the lines in the box and among those still to come.
    AddLines({"DEL = deleted", "BLR = cleared and deleted"});
    results_.ReplaceLine(1, "completed");  // shown
    results_.ReplaceLine(4, "BLR!");       // waiting
    results_.InsertLine(2, "inserted");    // shown
    results_.InsertLine(5, "among new");   // waiting
    results_.InsertLine(99, "past the end");
    results_.InsertLine(-1, "negative: appended");
    results_.ReplaceLine(42, "no such line");
    results_.ReplaceLine(-1, "no such line");
    results_.Flush();
    ExpectShown({"started", "completed", "inserted", "CLR = cleared but not deleted", "DEL = deleted", "among new",
                 "BLR!", "past the end", "negative: appended"});
    EXPECT_EQ(StatusText(), "negative: appended");

    // A test run's end: the summary replaces line 1, ">>>>" goes on top.
    results_.AddLine("<<<<");
    results_.ReplaceLine(1, "Purlex Test Run completed");
    results_.InsertLine(0, ">>>>");
    results_.Flush();
    EXPECT_EQ(BoxLine(0), ">>>>");
    EXPECT_EQ(BoxLine(2), "Purlex Test Run completed");
    EXPECT_EQ(BoxLine(10), "<<<<");
    EXPECT_EQ(TextOf(TextBox()), results_.Text());
    EXPECT_EQ(StatusText(), ">>>>") << "an inserted line is shown in the status bar too";
    results_.SetStatus("Purlex Test Run done, 0 items found to wash, total size 0 bytes (0 Kb)");
    EXPECT_EQ(StatusText(), "Purlex Test Run done, 0 items found to wash, total size 0 bytes (0 Kb)");
    EXPECT_EQ(results_.LineCount(), 11) << "the status is not a line";

    results_.Clear();
    ExpectShown({});
    EXPECT_EQ(StatusText(), "");
    results_.AddLine("after clearing");
    results_.Flush();
    ExpectShown({"after clearing"});

    // More lines than one tick takes: the following ticks bring them all in, in order.
    std::vector<std::string> many;
    for (int i = 0; i < 2500; ++i)
        many.push_back("line " + std::to_string(i));
    results_.Clear();
    AddLines(many);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(TextBox()) == Joined(many); }, 30000));
    EXPECT_EQ(StatusText(), "line 2499");
}

TEST_F(ResultsWindowTest, ClosedByTheUserItIsGoneWithItsLinesAndShowMakesANewOne) {
    AddLines({"one", "two"});
    const HWND first = results_.Handle();
    SendMessageA(first, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close button
    EXPECT_TRUE(WaitUntil([&] { return !results_.Exists(); }, 2000));
    EXPECT_FALSE(IsWindow(first));
    results_.AddLine("nowhere to go");
    results_.SetStatus("nowhere to go");
    EXPECT_EQ(results_.LineCount(), 0);

    ASSERT_TRUE(results_.Show());
    EXPECT_TRUE(IsWindowVisible(results_.Handle()));
    ExpectShown({});
    results_.AddLine("fresh");
    results_.Flush();
    ExpectShown({"fresh"});

    // Minimised, Show brings it back as it was.
    ShowWindow(results_.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(results_.Handle()) != FALSE; }, 2000));
    const HWND shown = results_.Handle();
    ASSERT_TRUE(results_.Show());
    EXPECT_EQ(results_.Handle(), shown);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(results_.Handle()); }, 2000));
    ExpectShown({"fresh"});

    results_.Close();
    EXPECT_FALSE(results_.Exists());
    EXPECT_FALSE(IsWindow(shown));
}

TEST_F(ResultsWindowTest, CopiesAllItsTextOrTheSelectionToTheClipboard) {
    AddLines({"**** IE Cache ****", "DEL C:\\cache\\a.gif 120", "DEL C:\\cache\\b.gif 7"});
    results_.Flush();

    SetClipboardText("before");
    PickFromMenu(3);  // Copy (greyed: nothing selected), Select All, Copy All
    EXPECT_EQ(ClipboardText(), results_.Text());

    // The keys in the box: Ctrl+A, then Ctrl+C.
    SetClipboardText("before");
    TestSupport::ClickAt(TextBox(), 40, 20);
    TestSupport::PressKey('A', {VK_CONTROL});
    TestSupport::PressKey('C', {VK_CONTROL});
    Pump(100);
    EXPECT_EQ(ClipboardText(), results_.Text());

    // The menu's Copy takes the selection.
    SendMessageA(TextBox(), EM_SETSEL, 0, 4);
    SetClipboardText("before");
    PickFromMenu(1);
    EXPECT_EQ(ClipboardText(), "****");
}

TEST_F(ResultsWindowTest, SavesItsLinesWithCrLfToTheFileChosenInTheSaveDialog) {
    TestSupport::ScratchDir dir("results save");
    const std::string path = dir / "run results.txt";
    AddLines({">>>>", "Purlex Test Run completed", "", "DEL C:\\t\\x.tmp 3", "<<<<"});

    // Ctrl+S in the box opens the dialog; the driver types the name and saves.
    TestSupport::Driver driver([&path] {
        HWND dialog = TestSupport::WaitForWindow("#32770", 15000);
        if (!dialog) return;
        HWND name = nullptr;
        for (int i = 0; i < 100 && !name; ++i, Sleep(50))
            name = FindChildWithText(dialog, "Edit", "Purlex Test Run Results.txt");
        if (!name) return;
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    TestSupport::ClickAt(TextBox(), 40, 20);
    TestSupport::PressKey('S', {VK_CONTROL});
    EXPECT_TRUE(WaitUntil([&] { return TestSupport::Exists(path); }, 20000));
    Pump(200);
    EXPECT_EQ(TestSupport::ReadBytes(path), ">>>>\r\nPurlex Test Run completed\r\n\r\nDEL C:\\t\\x.tmp 3\r\n<<<<\r\n");

    // A file that cannot be written is a failure, not a success.
    EXPECT_FALSE(results_.SaveTo(dir / "no such folder\\results.txt"));
    results_.Clear();
    EXPECT_TRUE(results_.SaveTo(path));
    EXPECT_EQ(TestSupport::ReadBytes(path), "");
}

// A run of 100,000 lines as a wash writes them, with messages let through
// now and then; inserting and replacing near the top afterwards.
TEST_F(ResultsWindowTest, TakesAHundredThousandLinesAndStillInsertsAtTheTop) {
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i) {
        results_.AddLine("DEL C:\\Users\\Public\\Temp\\file" + std::to_string(i) + ".tmp " + std::to_string(i * 7));
        if (i % 1000 == 0) Pump();
    }
    results_.ReplaceLine(1, "summary");
    results_.InsertLine(0, ">>>>");
    results_.Flush();
    EXPECT_EQ(results_.LineCount(), kLines + 1);
    EXPECT_EQ(SendMessageA(TextBox(), EM_GETLINECOUNT, 0, 0), kLines + 1);
    EXPECT_EQ(BoxLine(0), ">>>>");
    EXPECT_EQ(BoxLine(1), "DEL C:\\Users\\Public\\Temp\\file0.tmp 0");
    EXPECT_EQ(BoxLine(2), "summary");
    EXPECT_EQ(BoxLine(kLines), "DEL C:\\Users\\Public\\Temp\\file99999.tmp 699993");
    EXPECT_EQ(TextOf(TextBox()), results_.Text());
}

}  // namespace
