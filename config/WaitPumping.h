// Waits that keep the program's window alive: pending window messages run
// while the wall clock moves on.
#pragma once

#include <windows.h>

#include <functional>

namespace Purlex {

// Lets the program's pending window messages run once. The main window hands
// its own; PumpPendingMessages is the plain loop.
using MessagePump = std::function<void()>;

// Dispatches every message waiting for this thread. A quit message is put
// back for the main loop to see, and ends this pass.
void PumpPendingMessages();
// The same with a dispatch of the window's own (a key preview, say).
void PumpPendingMessagesWith(void (*dispatch)(const MSG& msg));

// Keeps letting pending messages run until `milliseconds` have passed.
void WaitPumping(DWORD milliseconds, const MessagePump& pump = PumpPendingMessages);

}  // namespace Purlex
