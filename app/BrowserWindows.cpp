/*
 * Keeps the list of browser windows, keyed by a text form of each handle, and carries out
 * register, hide, show and close over a snapshot of the top-level windows. Scans and create
 * notifications both end in RegisterBrowserWindow, which turns an Internet Explorer document into
 * its frame and stores the class with the caption. Hide, show and close act only on windows
 * already in the list. BrowserIsRunning drops entries whose handle is no longer a window, so a
 * wash can wait for the list to empty.
 */
#include "BrowserWindows.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BrowserClose.h"
#include "BrowserRecognition.h"

namespace Purlex {

namespace {

// EnumWindows hands the vector's address back in list; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The document window of an Internet Explorer frame, if it shows one.
HWND DocumentOf(HWND frame) {
    const HWND view = FindWindowExA(frame, nullptr, "Shell DocObject View", nullptr);
    return view ? FindWindowExA(view, nullptr, "Internet Explorer_Server", nullptr) : nullptr;
}

}  // namespace

std::string BrowserWindows::EntryName(HWND window) {
    // Window handles carry 32 significant bits, also in 64-bit processes.
    char name[16];
    // Example: handle 0x1A2B4 gives "$0001A2B4", 9 characters and a terminator in the 16-byte
    // buffer.
    std::snprintf(name, sizeof name, "$%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(window) & 0xFFFFFFFFu));
    return name;
}

HWND BrowserWindows::WindowOfName(const std::string& name) {
    const bool hex = !name.empty() && name[0] == '$';
    const char* digits = name.c_str() + (hex ? 1 : 0);
    // strtoull would accept a sign or leading blanks, so these are refused first; an empty name or
    // a lone "$" also ends here.
    if (*digits == 0 || *digits == '-' || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)))
        return nullptr;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
    // Trailing text, or a value wider than 32 bits, makes the name invalid.
    if (*end != 0 || value > 0xFFFFFFFFull) return nullptr;
    // Handles are sign-extended from 32 bits in a 64-bit process.
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

bool BrowserWindows::Contains(HWND window) const {
    const std::string name = EntryName(window);
    // Compared by name, so handles equal in their low 32 bits count as one window.
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Name == name; });
}

void BrowserWindows::FindBrowsers() {
    ForEachTopLevel(Action::Register);
}

void BrowserWindows::HideBrowsers() {
    ForEachTopLevel(Action::Hide);
    hidden_ = true;
}

void BrowserWindows::ShowBrowsers() {
    ForEachTopLevel(Action::Show);
    hidden_ = false;
}

void BrowserWindows::CloseBrowsers() {
    ForEachTopLevel(Action::Close);
    hidden_ = false;
}

bool BrowserWindows::BrowserIsRunning() {
    // An entry whose name does not parse gives a null handle and is dropped as well.
    std::erase_if(entries_, [](const Entry& e) { return !IsWindow(WindowOfName(e.Name)); });
    return !entries_.empty();
}

void BrowserWindows::RegisterBrowserWindow(HWND window) {
    const HWND top = TopLevelAncestor(window);
    // The frame is registered once, with the frame's own caption rather than the document's.
    if (IsExplorerFrame(top) && IsExplorerDocument(window)) {
        if (!Contains(top)) Add(top, WindowCaption(top, pump_));
    } else if (IsBrowserWindow(window, pump_)) {
        if (!Contains(window)) Add(window, WindowCaption(window, pump_));
    } else if (PassesWindowTest(window, 4, pump_) || PassesWindowTest(window, 7, pump_)) {
        // A Mozilla or "ns_ae" main window may not have its caption yet.
        if (!Contains(window)) Add(window, "????");
    }
}

void BrowserWindows::UnregisterBrowserWindow(HWND window) {
    const std::string name = EntryName(window);
    std::erase_if(entries_, [&](const Entry& e) { return e.Name == name; });
}

void BrowserWindows::ForEachTopLevel(Action action) {
    // Listed first: closing lets messages run, and the window set changes meanwhile.
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (const HWND window : windows)
        Act(window, action);
}

void BrowserWindows::Act(HWND window, Action action) {
    if (IsExplorerFrame(window)) {
        const HWND document = DocumentOf(window);
        // A frame showing a document registers through it; one without registers itself, because
        // TopLevelAncestor of a top-level frame is null and IsBrowserWindow accepts any Explorer
        // frame.
        if (action == Action::Register)
            RegisterBrowserWindow(document && IsExplorerDocument(document) ? document : window);
        else
            ApplyIfListed(window, action);
    } else if (action == Action::Register) {
        if (IsBrowserWindow(window, pump_)) RegisterBrowserWindow(window);
    } else if (Contains(window) && IsBrowserWindow(window, pump_, true)) {
        // A listed window the program hid itself is still a browser window.
        ApplyIfListed(window, action);
    }
}

void BrowserWindows::ApplyIfListed(HWND window, Action action) {
    if (!Contains(window)) return;
    switch (action) {
        case Action::Hide:
            ShowWindow(window, SW_HIDE);
            break;
        case Action::Show:
            ShowWindow(window, SW_SHOW);
            break;
        case Action::Close:
            // CloseBrowser can take up to 3 s for one window, pumping messages while it waits.
            CloseBrowser(window, pump_);
            break;
        case Action::Register:
            break;
    }
}

void BrowserWindows::Add(HWND window, const std::string& caption) {
    // Example: class "ieframe" and caption "Home" give the value "ieframe Home".
    entries_.push_back({EntryName(window), WindowClassLower(window) + " " + caption});
}

}  // namespace Purlex
