/*
 * Shows a single about window that is created on first use. Closing hides it rather than
 * destroying it, so later calls reuse it until FreeAboutBox. It closes on its Close button, on
 * Return or Escape released without Shift, Ctrl or Alt, on losing activation, and on WM_CLOSE.
 * Clicking the logo closes it, then runs the replaceable actions in g_actions to open the maker's
 * website and minimise the application's windows.
 */
#include "AboutBox.h"

#include <memory>

#include "ButtonLooks.h"
#include "ShellOpen.h"
#include "SkinForm.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

constexpr int kClientSize = 325;
const TControlPlace kLogoPlace{kAboutLogoButtonId, 13, 276, 130, 40, 0, ""};
const TControlPlace kClosePlace{kAboutCloseButtonId, 245, 300, 60, 15, TextNo::kAboutClose, "Close"};

BOOL CALLBACK MinimiseIfUnowned(HWND window, LPARAM) {
    // Owned windows are skipped; returning TRUE keeps the enumeration going.
    if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) ShowWindow(window, SW_MINIMIZE);
    return TRUE;
}

// Every visible window of the application that no other window owns.
void MinimiseThreadWindows() {
    EnumThreadWindows(GetCurrentThreadId(), MinimiseIfUnowned, 0);
}

// The defaults; SetAboutActions replaces both, and an empty action is skipped when the logo is
// clicked.
TAboutActions g_actions{[](const std::string& address) { OpenUrlInBrowser(address); }, MinimiseThreadWindows};

class TAboutBox : public TSkinForm {
public:
    bool Create() {
        if (!CreateForm("TAboutBox", "", kClientSize, kClientSize)) return false;
        Background().SetImageDrawStyle(idsCenter);
        // White fill and a null pen, so the centred image sits on white with no outline.
        Background().SetBrush({RGB(255, 255, 255), true});
        TPenProps clearPen;
        clearPen.Style = PS_NULL;
        Background().SetPen(clearPen);
        Background().SetImage(SkinImage(Handle(), "I\\about.bmp", "About"));
        if (!CreateButton(logo_, Handle(), kLogoPlace, HotAreaLook())) return false;
        if (!CreateButton(close_, Handle(), kClosePlace, SmallFaceButtonLook())) return false;
        close_.OnClick = [this](TBaseBtn&) { Close(); };
        logo_.OnClick = [this](TBaseBtn&) {
            Close();
            if (*kMakerWebsite == '\0') return;  // no address: nothing to open
            if (g_actions.OpenWebsite) g_actions.OpenWebsite(kMakerWebsite);
            if (g_actions.MinimiseApplication) g_actions.MinimiseApplication();
        };
        return true;
    }

    // Translated each time it is shown.
    void Show() {
        SetWindowTextA(Handle(), WindowText(TextNo::kAboutCaption, "About Purlex").c_str());
        close_.SetCaption(WindowText(TextNo::kAboutClose, "Close"));
        logo_.SetHint(WindowHint(TextNo::kAboutLogoHint, "Go to the Corvane Software website"));
        ShowInFront();
    }

    void Close() { ShowWindow(Handle(), SW_HIDE); }

protected:
    bool PreviewKey(UINT message, WPARAM key) override {
        if (key == VK_RETURN || key == VK_ESCAPE) {
            // A negative GetKeyState result means that key is held down.
            const bool modifiers = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
            if (message == WM_KEYUP && !modifiers) Close();
            // Both key down and key up are consumed, so the base form never handles these keys.
            return true;  // never pressed as a button: the box closes on release
        }
        return TSkinForm::PreviewKey(message, key);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Clicking away from the box hides it.
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && IsWindowVisible(Handle())) Close();
        if (message == WM_CLOSE) {
            Close();
            // Handled here instead of being passed on, so the window is only hidden and can be
            // shown again.
            return 0;
        }
        return TSkinForm::HandleMessage(message, wParam, lParam);
    }

private:
    TBaseBtn logo_;
    TBaseBtn close_;
};

std::unique_ptr<TAboutBox> g_aboutBox;

}  // namespace

void SetAboutActions(const TAboutActions& actions) {
    g_actions = actions;
}

void ShowAboutBox() {
    if (!g_aboutBox) {
        auto box = std::make_unique<TAboutBox>();
        // A failed Create leaves g_aboutBox empty, so the next call tries again.
        if (!box->Create()) return;
        g_aboutBox = std::move(box);
    }
    g_aboutBox->Show();
}

HWND AboutBoxWindow() {
    // Null until the box has been created, and again after FreeAboutBox.
    return g_aboutBox ? g_aboutBox->Handle() : nullptr;
}

void FreeAboutBox() {
    g_aboutBox.reset();
}

}  // namespace Purlex
