// What a wash run does to the window around the washers: the Go button, the
// pages, the status page and its timer, the wash status view's selection and
// the tray icon. Optional: a run without a window (the command line, most
// tests) has none, and the driver then skips these steps.
#pragma once

namespace Purlex {

class WashWindow {
public:
    virtual ~WashWindow() = default;

    // The wash button: red skin while washing (else the normal one), and the
    // caption "Stop!" while washing (else "Go..").
    virtual void ShowGoButtonSkin(bool washing) = 0;
    virtual void ShowGoButtonCaption(bool washing) = 0;
    // Minimised, or hidden in the tray.
    virtual bool IsMinimisedOrHidden() const = 0;
    virtual void RestoreMainWindow() = 0;
    // The wash page (with the "Wash Level:" label set) and the Objects page.
    virtual void ShowWashPage() = 0;
    virtual void ShowObjectsPage() = 0;
    // The status page refresh, with the last-wash time.
    virtual void UpdateStatus() = 0;
    virtual void StopMainTimer() = 0;
    virtual void StartMainTimer() = 0;
    // The browsers closed for a wash are not to be reopened afterwards.
    virtual void ClearBrowsersWereRunning() = 0;
    // Scrolls a row of the wash status view into view and selects it.
    virtual void SelectRow(int row) = 0;
    // The tray icon's pictures between two objects.
    virtual void AnimateTray() = 0;
};

}  // namespace Purlex
