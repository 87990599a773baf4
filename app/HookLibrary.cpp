/*
 * Loads the hook library on the first Start and resolves its two exported functions. Start then
 * sets the window and mouse hooks through them, and Stop removes both; the destructor stops the
 * hooks before it frees the module.
 */
#include "HookLibrary.h"

#include "ProgramFolder.h"

namespace Purlex {

THookLibrary::~THookLibrary() {
    Stop();
    if (module_) FreeLibrary(module_);
}

bool THookLibrary::Load() {
    // A failed load is never retried: later calls only report the first outcome.
    if (tried_) return Loaded();
    tried_ = true;
    // By its full path: never a library of that name found elsewhere.
    module_ = LoadLibraryA((Erasix::ProgramFolder() + kHookLibraryName).c_str());
    if (!module_) return false;
    start_ = reinterpret_cast<StartHookFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "StartHook")));
    stop_ = reinterpret_cast<StopHookFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "StopHook")));
    return Loaded();
}

bool THookLibrary::Start(HWND window) {
    if (!Load()) return false;
    const bool windows = start_(kHookWindows, window) != FALSE;
    const bool mouse = start_(kHookMouse, window) != FALSE;
    // started_ is true when either hook took, so Stop also removes a hook that was set alone.
    started_ = windows || mouse;
    return windows && mouse;
}

void THookLibrary::Stop() {
    if (!started_) return;
    stop_(kHookWindows);
    stop_(kHookMouse);
    started_ = false;
}

}  // namespace Purlex
