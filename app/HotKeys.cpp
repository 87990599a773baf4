/*
 * Translates a hot-key field's modifier bits into RegisterHotKey's flags. For each id from 1 to 3
 * it keeps the key actually registered with the window, so that Apply can fall back to that key
 * when a new one is refused.
 */
#include "HotKeys.h"

namespace Purlex {

namespace {

bool Register(HWND window, int id, THotKey key) {
    return key.VirtualKey != 0 && RegisterHotKey(window, id, HotKeyModifiers(key), key.VirtualKey) != FALSE;
}

}  // namespace

UINT HotKeyModifiers(THotKey key) {
    UINT modifiers = 0;
    if (key.Modifiers & kHotKeyShift) modifiers |= MOD_SHIFT;
    if (key.Modifiers & kHotKeyCtrl) modifiers |= MOD_CONTROL;
    if (key.Modifiers & kHotKeyAlt) modifiers |= MOD_ALT;
    return modifiers;
}

THotKey THotKeys::Apply(HWND window, int id, THotKey wanted) {
    // An id outside 1..3 changes nothing and reports no key.
    if (id < 1 || id > 3) return {};
    THotKey& registered = registered_[static_cast<std::size_t>(id - 1)];
    if (wanted == registered) return registered;
    UnregisterHotKey(window, id);
    // A field left with a modifier alone (no key) is refused like a taken key.
    if (Register(window, id, wanted)) {
        registered = wanted;
        return registered;
    }
    // The new key was refused, so the old one is registered again; if even that fails, the id is
    // left with no key.
    if (!Register(window, id, registered)) registered = {};
    return registered;
}

void THotKeys::UnregisterAll(HWND window) {
    for (int id = 1; id <= 3; ++id)
        if (registered_[static_cast<std::size_t>(id - 1)].VirtualKey != 0) UnregisterHotKey(window, id);
    registered_ = {};
}

}  // namespace Purlex
