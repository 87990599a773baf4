/*
 * Keeps at most one intro window in a file-level pointer: ShowIntro creates it or raises the open
 * one, IntroWindow reports its handle, and FreeIntro destroys it.
 */
#include "IntroForm.h"

#include <memory>

#include "SkinForm.h"

namespace Purlex {

namespace {

class TIntroForm : public TSkinForm {
public:
    bool Create() {
        if (!CreateForm("TIntroForm", "Purlex", 400, 100)) return false;
        Background().SetImageDrawStyle(idsCenter);
        Background().SetBrush({RGB(255, 255, 255), true});
        TPenProps clearPen;
        clearPen.Style = PS_NULL;
        Background().SetPen(clearPen);
        Background().SetImage(SkinImage(Handle(), "I\\intro.bmp", "Intro"));
        return true;
    }
};

std::unique_ptr<TIntroForm> g_intro;

}  // namespace

void ShowIntro() {
    if (g_intro) {
        g_intro->BringForward();
        return;
    }
    auto intro = std::make_unique<TIntroForm>();
    if (!intro->Create()) return;
    // The form is kept only after Create succeeded, so a failed window leaves no intro behind and
    // the next ShowIntro tries again.
    g_intro = std::move(intro);
    // Let what is pending run (the window that asked may still be painting).
    MSG msg;
    // Emptying the whole queue also dispatches the pending messages of the thread's other windows
    // before the intro is shown.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    g_intro->ShowInFront();
    UpdateWindow(g_intro->Handle());
}

HWND IntroWindow() {
    return g_intro ? g_intro->Handle() : nullptr;
}

void FreeIntro() {
    g_intro.reset();
}

}  // namespace Purlex
