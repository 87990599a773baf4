// The main window: a borderless skinned window of 640 x 445 with the page
// buttons on the left, four title buttons in the top right corner, and a
// notebook of six pages. It owns the program's long-lived state (settings,
// wash list, wash flags, activity log, washers) and runs washes and test runs
// through its own host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ActivityLog.h"
#include "Label.h"
#include "MainFormSeams.h"
#include "ObjectsPage.h"
#include "Settings.h"
#include "SkinForm.h"
#include "TestResultsWindow.h"
#include "WashPage.h"
#include "WashState.h"
#include "Washer.h"
#include "WindowWashHost.h"

namespace Purlex {

// Posted by a second start to the running instance: come to the front.
inline constexpr UINT WM_ACTIVATE_INSTANCE = 0x1400;

// Every text number the main window looks up in the language file.
std::vector<int> MainWindowTextNumbers();

enum class TMainPage { Wash, Objects, Tasks, HotKeys, Options, Erasix };

class TMainForm : public TSkinForm {
public:
    TMainForm();
    ~TMainForm() override;

    // FormCreate: the window (hidden), its pages, the settings loaded.
    // `startHidden`: "/s" was given.
    bool Create(const TMainFormSeams& seams, bool startHidden);
    // FormShow and FormActivate after the intro: the wash page shown, then,
    // when starting hidden, half a second later into the tray.
    void ShowAtStart();
    // A second start asked this instance to come forward.
    void ActivateInstance();
    // Windows is logging off or shutting down: the close keeps the Explorer
    // extension registered.
    void SetWindowsEnding(bool ending) { windowsEnding_ = ending; }

    // Runs one pending message with the window's key preview; false when the
    // program is to end (WM_QUIT, whose code goes to `exitCode`).
    static bool PumpOne(MSG& msg);
    // Lets every pending message run.
    void ProcessMessages();

    void ShowPage(TMainPage page);
    TMainPage CurrentPage() const { return page_; }
    void HideToTray();
    void Minimise();
    void Restore();
    bool IsMinimisedOrHidden() const;
    bool Washing() const { return wash_.Washing; }
    // The wash list, for the user object editor.
    TWashItems& WashItems() { return settings_.WashItems; }

    // The options as the pages show them now (kept as they are during a wash).
    const TOptions& ShownOptions();
    // A wash started without a click (timer, session end): none when a wash
    // runs here or beside; `keepHidden` keeps a hidden window hidden. True
    // when it ran; State() then holds what it removed.
    bool RunUnattendedWash(bool keepHidden);
    const WashState& State() const { return wash_; }
    // The wash page with the chosen level shown, as the Wash button does.
    void ShowWashPageWithLevel();
    // The window's caption, as the taskbar and the task list show it (the
    // caption label inside keeps its text).
    void SetCaption(const std::string& caption);
    // The settings saved and the logged-on user's loaded when Windows' user
    // changed; true when it had.
    bool FollowWindowsUser();
    // A key went down while a hot-key field had the focus (its key is applied
    // when it is released).
    bool HotKeyEditing() const { return hotKeyEditing_; }
    bool WindowsEnding() const { return windowsEnding_; }

    // The buttons of the wash page and the Objects page.
    void RunWashClick();
    void RunTestClick();
    void QuitClick();

    // What the shredder page shares: the wash flags (a shred sets Washing),
    // the chosen wash level (-1: none) and its label, the main timer.
    WashState& Wash() { return wash_; }
    int WashLevel() const;
    std::string WashLevelText() const;
    void StopMainTimer();
    void StartMainTimer();

    // Refreshes the enabled states and applies the option of `senderId` (0: none).
    void UpdateStatus(int senderId = 0);
    void RefreshWashList();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreviewKey(UINT message, WPARAM key) override;

private:
    friend class TWindowWashHost;

    bool CreateFrame();
    bool CreatePages();
    void WireCommands();
    void LoadAll();
    void SaveAll();
    TSettingsHooks Hooks();
    void Translate();
    void FillLanguageList();
    TObjectsTabContext ObjectsContext();
    TObjectsTabsBinding ObjectsTabsBinding();
    void PageCommand(int id);
    void ChangeLanguage();
    void ShowLevelLabel();
    bool CloseQuery();
    void OpenAddress(const std::string& address);
    void ApplyShortcutOption(int senderId);
    void ApplyHotKeyField(int fieldId);
    // A wash unless another runs beside (the command line); false then.
    bool RunWashAlone();
    void ApplyBrowserButtonOption();

    TMainFormSeams seams_;
    // The state the window owns.
    TSettingsState settings_;
    WashState wash_;
    ActivityLog log_;
    WasherTable washers_;
    TObjectsTab objectsTab_;
    TLanguageTexts texts_;  // open during a settings load only
    TWindowWashHost host_;
    TPurlexTestWindow results_;

    // The frame and the pages.
    TLabel captionLabel_;
    std::vector<std::unique_ptr<TBaseBtn>> frameButtons_;
    TLargeButtonSkin buttonSkin_;
    TWashPage washPage_;
    TObjectsPageWindow objectsPage_;
    TPage tasksPage_, hotKeysPage_, optionsPage_;
    bool hasShredderPage_ = false;
    TMainPage page_ = TMainPage::Wash;

    bool startHidden_ = false;
    bool alive_ = false;
    bool altF4Pressed_ = false;
    bool windowsEnding_ = false;
    bool hotKeyEditing_ = false;
    bool keepHidden_ = false;
    bool updateCheckDone_ = false;
    bool dragging_ = false;
    POINT dragFrom_{};
};

}  // namespace Purlex
