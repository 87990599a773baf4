/*
 * Recognises browser windows from their lower-cased class name, parent chain, style bits and, only
 * where a rule needs it, their caption read with a timed WM_GETTEXT. The numbered tests are the
 * rows of kWindowTests, which PassesWindowTest checks cheapest first. IsBrowserWindow combines the
 * Explorer-frame check with most of those tests.
 */
#include "BrowserRecognition.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Processes.h"
#include "TextCase.h"

namespace Purlex {

namespace {

// A caption that does not arrive within this time counts as none, so a hung
// window cannot hold the program.
constexpr UINT kCaptionTimeoutMs = 2000;

enum class Caption { Any, Required };

struct ClassRule {
    const char* ClassName = nullptr;  // lower case; null ends the list
    Caption NeedsCaption = Caption::Any;
};

// Rows give three flags in order; the two left out stay false, so only the last row checks
// visibility and the process.
struct WindowTest {
    ClassRule Classes[2];
    bool TopLevel;
    bool Overlapped;
    bool Enabled;
    bool Visible = false;
    // Only windows of today's browsers, not of other programs with their class.
    bool ChromiumBrowser = false;
};

// Test n reads row n - 1, so the numbering depends on this order; a row with one class leaves the
// second ClassRule null, and PassesWindowTest skips it.
constexpr WindowTest kWindowTests[] = {
    {{{"tfrmbrowsermain"}}, true, true, true},
    {{{"tfrmavantbrowser"}}, true, true, true},
    {{{"enigma browser mainframe"}}, true, true, true},
    {{{"mozillawindowclass"}}, true, true, true},
    {{{"mozillawindowclass", Caption::Required}, {"mozillauiwindowclass"}}, true, true, true},
    {{{"tfrmmain"}}, true, true, true},
    {{{"ns_ae_windowclass"}}, true, false, true},
    {{{"ns_ae_windowclass", Caption::Required}}, true, false, true},
    {{{"opwindow"}}, true, true, false},
    {{{"slimbrowser mainframe"}}, false, false, false},
    {{{"chrome_widgetwin_1", Caption::Required}}, true, false, false, true, true},
};

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

}  // namespace

std::string WindowClassLower(HWND window) {
    if (!IsWindow(window)) return {};
    char name[261];
    // GetClassNameA returns the characters copied without the terminator, or 0 on failure, which
    // gives an empty name.
    const int n = GetClassNameA(window, name, static_cast<int>(sizeof name));
    return n > 0 ? AnsiLower(std::string(name, n)) : std::string();
}

std::string WindowCaption(HWND window, const MessagePump& pump) {
    if (!IsWindow(window)) return {};
    char text[1024] = {};
    DWORD_PTR copied = 0;
    // SMTO_ABORTIFHUNG gives up at once on a hung window, and a timeout also returns 0; the zeroed
    // buffer and strnlen keep the text within 1024 bytes even without a terminator.
    const LRESULT sent = SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                                             SMTO_ABORTIFHUNG, kCaptionTimeoutMs, &copied);
    if (pump) pump();
    if (sent == 0) return {};
    return std::string(text, strnlen(text, sizeof text));
}

HWND TopLevelAncestor(HWND window) {
    if (!IsWindow(window)) return nullptr;
    HWND parent = GetParent(window);
    // A window with no parent gives null here, not itself: a top-level frame passed in returns
    // null.
    if (!parent) return nullptr;
    while (HWND next = GetParent(parent))
        parent = next;
    return parent;
}

bool IsExplorerFrame(HWND window) {
    const std::string name = WindowClassLower(window);
    return name == "ieframe" || name == "cabinetwclass";
}

bool IsExplorerDocument(HWND window) {
    if (WindowClassLower(window) != "internet explorer_server") return false;
    const HWND parent = GetParent(window);
    // The document sits two levels below its frame, with the view between them.
    return parent && IsExplorerFrame(GetParent(parent));
}

bool IsChromiumBrowserProcessWindow(HWND window) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(window, &pid) || pid == 0) return false;
    // Compared as a whole lower-cased name, so "X.EXE" matches an entry "x.exe".
    const std::string program = AsciiLower(FileNameOfPath(ProcessProgramFile(pid)));
    return std::any_of(std::begin(kChromiumBrowserPrograms), std::end(kChromiumBrowserPrograms),
                       [&](const char* known) { return program == known; });
}

bool PassesWindowTest(HWND window, int test, const MessagePump& pump, bool hiddenToo) {
    if (test < 1 || test > static_cast<int>(std::size(kWindowTests)) || !IsWindow(window)) return false;
    const WindowTest& rule = kWindowTests[test - 1];
    const std::string name = WindowClassLower(window);
    const ClassRule* matched = nullptr;
    for (const ClassRule& candidate : rule.Classes)
        if (candidate.ClassName && name == candidate.ClassName) matched = &candidate;
    if (!matched) return false;

    // The style checks run before the caption, which costs a sent message of up to 2 s, and the
    // process lookup runs last.
    const DWORD style = StyleOf(window);
    if (rule.TopLevel && GetParent(window)) return false;
    // A window with WS_CAPTION but without WS_THICKFRAME lacks a bit of WS_OVERLAPPEDWINDOW and
    // fails.
    if (rule.Overlapped && (style & WS_OVERLAPPEDWINDOW) != WS_OVERLAPPEDWINDOW) return false;
    if (rule.Enabled && (style & WS_DISABLED)) return false;
    if (rule.Visible && !hiddenToo && !(style & WS_VISIBLE)) return false;
    if (matched->NeedsCaption == Caption::Required && WindowCaption(window, pump).empty()) return false;
    return !rule.ChromiumBrowser || IsChromiumBrowserProcessWindow(window);
}

bool IsBrowserWindow(HWND window, const MessagePump& pump, bool hiddenToo) {
    // An Explorer frame passes without a numbered test, and the first test that passes ends the
    // search.
    if (IsExplorerFrame(window)) return true;
    for (const int test : {1, 2, 3, 5, 6, 8, 9, 10, 11})
        if (PassesWindowTest(window, test, pump, hiddenToo)) return true;
    return false;
}

}  // namespace Purlex
