// Test helper named like the mail program: opens one top-level window of the
// given class and keeps it open until it is ended, so the mail washers see the
// program running as they would on a user's machine. Copied under a browser's
// name, it is that browser running.
//
//   msimn.exe READY_EVENT WINDOW_CLASS
#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = argv[2];
    if (!RegisterClassA(&wc)) return 3;
    const HWND window = CreateWindowExA(0, argv[2], "Mail", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                        wc.hInstance, nullptr);
    if (!window) return 4;
    if (HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1])) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
