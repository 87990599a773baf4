// Purlex.dll as the program uses it: loaded from the program folder when the
// hooks are first wanted. Without the file, or when a hook cannot be set, the
// program runs on without window notifications and the boss key.
#pragma once

#include <windows.h>

#include "PurlexHook.h"

namespace Purlex {

class THookLibrary {
public:
    THookLibrary() = default;
    ~THookLibrary();
    THookLibrary(const THookLibrary&) = delete;
    THookLibrary& operator=(const THookLibrary&) = delete;

    // Both hooks reporting to `window`; true when both are set.
    bool Start(HWND window);
    void Stop();
    bool Loaded() const { return start_ && stop_; }

private:
    bool Load();

    HMODULE module_ = nullptr;
    bool tried_ = false;
    StartHookFunction start_ = nullptr;
    StopHookFunction stop_ = nullptr;
    bool started_ = false;
};

}  // namespace Purlex
