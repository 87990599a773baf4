// The browser windows open on the desktop, so they can be closed before a
// wash, hidden and shown on a hot key, and a wash started when the last one
// has gone. Owned by the main window; filled by a scan of the top-level
// windows and kept current by the hook library's create and destroy
// notifications. Browsers are acted on by posted messages only; no browser
// process is ever terminated.
//
// The main window's WashHost forwards its browser calls here:
//     void CloseBrowsers() override { browsers_.CloseBrowsers(); }
//     bool BrowserIsRunning() override { return browsers_.BrowserIsRunning(); }
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WaitPumping.h"

namespace Purlex {

class BrowserWindows {
public:
    // name: "$" and the window handle as 8 upper-case hexadecimal digits;
    // value: the class in lower case, a blank and the caption ("????" for a
    // window registered before it had its caption). Looked up by name only.
    struct Entry {
        std::string Name;
        std::string Value;
    };

    explicit BrowserWindows(MessagePump pump = PumpPendingMessages) : pump_(std::move(pump)) {}

    static std::string EntryName(HWND window);
    // The handle an entry name stands for ("$" marks hexadecimal, else
    // decimal); null for a name that does not parse.
    static HWND WindowOfName(const std::string& name);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(HWND window) const;
    bool BrowsersHidden() const { return hidden_; }
    // A scheduled wash counts the browsers as shown again.
    void ForgetHidden() { hidden_ = false; }

    // Registers every browser window among the top-level windows.
    void FindBrowsers();
    // Hide, show or close the listed browser windows; windows not in the list
    // are never touched.
    void HideBrowsers();
    void ShowBrowsers();
    void CloseBrowsers();
    // Drops the entries whose windows have gone; true when any is left.
    bool BrowserIsRunning();

    // For the scan and for every window-created notification. A document
    // window of an Internet Explorer frame registers its frame.
    void RegisterBrowserWindow(HWND window);
    // For every window-destroyed notification.
    void UnregisterBrowserWindow(HWND window);

private:
    enum class Action { Register, Hide, Show, Close };

    void ForEachTopLevel(Action action);
    void Act(HWND window, Action action);
    void ApplyIfListed(HWND window, Action action);
    void Add(HWND window, const std::string& caption);

    MessagePump pump_;
    std::vector<Entry> entries_;
    bool hidden_ = false;
};

}  // namespace Purlex
