// A borderless skinned window: the program's colour, a one-pixel border in
// that colour, a background control over the whole client area, always on
// top and centred on the screen. It sees every key first (keyboard preview):
// Tab and Shift+Tab move between its buttons, Enter presses the focused
// button or else the default one, Escape the cancel button.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "BaseBtn.h"
#include "BkControl.h"

namespace Purlex {

// The skinned windows' colour, 5560926 in blue-green-red order.
inline constexpr COLORREF kSkinColour = 5560926;

class TSkinForm {
public:
    TSkinForm() = default;
    virtual ~TSkinForm();
    TSkinForm(const TSkinForm&) = delete;
    TSkinForm& operator=(const TSkinForm&) = delete;

    HWND Handle() const { return window_; }
    // The control that covers the client area, and what it draws.
    TBkControl& BackgroundControl() { return background_; }
    TBackground& Background() { return background_.Background(); }
    bool ShowsFocusCues() const { return focusCues_; }

    // Before CreateForm: the main window is not always on top (dialogs are).
    void SetAlwaysOnTop(bool onTop) { topmost_ = onTop; }

    void SetDefaultButton(TBaseBtn* button) { defaultButton_ = button; }
    void SetCancelButton(TBaseBtn* button) { cancelButton_ = button; }

    // Shows the window (activated, in front) and puts the focus on the
    // default button, or on the window itself.
    void ShowInFront();
    // Shows the window and brings it to the front, the focus where it was.
    void BringForward();

    // Shows the window in front and runs the thread's messages (with the
    // keyboard preview) until `done` holds, the thread's other windows disabled
    // meanwhile; hidden again at the end. False when the program is ending
    // (its quit message stays for the caller's loop).
    bool RunModal(const std::function<bool()>& done);

    // Creates the hidden window with a client area of width x height, centred
    // on the screen, and its background control.
    bool CreateForm(const char* className, const std::string& caption, int clientWidth, int clientHeight,
                    HWND owner = nullptr);

protected:
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Keys first seen by the window; true when handled.
    virtual bool PreviewKey(UINT message, WPARAM key);
    // The window is about to be destroyed (it still exists).
    virtual void OnDestroy() {}

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowFocusCues();

    HWND window_ = nullptr;
    TBkControl background_;
    TBaseBtn* defaultButton_ = nullptr;
    TBaseBtn* cancelButton_ = nullptr;
    bool focusCues_ = false;
    bool topmost_ = true;
};

// Dispatches one message of a message loop, letting the skinned window it
// belongs to see its keys first (as the skinned controls let it).
void DispatchWithPreview(const MSG& msg);

// Where a control of a window goes: its id, place, and the number and
// default of its text (number 0: not translated).
struct TControlPlace {
    int Id;
    int Left, Top, Width, Height;
    int TextNumber;
    const char* DefaultText;
};

// Creates a button from its place, with its text in the windows' language.
bool CreateButton(TBaseBtn& button, HWND parent, const TControlPlace& place, const TBaseBtnProps& look);

}  // namespace Purlex
