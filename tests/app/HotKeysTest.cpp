// The hot keys on Windows' own registry of hot keys (Wine's server keeps one
// per desktop, as Windows does).
#include "HotKeys.h"

#include <gtest/gtest.h>

#include "WinHandle.h"

namespace {

using namespace Purlex;

constexpr THotKey kCtrlF9{VK_F9, kHotKeyCtrl};
constexpr THotKey kCtrlAltF7{VK_F7, kHotKeyCtrl | kHotKeyAlt};
constexpr THotKey kShiftF6{VK_F6, kHotKeyShift};

struct Window {
    HWND handle = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ~Window() { DestroyWindow(handle); }
};

// Whether another window could have the key now.
bool Free(THotKey key) {
    Window other;
    const bool free = RegisterHotKey(other.handle, 77, HotKeyModifiers(key), key.VirtualKey) != FALSE;
    if (free) UnregisterHotKey(other.handle, 77);
    return free;
}

TEST(HotKeys, ModifiersOfTheFieldBecomeThoseOfRegisterHotKey) {
    EXPECT_EQ(HotKeyModifiers({VK_F1, kHotKeyShift}), UINT(MOD_SHIFT));
    EXPECT_EQ(HotKeyModifiers({VK_F1, kHotKeyCtrl}), UINT(MOD_CONTROL));
    EXPECT_EQ(HotKeyModifiers({VK_F1, kHotKeyAlt}), UINT(MOD_ALT));
    EXPECT_EQ(HotKeyModifiers({VK_F1, kHotKeyShift | kHotKeyCtrl | kHotKeyAlt}),
              UINT(MOD_SHIFT | MOD_CONTROL | MOD_ALT));
}

// A key another program holds falls back to the one registered before; with
// none before, to none.
TEST(HotKeys, ARefusedKeyFallsBackToThePreviousOneElseToNone) {
    Window taker, program;
    ASSERT_TRUE(RegisterHotKey(taker.handle, 1, HotKeyModifiers(kCtrlAltF7), kCtrlAltF7.VirtualKey));
    THotKeys keys;

    EXPECT_EQ(keys.Apply(program.handle, kStealthHotKey, kCtrlF9), kCtrlF9);
    EXPECT_FALSE(Free(kCtrlF9));
    EXPECT_EQ(keys.Apply(program.handle, kStealthHotKey, kCtrlAltF7), kCtrlF9);
    EXPECT_EQ(keys.Registered(kStealthHotKey), kCtrlF9);
    EXPECT_FALSE(Free(kCtrlF9));
    // A modifier alone is refused the same way.
    EXPECT_EQ(keys.Apply(program.handle, kStealthHotKey, THotKey{0, kHotKeyCtrl}), kCtrlF9);

    EXPECT_EQ(keys.Apply(program.handle, kCloseBrowsersHotKey, kCtrlAltF7), THotKey{});
    EXPECT_EQ(keys.Registered(kCloseBrowsersHotKey), THotKey{});

    // Changed: the old key is free again.
    EXPECT_EQ(keys.Apply(program.handle, kStealthHotKey, kShiftF6), kShiftF6);
    EXPECT_TRUE(Free(kCtrlF9));
    keys.UnregisterAll(program.handle);
    EXPECT_TRUE(Free(kShiftF6));
    UnregisterHotKey(taker.handle, 1);
}

}  // namespace
