// Painting benchmark: a 640 x 445 skinned window with its background picture,
// the seven large buttons, four title buttons and the logo area, repainted
// whole (window and every control) again and again; beside it, as the
// reference, a plain window that copies the same picture in one BitBlt.
//   paint.exe [PAINTS]   (default 500)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ButtonLooks.h"
#include "SkinForm.h"

namespace {

using Clock = std::chrono::steady_clock;

// Global because PlainProc has no other way to reach it. It is loaded before the plain window
// exists, so that window's first paint already draws it.
Purlex::TPicture g_picture;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        Purlex::DrawPicture(dc, g_picture, 0, 0);
        EndPaint(window, &ps);
        return 0;
    }
    // Skipping the erase leaves DrawPicture as the only drawing in each paint.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Milliseconds per full repaint of `window`, over `paints` repaints.
double TimePaints(HWND window, int paints) {
    // One untimed repaint comes first; GdiFlush makes GDI's batched calls finish inside the timed
    // span rather than after it.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    const auto start = Clock::now();
    for (int i = 0; i < paints; ++i) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    }
    // The mean time per repaint, over the loop only.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / paints;
}

}  // namespace

int main(int argc, char** argv) {
    const int paints = argc > 1 ? std::atoi(argv[1]) : 500;

    Purlex::TSkinForm form;
    if (!form.CreateForm("PurlexPaintBench", "Purlex", 640, 445)) return 1;
    // Picture at the top left over a white brush, with a null pen so no outline is drawn.
    form.Background().SetImageDrawStyle(Purlex::idsTopLeft);
    form.Background().SetBrush({RGB(255, 255, 255), true});
    Purlex::TPenProps clear;
    clear.Style = PS_NULL;
    form.Background().SetPen(clear);
    g_picture = Purlex::SkinImage(form.Handle(), "I\\background.bmp", "Background");
    form.Background().SetImage(g_picture);
    std::vector<std::unique_ptr<Purlex::TBaseBtn>> buttons;
    const Purlex::TLargeButtonSkin skin = Purlex::LoadLargeButtonSkin(form.Handle());
    const int tops[] = {155, 190, 225, 260, 295, 330, 399};
    // Seven large buttons, each given the loaded skin as it is made.
    for (int top : tops) {
        buttons.push_back(std::make_unique<Purlex::TBaseBtn>());
        Purlex::CreateButton(*buttons.back(), form.Handle(), {top, 13, top, 120, 35, 0, "Options"},
                             Purlex::LargeButtonLook());
        Purlex::ApplyLargeButtonSkin(skin, {buttons.back().get()});
    }
    const char* titles[] = {"?", "i", "_", "x"};
    // Title buttons 17 px apart, at 574, 591, 608 and 625.
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(std::make_unique<Purlex::TBaseBtn>());
        Purlex::CreateButton(*buttons.back(), form.Handle(), {50 + i, 574 + 17 * i, 1, 13, 13, 0, titles[i]},
                             Purlex::TitleButtonLook());
    }
    // The logo area makes the twelfth control: seven large buttons, four title buttons and this
    // one, the count the first printed line gives.
    buttons.push_back(std::make_unique<Purlex::TBaseBtn>());
    Purlex::CreateButton(*buttons.back(), form.Handle(), {400, 495, 36, 130, 40, 0, ""}, Purlex::HotAreaLook());
    form.ShowInFront();

    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PurlexPaintReference";
    RegisterClassA(&wc);
    // Same size as the skinned form and topmost; its whole paint is PlainProc's single
    // DrawPicture.
    HWND plain = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 445, nullptr,
                                 nullptr, wc.hInstance, nullptr);

    // Alternate, best of three each, so neither side gets the warmer start.
    double skinned = 1e9, reference = 1e9;
    for (int round = 0; round < 3; ++round) {
        // Each round lowers the plain window and brings the form forward before timing the form,
        // then raises the plain window as topmost before timing it, so the window being timed lies
        // above the other.
        SetWindowPos(plain, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        form.ShowInFront();
        skinned = std::min(skinned, TimePaints(form.Handle(), paints));
        SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        reference = std::min(reference, TimePaints(plain, paints));
    }
    std::printf("skinned window 640x445, 12 controls: %.3f ms per full paint\n", skinned);
    std::printf("reference, one BitBlt of the picture: %.3f ms per paint\n", reference);
    // A 2 ms paint would give 100 × 2 / 16.67 = 12.0% of a frame.
    std::printf("ratio skinned / reference: %.1fx; share of a 60 Hz frame (16.7 ms): %.1f%%\n", skinned / reference,
                100.0 * skinned / (1000.0 / 60));
    DestroyWindow(plain);
    return 0;
}
