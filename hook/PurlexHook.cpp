// Purlex.dll. The hook procedures run in every hooked process; what they need
// (the window to report to, the hook handles) sits in a section that all
// loaded copies of the library share.
#include "PurlexHook.h"

namespace {

using namespace Purlex;

// Shared by every process that has the library loaded. Handles fit in 64
// bits in both builds, so the layout is the same everywhere.
struct SharedState {
    unsigned long long Target;
    unsigned long long Hooks[2];  // the window hook, the mouse hook
    DWORD Owner;                  // the process that set them
};
SharedState g_shared __attribute__((section(".shared"), shared)) = {0, {0, 0}, 0};

HINSTANCE g_module = nullptr;

HWND Target() {
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(g_shared.Target));
}

HHOOK HookOf(int slot) {
    return reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(g_shared.Hooks[slot]));
}

int SlotOf(int kind) {
    return kind == kHookWindows ? 0 : kind == kHookMouse ? 1 : -1;
}

void Report(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND target = Target();
    if (target) PostMessageA(target, message, wParam, lParam);
}

LRESULT CALLBACK WindowHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_CREATE)
            Report(WM_HOOK_WINDOW, kHookWindowCreated, reinterpret_cast<LPARAM>(sent->hwnd));
        else if (sent->message == WM_DESTROY)
            Report(WM_HOOK_WINDOW, kHookWindowDestroyed, reinterpret_cast<LPARAM>(sent->hwnd));
    }
    return CallNextHookEx(HookOf(0), code, wParam, lParam);
}

bool IsButtonMessage(WPARAM message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    // HC_NOREMOVE is a look at a message that comes again: reported once, when removed.
    if (code == HC_ACTION && IsButtonMessage(wParam)) Report(WM_HOOK_MOUSE, wParam, 0);
    return CallNextHookEx(HookOf(1), code, wParam, lParam);
}

void Unhook(int slot) {
    if (HHOOK hook = HookOf(slot)) UnhookWindowsHookEx(hook);
    g_shared.Hooks[slot] = 0;
    if (!g_shared.Hooks[0] && !g_shared.Hooks[1]) {
        g_shared.Target = 0;
        g_shared.Owner = 0;
    }
}

}  // namespace

extern "C" {

__declspec(dllexport) BOOL StartHook(int kind, HWND window) {
    const int slot = SlotOf(kind);
    if (slot < 0 || !window) return FALSE;
    if (g_shared.Hooks[slot]) Unhook(slot);
    HHOOK hook = SetWindowsHookExA(kind, slot == 0 ? WindowHook : MouseHook, g_module, 0);
    if (!hook) return FALSE;
    g_shared.Target = reinterpret_cast<ULONG_PTR>(window);
    g_shared.Owner = GetCurrentProcessId();
    g_shared.Hooks[slot] = reinterpret_cast<ULONG_PTR>(hook);
    return TRUE;
}

__declspec(dllexport) void StopHook(int kind) {
    const int slot = SlotOf(kind);
    if (slot >= 0) Unhook(slot);
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH && g_shared.Owner == GetCurrentProcessId()) {
        // The program that set the hooks ends without stopping them.
        Unhook(0);
        Unhook(1);
    }
    return TRUE;
}

}  // extern "C"
