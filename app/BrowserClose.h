// Closing browser windows by posted messages only, so a hung browser cannot
// block the program. Whether closing worked is judged afterwards by looking
// for the windows again.
#pragma once

#include <windows.h>

#include "WaitPumping.h"

namespace Purlex {

// Closes one browser window. A window that shows a web document, an Explorer
// frame and a "slimbrowser mainframe" window are asked again until they have
// gone or 3 seconds have passed; the other browsers are asked once.
void CloseBrowser(HWND window, const MessagePump& pump = PumpPendingMessages);

// Asks `window` to close: close requests for a window, and for a dialog
// (WS_POPUP) cancel-mode to its parent (or `owner`), close requests and then
// the buttons close, cancel, abort, no, OK and yes. With `withPopups`, the
// window's last active popup is closed first, and the window only once the
// popup has gone. Every post and 50 ms wait happens only while the window
// exists. True when the window no longer exists.
bool CloseWindowAndPopups(HWND window, HWND owner, bool withPopups, const MessagePump& pump = PumpPendingMessages);

}  // namespace Purlex
