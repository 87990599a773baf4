// How a browser window is recognised: by its class name (compared in lower
// case), its place in the window tree and its style.
#pragma once

#include <windows.h>

#include <string>

#include "WaitPumping.h"

namespace Purlex {

// The class name in lower case; empty for a handle that is not a window.
std::string WindowClassLower(HWND window);
// The caption, asked for with WM_GETTEXT (1024 characters), then the pending
// messages run once; empty for a handle that is not a window.
std::string WindowCaption(HWND window, const MessagePump& pump = PumpPendingMessages);
// The last window reached by following the parents; none when the handle is
// not a window or has no parent.
HWND TopLevelAncestor(HWND window);

// An Internet Explorer frame or an Explorer folder window.
bool IsExplorerFrame(HWND window);
// The web document window of an Internet Explorer frame (the child of the
// frame's "Shell DocObject View").
bool IsExplorerDocument(HWND window);

// The program files of today's browsers whose main windows have the class
// "Chrome_WidgetWin_1", which programs built on the same toolkit (editors,
// chat programs) share.
inline constexpr const char* kChromiumBrowserPrograms[] = {"chrome.exe", "msedge.exe", "brave.exe", "vivaldi.exe",
                                                           "opera.exe"};

// The browser window tests by number, 1 to 11 (others fail):
//   1 "tfrmbrowsermain", 2 "tfrmavantbrowser", 3 "enigma browser mainframe",
//   6 "tfrmmain": top-level, overlapped, enabled;
//   4 "mozillawindowclass" with any caption; 5 the same with a caption, or
//   "mozillauiwindowclass" with any caption: top-level, overlapped, enabled;
//   7 "ns_ae_windowclass" with any caption; 8 the same with a caption:
//   top-level, enabled;
//   9 "opwindow": top-level, overlapped;
//   10 "slimbrowser mainframe": any window;
//   11 "chrome_widgetwin_1" with a caption: top-level and visible, of a
//   process whose program file is one of kChromiumBrowserPrograms.
// Top-level: no parent. Overlapped: every bit of WS_OVERLAPPEDWINDOW. Enabled:
// no WS_DISABLED. A caption is read only when a test needs one. With
// `hiddenToo`, a window that is not visible passes 11 too (one the program
// hid itself must still be shown again and closed).
bool PassesWindowTest(HWND window, int test, const MessagePump& pump = PumpPendingMessages, bool hiddenToo = false);

// A window the program treats as a browser: an Explorer frame or one of the
// tests 1, 2, 3, 5, 6, 8, 9, 10 and 11. (4 and 7 serve only for windows
// reported as they are created, before their caption is set.)
bool IsBrowserWindow(HWND window, const MessagePump& pump = PumpPendingMessages, bool hiddenToo = false);

// The window belongs to a process whose program file is one of
// kChromiumBrowserPrograms.
bool IsChromiumBrowserProcessWindow(HWND window);

}  // namespace Purlex
