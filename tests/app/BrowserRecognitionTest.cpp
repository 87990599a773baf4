// The browser window tests on real windows of this process.
#include "BrowserRecognition.h"

#include <gtest/gtest.h>

#include <set>

#include "TestLocks.h"

namespace {

using namespace Purlex;

// An overlapped frame style and a captioned popup style, used as the cases' base styles.
constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION;

// The destructor removes the windows in reverse order of creation, so children go before the
// parents made ahead of them.
class BrowserRecognitionTest : public ::testing::Test {
protected:
    ~BrowserRecognitionTest() override {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            DestroyWindow(*it);
    }

    // Each class gets DefWindowProcA, so the windows carry only their class, style, caption and
    // parent. Every handle is recorded for the destructor, including null when creation fails.
    HWND Make(const char* className, DWORD style, const char* caption, HWND parent = nullptr) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        RegisterClassA(&wc);  // fails harmlessly when already registered
        const HWND window = CreateWindowExA(0, className, caption, style, 0, 0, 200, 100, parent, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(window);
        return window;
    }

    // Runs window tests 1 to 11 and returns the numbers of those the window passes, so a case
    // states its exact set.
    std::set<int> TestsPassed(HWND window) {
        std::set<int> passed;
        for (int test = 1; test <= 11; ++test)
            if (PassesWindowTest(window, test)) passed.insert(test);
        return passed;
    }

    // Declared before windows_, this member is constructed before any window and destroyed only
    // after the destructor body has removed them all.
    AppTest::TestLock lock_{AppTest::kDesktopLock};
    std::vector<HWND> windows_;
};

TEST_F(BrowserRecognitionTest, ClassStyleCaptionAndPlaceDecide) {
    const HWND host = Make("PurlexTestHost", kOverlapped, "host");
    // Each case gives a class, style, caption, whether it is made as a child of the host, the set
    // of window tests expected to pass, and the expected IsBrowserWindow answer.
    const struct {
        const char* className;
        DWORD style;
        const char* caption;
        bool child;
        std::set<int> tests;
        bool browser;
    } cases[] = {
        {"TfrmBrowserMain", kOverlapped, "", false, {1}, true},
        {"TfrmAvantBrowser", kOverlapped, "", false, {2}, true},
        {"Enigma Browser MainFrame", kOverlapped, "", false, {3}, true},
        {"TfrmMain", kOverlapped, "", false, {6}, true},
        {"TfrmMain", kOverlapped | WS_DISABLED, "", false, {}, false},
        {"TfrmMain", WS_POPUP | WS_CAPTION | WS_SYSMENU, "", false, {}, false},  // not overlapped
        {"MozillaWindowClass", kOverlapped, "", false, {4}, false},              // no caption yet
        {"MozillaWindowClass", kOverlapped, "Fox", false, {4, 5}, true},
        {"MozillaWindowClass", kOverlapped, "Fox", true, {}, false},  // a child
        {"MozillaUIWindowClass", kOverlapped, "", false, {5}, true},
        {"NS_AE_WindowClass", kPopup, "", false, {7}, false},
        {"NS_AE_WindowClass", kPopup, "Navigator", false, {7, 8}, true},
        {"NS_AE_WindowClass", kPopup | WS_DISABLED, "Navigator", false, {}, false},
        {"OpWindow", kOverlapped | WS_DISABLED, "", false, {9}, true},  // enabled or not
        {"OpWindow", kPopup, "Opera", false, {}, false},
        {"SlimBrowser MainFrame", WS_CHILD, "", true, {10}, true},  // any window at all
        {"PurlexTestPlain", kOverlapped, "Editor", false, {}, false},
        // The class of today's browsers, in a program that is none of them.
        {"Chrome_WidgetWin_1", kOverlapped | WS_VISIBLE, "Editor", false, {}, false},
    };
    for (const auto& c : cases) {
        // Child cases get WS_CHILD added to their style and the host as their parent; the others
        // are top-level windows.
        const HWND window = Make(c.className, c.style | (c.child ? WS_CHILD : 0), c.caption, c.child ? host : nullptr);
        ASSERT_TRUE(window) << c.className;
        // The class and caption are printed because several cases share a class, and these
        // identify the failing row.
        EXPECT_EQ(TestsPassed(window), c.tests) << c.className << " '" << c.caption << "'";
        EXPECT_EQ(IsBrowserWindow(window), c.browser) << c.className << " '" << c.caption << "'";
    }
}

TEST_F(BrowserRecognitionTest, ExplorerFramesAndTheirDocuments) {
    // The chain is frame, then view, then document, which puts the frame two levels above the
    // document. The loose and shallow documents break that chain on purpose.
    const HWND frame = Make("IEFrame", kOverlapped, "Page");
    const HWND view = Make("Shell DocObject View", WS_CHILD, "", frame);
    const HWND document = Make("Internet Explorer_Server", WS_CHILD, "", view);
    const HWND folder = Make("CabinetWClass", kOverlapped, "C:\\");
    const HWND plain = Make("PurlexTestHost", kOverlapped, "host");
    const HWND loose = Make("Internet Explorer_Server", WS_CHILD, "", plain);
    const HWND shallow = Make("Internet Explorer_Server", WS_CHILD, "", frame);

    EXPECT_TRUE(IsExplorerFrame(frame));
    EXPECT_TRUE(IsExplorerFrame(folder));
    EXPECT_TRUE(IsBrowserWindow(folder));
    EXPECT_FALSE(IsExplorerFrame(view));
    EXPECT_TRUE(IsExplorerDocument(document));
    EXPECT_FALSE(IsExplorerDocument(loose));    // not below a frame
    EXPECT_FALSE(IsExplorerDocument(shallow));  // the frame must be its grandparent
    EXPECT_FALSE(IsExplorerDocument(view));

    // The document's top-level ancestor is the frame, while a top-level window has no ancestor and
    // gives nullptr.
    EXPECT_EQ(TopLevelAncestor(document), frame);
    EXPECT_EQ(TopLevelAncestor(frame), nullptr);
    EXPECT_EQ(WindowClassLower(document), "internet explorer_server");
    EXPECT_EQ(WindowCaption(frame), "Page");
}

TEST_F(BrowserRecognitionTest, AHandleThatIsNoWindowPassesNothing) {
    const HWND window = Make("SlimBrowser MainFrame", WS_POPUP, "Slim");
    // This first shows that test 10 passes on the live window, so the later false result comes
    // from the destroyed handle alone.
    ASSERT_TRUE(PassesWindowTest(window, 10));
    DestroyWindow(window);
    // On a stale handle every query gives its empty answer: false, an empty string or nullptr.
    EXPECT_FALSE(PassesWindowTest(window, 10));
    EXPECT_EQ(WindowClassLower(window), "");
    EXPECT_EQ(WindowCaption(window), "");
    EXPECT_EQ(TopLevelAncestor(window), nullptr);
    EXPECT_FALSE(IsBrowserWindow(window));
}

}  // namespace
