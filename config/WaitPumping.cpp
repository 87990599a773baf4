#include "WaitPumping.h"

namespace Purlex {

namespace {

void Dispatch(const MSG& msg) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

}  // namespace

void PumpPendingMessages() {
    PumpPendingMessagesWith(Dispatch);
}

void PumpPendingMessagesWith(void (*dispatch)(const MSG& msg)) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg);
    }
}

void WaitPumping(DWORD milliseconds, const MessagePump& pump) {
    // Unsigned differences stay right when the tick count wraps round.
    const DWORD start = GetTickCount();
    for (;;) {
        if (pump) pump();
        const DWORD passed = GetTickCount() - start;
        if (passed >= milliseconds) return;
        // Sleeps until a message arrives or the time is up, instead of spinning.
        MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds - passed, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

}  // namespace Purlex
