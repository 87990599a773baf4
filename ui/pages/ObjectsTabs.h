// The Objects page's tabs beside the washing objects: "IE Cookies" and
// "IE Active X / Spyware" (ticks keep), "Outlook Express Mail" (ticks choose
// mail boxes to wash) and "Startup Programs" (ticks mark entries to delete,
// disable or enable). Each is a page of its own over the tab control's
// display area, refilled whenever its tab becomes the active one.
#pragma once

#include <functional>
#include <vector>

#include "AcceptedCookies.h"
#include "ActiveXList.h"
#include "MailBoxesPage.h"
#include "Options.h"
#include "Page.h"
#include "StartupPrograms.h"

namespace Purlex {

enum class TObjectsTabKind { Washing, Cookies, ActiveX, MailBoxes, Startup };

// What the tabs work on; the main window owns all of it.
struct TObjectsTabsBinding {
    TKeepLists* KeepLists = nullptr;
    const WashState* State = nullptr;
    WashHost* Host = nullptr;  // asks the mail box questions
    // The engine settings of the chosen wash level, for a start-up file deleted.
    std::function<Erasix::TWipeSettings()> Wipe;
    std::function<void()> UpdateStatus;
};

// Every text number the tabs look up.
std::vector<int> ObjectsTabsTextNumbers();

class TObjectsTabPages {
public:
    bool Create(HWND parent, const RECT& place, const TLargeButtonSkin& skin, TObjectsTabsBinding binding);
    // Shows the page of `kind` (none for the washing objects) and hides the others.
    void Show(TObjectsTabKind kind);
    // Refills the page of `kind` from the machine and the keep lists; nothing while a wash runs.
    void Fill(TObjectsTabKind kind);
    // The main window was activated: the cookie and mail box tabs, when active,
    // show what the browser and the mail program changed meanwhile. Not while
    // one of the tab's own handlers runs (it asks questions that activate the window).
    void Reactivated(TObjectsTabKind active);
    void Translate(const TLanguageTexts& texts);
    // A list and its select buttons are enabled while the list has lines.
    void UpdateEnabled();
    TPage* Page(TObjectsTabKind kind);

private:
    void Command(TObjectsTabKind kind, int id);
    void CommandOf(TObjectsTabKind kind, int id);
    LRESULT Notify(TObjectsTabKind kind, const NMHDR& header);
    void Tick(TObjectsTabKind kind, int line);
    void TickOf(TObjectsTabKind kind, int line);
    void ShowLines(TObjectsTabKind kind);

    TPage cookies_, activeX_, mailBoxes_, startup_;
    TObjectsTabsBinding binding_;
    std::vector<TCookieListLine> cookieLines_;
    std::vector<TActiveXListLine> activeXLines_;
    std::vector<TMailBoxListLine> mailBoxLines_;
    std::vector<TStartupLine> startupLines_;
    bool filling_ = false;
    bool handling_ = false;  // a tick or button handler runs
};

}  // namespace Purlex
