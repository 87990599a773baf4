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

// The ten browser window tests by number, 1 to 10 (others fail):
//   1 "tfrmbrowsermain", 2 "tfrmavantbrowser", 3 "enigma browser mainframe",
//   6 "tfrmmain": top-level, overlapped, enabled;
//   4 "mozillawindowclass" with any caption; 5 the same with a caption, or
//   "mozillauiwindowclass" with any caption: top-level, overlapped, enabled;
//   7 "ns_ae_windowclass" with any caption; 8 the same with a caption:
//   top-level, enabled;
//   9 "opwindow": top-level, overlapped;
//   10 "slimbrowser mainframe": any window.
// Top-level: no parent. Overlapped: every bit of WS_OVERLAPPEDWINDOW. Enabled:
// no WS_DISABLED. A caption is read only when a test needs one.
bool PassesWindowTest(HWND window, int test, const MessagePump& pump = PumpPendingMessages);

// A window the program treats as a browser: an Explorer frame or one of the
// tests 1, 2, 3, 5, 6, 8, 9 and 10. (4 and 7 serve only for windows reported
// as they are created, before their caption is set.)
bool IsBrowserWindow(HWND window, const MessagePump& pump = PumpPendingMessages);

}  // namespace Purlex
