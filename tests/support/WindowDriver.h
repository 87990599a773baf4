// Test support: drives real windows as a person does (the mouse and the
// keyboard through SendInput, which Wine delivers to the window under the
// pointer or with the focus) and captures their pixels from the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// Held by every test program that shows windows or sends input, so no other
// suite's windows take the focus or the mouse meanwhile.
inline constexpr char kDesktopLock[] = "PurlexBrowserTestsDesktop";

// Pixels of a rectangle, row by row from the top, as COLORREF values.
class Capture {
public:
    Capture() = default;
    Capture(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void Set(int x, int y, COLORREF colour) { pixels_[std::size_t(y) * width_ + x] = colour; }
    bool Empty() const { return pixels_.empty(); }
    // A 24-bit bitmap file (scripts/screenshots turns them into PNG).
    bool SaveBmp(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

// What the screen shows of a window (its whole rectangle, children
// included), after its pending paints.
Capture CaptureWindow(HWND window);
// What `dc` holds in (0, 0, width, height).
Capture CaptureDc(HDC dc, int width, int height);
// A top-down 32-bit DIB section and its pixels (0x00RRGGBB), for captures and
// test pictures alike.
HBITMAP CreateDib32(HDC dc, int width, int height, DWORD*& pixels);

// Runs this thread's pending messages for at least `milliseconds`.
void Pump(DWORD milliseconds = 0);
// Pumps until `done` holds or the time is up; the last value of `done`.
bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds = 5000);

// A visible top-level window of this process with the class name; waits for
// it (bounded) without pumping, so other threads can look while a modal
// loop runs. None when it did not come.
HWND WaitForWindow(const std::string& className, DWORD milliseconds = 5000);

// The mouse: moved to a point of a window (client coordinates), clicked there.
void MoveMouseTo(HWND window, int x, int y);
void ClickAt(HWND window, int x, int y);
// The right mouse button there (a context menu).
void RightClickAt(HWND window, int x, int y);
// The left mouse button alone, where the mouse is.
void MouseDown();
void MouseUp();
// In the middle of a window.
void Click(HWND window);
// A key pressed and released with modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU).
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
void KeyDown(WORD key);
void KeyUp(WORD key);

// Acts on the windows from a second thread while this one is held in a
// modal loop; joined (bounded by the actions themselves) at the end.
class Driver {
public:
    explicit Driver(std::function<void()> actions) : thread_(std::move(actions)) {}
    ~Driver() {
        if (thread_.joinable()) thread_.join();
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

private:
    std::thread thread_;
};

// The process's GDI and USER objects. GetGuiResources where it works; under
// Wine it is a stub that answers 0, and the counts are then made by hand:
// live GDI handles by their index in the process's handle table, and the
// process's windows.
struct GuiCounts {
    DWORD Gdi = 0;
    DWORD User = 0;
    bool operator==(const GuiCounts&) const = default;
};
GuiCounts CountGuiObjects();

}  // namespace TestSupport
