// The three global hot keys of the main window: 1 closes the browsers, 2
// hides or shows them, 3 switches stealth mode. A key that Windows refuses
// (another program has it) falls back to the one registered before, else to
// none; nothing is shown.
#pragma once

#include <windows.h>

#include <array>

#include "Options.h"

namespace Purlex {

inline constexpr int kCloseBrowsersHotKey = 1, kHideShowBrowsersHotKey = 2, kStealthHotKey = 3;

// RegisterHotKey's modifiers for a hot-key field's value.
UINT HotKeyModifiers(THotKey key);

class THotKeys {
public:
    // Registers `wanted` for `id` (1..3) with `window`; the key now in effect
    // for that id, which the field is to show.
    THotKey Apply(HWND window, int id, THotKey wanted);
    void UnregisterAll(HWND window);
    THotKey Registered(int id) const { return registered_[static_cast<std::size_t>(id - 1)]; }

private:
    std::array<THotKey, 3> registered_{};
};

}  // namespace Purlex
