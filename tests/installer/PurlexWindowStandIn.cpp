// Stands in for purlex.exe's main window in the installer tests until the
// window program exists: a hidden top-level window of the class "Purlex", as
// the program has while it runs in the tray. WM_CLOSE ends the program, as it
// ends Purlex when nothing keeps it open; with the argument "refuse" it is
// ignored, as Purlex refuses to close while a wash runs.
#include <windows.h>

#include <cstring>

namespace {

bool refuse = false;

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            if (!refuse) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    refuse = std::strstr(commandLine, "refuse") != nullptr;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StandInProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Purlex";
    if (!RegisterClassA(&windowClass)) return 2;
    if (!CreateWindowExA(0, "Purlex", "Purlex", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, instance, nullptr))
        return 2;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
