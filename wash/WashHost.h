// Everything a wash shows or asks goes through this interface, so the same
// washers run in the main window, on the command line and in tests.
#pragma once

#include <string>

namespace Purlex {

// A row of the wash status view, or none (the shredder page has no row).
inline constexpr int kNoRow = -1;

enum TPromptAnswer { paYes, paNo, paCancel, paAll };

class WashHost {
public:
    virtual ~WashHost() = default;

    virtual void SetProgressText(const std::string& text) = 0;
    // The "Entries/Size" and "Status" cells of a row of the wash status view.
    virtual void SetRowEntries(int row, const std::string& text) = 0;
    virtual void SetRowStatus(int row, const std::string& text) = 0;

    virtual bool HasTestWindow() const = 0;
    virtual void AddTestLine(const std::string& line) = 0;

    // A deletion question with the answers Yes, No, Cancel and All.
    virtual TPromptAnswer AskDelete(const std::string& question) = 0;
    // A question with the answers Yes and No only; true for Yes. A host without
    // a box of its own asks through AskDelete, where All counts as Yes.
    virtual bool ConfirmYesNo(const std::string& question) {
        const TPromptAnswer answer = AskDelete(question);
        return answer == paYes || answer == paAll;
    }

    // Lets pending window messages run, so repaints and the stop button get through.
    virtual void ProcessMessages() = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    // What a wash run does to the window around the washers. A host without
    // a window keeps these defaults.

    // The wash button: red skin while washing (else the normal one), and the
    // caption "Stop!" while washing (else "Go..").
    virtual void ShowGoButtonSkin(bool /*washing*/) {}
    virtual void ShowGoButtonCaption(bool /*washing*/) {}
    // Minimised, or hidden in the tray.
    virtual bool IsMinimisedOrHidden() const { return false; }
    virtual void RestoreMainWindow() {}
    // The wash page (with the "Wash Level:" label set) and the Objects page.
    virtual void ShowWashPage() {}
    virtual void ShowObjectsPage() {}
    // The status page refresh, with the last-wash time.
    virtual void UpdateStatus() {}
    virtual void StopMainTimer() {}
    virtual void StartMainTimer() {}
    virtual void CloseBrowsers() {}
    virtual bool BrowserIsRunning() { return false; }
    virtual void ClearBrowsersWereRunning() {}
    // Scrolls a row of the wash status view into view and selects it.
    virtual void SelectRow(int /*row*/) {}
    // The tray icon's pictures between two objects.
    virtual void AnimateTray() {}

    // The test-run results window. Shows it (creating it when needed) and
    // tells whether it exists.
    virtual bool ShowTestWindow() { return HasTestWindow(); }
    virtual void ClearTestWindow() {}
    virtual void InsertTestLine(int /*index*/, const std::string& /*line*/) {}
    virtual void ReplaceTestLine(int /*index*/, const std::string& /*line*/) {}
    virtual void SetTestStatus(const std::string& /*text*/) {}
};

}  // namespace Purlex
