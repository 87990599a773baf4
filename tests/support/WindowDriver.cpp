/*
 * Drives and inspects this process's windows. It copies window pixels into a Capture and can write
 * one out as a 24-bit BMP, pumps messages while waiting, and finds visible windows of this process
 * by class. It also injects mouse and keyboard input with SendInput and counts GDI and USER
 * objects. All mouse helpers share g_mouse, so MouseDown and MouseUp act wherever the last
 * MoveMouseTo, ClickAt or RightClickAt put the mouse. Each input helper sleeps afterwards so the
 * input arrives before the next step.
 */
#include "WindowDriver.h"

#include <cstdio>

namespace TestSupport {

bool Capture::SaveBmp(const std::string& path) const {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 needs 15 bytes, rounded up to 16.
    const int stride = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width_;
    info.biHeight = height_;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(stride) * height_;
    file.bfType = 0x4D42;
    // The pixel data starts right after the two headers.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::vector<unsigned char> row(std::size_t(stride), 0);
    // With a positive height a BMP stores its bottom row first, so rows run from height-1 down to
    // 0, each pixel as blue, green, red.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const COLORREF c = At(x, y);
            row[std::size_t(x) * 3] = GetBValue(c);
            row[std::size_t(x) * 3 + 1] = GetGValue(c);
            row[std::size_t(x) * 3 + 2] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

HBITMAP CreateDib32(HDC dc, int width, int height, DWORD*& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so buffer row y is image row y, as CaptureDc's
    // y*width+x indexing expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<DWORD*>(bits);
    return dib;
}

Capture CaptureDc(HDC dc, int width, int height) {
    Capture capture(width, height);
    DWORD* bits = nullptr;
    HBITMAP dib = CreateDib32(dc, width, height, bits);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // Pending GDI drawing is flushed so the copied pixels are in the section's memory before they
    // are read.
    GdiFlush();
    const DWORD* p = bits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD v = p[std::size_t(y) * width + x];
            // Each 32-bit pixel holds blue in its low byte, then green, then red; RGB rebuilds a
            // COLORREF from them.
            capture.Set(x, y, RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
        }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(dib);
    return capture;
}

Capture CaptureWindow(HWND window) {
    // Repaints the window, its children and its frame, then pumps for 50 ms so the paint messages
    // are handled before the copy.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump(50);
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies the screen area under the window's rectangle, so anything covering the window is
    // captured as well; CaptureDc then turns that copy into a 32-bit section and reads it.
    BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    Capture capture = CaptureDc(memory, r.right - r.left, r.bottom - r.top);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // With zero milliseconds the loop runs once and only drains the queue; otherwise it waits
        // up to 10 ms for new input between drains. Unsigned tick subtraction keeps working when
        // GetTickCount wraps.
        if (milliseconds) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // After the timeout, done is checked once more, so a condition met during the last pump
        // still counts.
        if (GetTickCount() - start > milliseconds) return done();
        Pump(10);
    }
    return true;
}

namespace {

bool OwnWindow(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid == GetCurrentProcessId();
}

struct WindowSearch {
    const std::string* name;
    HWND found;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    // Returning FALSE stops EnumWindows at the first match.
    if (OwnWindow(window) && IsWindowVisible(window) && *search->name == name) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountWindow(HWND, LPARAM lParam) {
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

// A window of this process and its children.
BOOL CALLBACK CountOwnWindowTree(HWND window, LPARAM lParam) {
    if (!OwnWindow(window)) return TRUE;
    ++*reinterpret_cast<DWORD*>(lParam);
    // EnumChildWindows visits all descendants, so each top-level window of this process counts
    // together with its whole tree.
    EnumChildWindows(window, CountWindow, lParam);
    return TRUE;
}

}  // namespace

HWND WaitForWindow(const std::string& className, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        WindowSearch search{&className, nullptr};
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
        // The time is checked after each search, so one search still runs past the timeout; null
        // comes back when nothing matched.
        if (search.found || GetTickCount() - start > milliseconds) return search.found;
        Sleep(10);
    }
}

namespace {

// Where the driver last put the mouse, in screen coordinates.
POINT g_mouse{0, 0};

// Mouse input at the driver's place for the mouse, given in absolute
// coordinates (0 to 65535 over the screen): every event carries where it
// happens, whatever the cursor position read back says meanwhile.
void SendMouse(DWORD flags) {
    const POINT at = g_mouse;
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Maps pixels onto 0 to 65535: on a 1920-wide screen x=1919 gives 65535, and x=960 gives
    // MulDiv(960, 65535, 1919) = 32785.
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Input goes through the server; give it time to arrive.
void Settle() {
    Sleep(60);
}

}  // namespace

void MoveMouseTo(HWND window, int x, int y) {
    POINT at{x, y};
    // Client coordinates become screen coordinates before they are stored in g_mouse.
    ClientToScreen(window, &at);
    g_mouse = at;
    SendMouse(0);
    Settle();
}

void ClickAt(HWND window, int x, int y) {
    MoveMouseTo(window, x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void RightClickAt(HWND window, int x, int y) {
    MoveMouseTo(window, x, y);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    Settle();
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Settle();
}

void MouseDown() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
}

void MouseUp() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void Click(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    // Clicks the middle of the client area: a 200 by 100 client gets (100, 50).
    ClickAt(window, r.right / 2, r.bottom / 2);
}

void KeyDown(WORD key) {
    SendKey(key, false);
    Settle();
}

void KeyUp(WORD key) {
    SendKey(key, true);
    Settle();
}

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
    // Modifiers go down in the given order around one press and release of the key, are released
    // in the same order, and one Settle follows them all.
    for (WORD m : modifiers)
        SendKey(m, false);
    SendKey(key, false);
    SendKey(key, true);
    for (WORD m : modifiers)
        SendKey(m, true);
    Settle();
}

GuiCounts CountGuiObjects() {
    GuiCounts counts{GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                     GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
    // When GetGuiResources reports GDI objects, both of its counts are used as they are; otherwise
    // GDI objects are counted by probing handle indexes, and USER objects by counting this
    // process's windows and their descendants.
    if (counts.Gdi != 0) return counts;
    // Wine: a GDI handle's low 16 bits index the process's handle table, and
    // a handle given by its index alone names the live object there.
    for (ULONG_PTR index = 0x10; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++counts.Gdi;
    // Reset because CountOwnWindowTree adds to it.
    counts.User = 0;
    EnumWindows(CountOwnWindowTree, reinterpret_cast<LPARAM>(&counts.User));
    return counts;
}

}  // namespace TestSupport
