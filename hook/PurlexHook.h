// The hook library Purlex.dll: system-wide window and mouse hooks that report
// to one window of the main program by posted messages. Loaded by the program
// at run time (HookLibrary.h); a program without it only misses what it reports.
#pragma once

#include <windows.h>

namespace Purlex {

// A window was created (wParam 1) or destroyed (wParam 2); lParam is the window.
inline constexpr UINT WM_HOOK_WINDOW = 0x2401;
inline constexpr WPARAM kHookWindowCreated = 1, kHookWindowDestroyed = 2;
// A mouse button went down or up anywhere on the desktop; wParam is the mouse
// message seen (client or non-client area).
inline constexpr UINT WM_HOOK_MOUSE = 0x2403;

// The hook kinds StartHook and StopHook take (the system's hook ids).
inline constexpr int kHookWindows = WH_CALLWNDPROC;  // 4
inline constexpr int kHookMouse = WH_MOUSE;          // 7

// The two exports, C linkage and calling convention. StartHook is true when
// the hook is set (again: the old one of that kind goes first).
using StartHookFunction = BOOL (*)(int kind, HWND window);
using StopHookFunction = void (*)(int kind);

inline constexpr char kHookLibraryName[] = "Purlex.dll";

}  // namespace Purlex
