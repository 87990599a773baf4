/*
 * Builds and runs the program's main skinned window: a draggable frame with page buttons, title
 * buttons and a logo hot area, five pages in one shared rectangle, and an optional shredder page
 * supplied through seams_. Create loads the settings through LoadSettings with Hooks() callbacks
 * that translate the window and refill the pages. After that, PageCommand dispatches every button
 * click and list change by control id, and most actions are refused while wash_.Washing is set.
 * Options are read back from the shown pages before each save. Platform parts such as the tray
 * icon, hot keys, timer, shell extension and user-object editor come from seams_, each checked for
 * null before use.
 */
#include "MainForm.h"

#include <shellapi.h>

#include "AboutBox.h"
#include "AllWashers.h"
#include "Availability.h"
#include "ButtonLooks.h"
#include "MainWindowIds.h"
#include "MessageBox.h"
#include "Selection.h"
#include "OptionControls.h"
#include "ProgramFolder.h"
#include "ProgramIdentity.h"
#include "SettingsPages.h"
#include "ShellOpen.h"
#include "SharedPalette.h"
#include "ShredderPage.h"
#include "UserObjectEditor.h"
#include "WaitPumping.h"
#include "WashLevels.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace MainIds;

constexpr int kClientWidth = 640, kClientHeight = 445;
// Left, top, right and bottom of a 480 by 335 area. Every page is created in it, and ShowPage
// keeps only one visible.
constexpr RECT kPagesPlace{146, 96, 146 + 480, 96 + 335};

// The page buttons, the quit button and the title buttons.
constexpr TControlPlace kLargeButtons[] = {
    {kWash, 13, 155, 120, 35, 500, "Wash"},       {kObjects, 13, 190, 120, 35, 600, "Objects"},
    {kTasks, 13, 225, 120, 35, 700, "Tasks"},     {kHotKeys, 13, 260, 120, 35, 800, "Hot Keys"},
    {kOptions, 13, 295, 120, 35, 900, "Options"}, {kErasix, 13, 330, 120, 35, 1000, "Erasix"},
    {kQuit, 13, 399, 120, 35, 1200, "Quit"},
};
// Small buttons along the top edge. Translate gives each its caption and, from the same text
// record, its hint.
constexpr TControlPlace kTitleButtons[] = {
    {kHelp, 574, 1, 13, 13, 50, "?"},
    {kInfo, 591, 1, 13, 13, 100, "i"},
    {kMinimise, 608, 1, 13, 13, 200, "_"},
    {kHide, 625, 1, 13, 13, 300, "x"},
};
// Empty default text, so Translate gives the logo only a hint.
constexpr TControlPlace kLogoButton{kLogo, 495, 36, 130, 40, 400, ""};
constexpr TControlPlace kCaptionPlace{kCaptionLabel, 6, 1, 540, 14, 0, ""};

constexpr char kHelpFile[] = "Purlex.html";

// Posted on activation: the active keep-list tab is refilled once the message
// that activated the window (a question closing, say) has been handled.
constexpr UINT kMsgRefillActiveTab = WM_APP + 40;

// The hot-key fields by hot key id (1, 2, 3).
constexpr int kHotKeyFields[] = {kCloseAllBrowsersKey, kHideShowBrowsersKey, kStealthModeKey};

// List items come from the records after the list's own number.
constexpr int kWashLevelItems = 8;

}  // namespace

// Gathers every text number the main window and its pages can show. A ComboList control adds the
// numbers after its own instead of its own, for example 901 through 908 for a list numbered 900.
std::vector<int> MainWindowTextNumbers() {
    std::vector<int> numbers = {531, 532, 533, 534, 655, 656, 728, 922, 923, 1210, 1211, 1212, 1213, 1214};
    for (const TControlPlace& place : kLargeButtons)
        numbers.push_back(place.TextNumber);
    for (const TControlPlace& place : kTitleButtons)
        numbers.push_back(place.TextNumber);
    for (const int number : ShredderPageTextNumbers())
        numbers.push_back(number);
    for (const auto* layout :
         {&WashPageLayout(), &TasksPageLayout(), &HotKeysPageLayout(), &OptionsPageLayout(), &ShredderPageLayout()})
        for (const TPageControl& control : *layout) {
            if (control.TextNumber <= 0) continue;
            if (control.Kind != TControlKind::ComboList) {
                numbers.push_back(control.TextNumber);
                continue;
            }
            for (int i = 1; i <= kWashLevelItems; ++i)
                numbers.push_back(control.TextNumber + i);
        }
    for (const int number : ObjectsPageTextNumbers())
        numbers.push_back(number);
    for (const int number : UserObjectEditorTextNumbers())
        numbers.push_back(number);
    return numbers;
}

// The log file sits in the program folder, and host_ is bound to this form.
TMainForm::TMainForm() : log_(Erasix::ProgramFolder() + kLogFileName), host_(*this) {}

TMainForm::~TMainForm() = default;

bool TMainForm::Create(const TMainFormSeams& seams, bool startHidden) {
    // Seams are stored first because every later step reads them.
    seams_ = seams;
    startHidden_ = startHidden;
    if (seams_.RegisterShellExtension) seams_.RegisterShellExtension();
    settings_.Options.LngID = DefaultLngID();
    SetAlwaysOnTop(false);
    if (!CreateForm(kMainWindowClass, kWindowCaption, kClientWidth, kClientHeight)) return false;
    // Makes relative paths used afterwards resolve against the program folder.
    SetCurrentDirectoryA(Erasix::ProgramFolder().c_str());
    results_.SetOwner(Handle());
    if (seams_.AddTrayIcon) seams_.AddTrayIcon(Handle(), kWindowCaption);
    // WireCommands attaches handlers to page objects, so the pages must exist first.
    if (!CreateFrame() || !CreatePages()) return false;
    WireCommands();

    // Washers are registered before LoadAll, whose availability check runs through them.
    RegisterAllWashers(washers_, settings_.KeepLists);
    LoadAll();
    // Read only after LoadAll, when the loaded options are known.
    if (settings_.Options.HideInTrayAtStartup) startHidden_ = true;
    // Hot keys are registered from the fields that ShowOptions filled during LoadAll.
    for (const int field : kHotKeyFields)
        ApplyHotKeyField(field);

    // From here on, WM_ACTIVATE posts keep-list refills.
    alive_ = true;
    if (seams_.StartMainTimer) seams_.StartMainTimer();
    ProcessMessages();
    UpdateStatus();
    return true;
}

bool TMainForm::CreateFrame() {
    Background().SetImageDrawStyle(idsTopLeft);
    Background().SetBrush({RGB(255, 255, 255), true});
    TPenProps clear;
    clear.Style = PS_NULL;
    Background().SetPen(clear);
    Background().SetImage(SkinImage(Handle(), "I\\background.bmp", "Background"));

    // The window moves with the left button held on its background or caption.
    const auto press = [this](GGraphicControl& control, UINT, POINT) {
        dragging_ = true;
        GetCursorPos(&dragFrom_);
        SetCapture(control.Handle());
        SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
    };
    // Moves the window by the cursor's travel since the last event; for example, a cursor going
    // from (100,50) to (130,45) moves the window 30 right and 5 up. dragFrom_ is then reset, so
    // each move is relative. Nothing moves once the left button is no longer held.
    const auto move = [this](GGraphicControl&, UINT, POINT) {
        if (!dragging_ || GetKeyState(VK_LBUTTON) >= 0) return;
        POINT now;
        GetCursorPos(&now);
        RECT place;
        GetWindowRect(Handle(), &place);
        SetWindowPos(Handle(), nullptr, place.left + now.x - dragFrom_.x, place.top + now.y - dragFrom_.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dragFrom_ = now;
    };
    const auto release = [this](GGraphicControl&, UINT, POINT) {
        dragging_ = false;
        ReleaseCapture();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    };
    BackgroundControl().OnMouseDown = press;
    BackgroundControl().OnMouseMove = move;
    BackgroundControl().OnMouseUp = release;
    if (!captionLabel_.Create(Handle(), kCaptionPlace.Id, kCaptionPlace.Left, kCaptionPlace.Top, kCaptionPlace.Width,
                              kCaptionPlace.Height, kWindowCaption))
        return false;
    TFontProps captionFont;
    captionFont.Color = RGB(255, 255, 255);
    captionLabel_.SetFont(captionFont);
    captionLabel_.OnMouseDown = press;
    captionLabel_.OnMouseMove = move;
    captionLabel_.OnMouseUp = release;

    buttonSkin_ = LoadLargeButtonSkin(Handle());
    // Buttons are appended in creation order: the seven large buttons, the four title buttons,
    // then the logo. Translate indexes frameButtons_ by this order.
    const auto add = [this](const TControlPlace& place, const TBaseBtnProps& look) {
        auto button = std::make_unique<TBaseBtn>();
        if (!CreateButton(*button, Handle(), place, look)) return false;
        const int id = place.Id;
        button->OnClick = [this, id](TBaseBtn&) { PageCommand(id); };
        frameButtons_.push_back(std::move(button));
        return true;
    };
    for (const TControlPlace& place : kLargeButtons) {
        if (!add(place, LargeButtonLook())) return false;
        // The skin is applied only to the large buttons, each right after it is created.
        ApplyLargeButtonSkin(buttonSkin_, {frameButtons_.back().get()});
    }
    for (const TControlPlace& place : kTitleButtons)
        if (!add(place, TitleButtonLook())) return false;
    return add(kLogoButton, HotAreaLook());
}

bool TMainForm::CreatePages() {
    if (!washPage_.Create(Handle(), kPagesPlace, buttonSkin_) ||
        !objectsPage_.Create(Handle(), kPagesPlace, buttonSkin_, ObjectsTabsBinding()) ||
        !tasksPage_.Create(Handle(), kPagesPlace, TasksPageLayout(), buttonSkin_) ||
        !hotKeysPage_.Create(Handle(), kPagesPlace, HotKeysPageLayout(), buttonSkin_) ||
        !optionsPage_.Create(Handle(), kPagesPlace, OptionsPageLayout(), buttonSkin_))
        return false;
    // Gives each page window its own control id, separate from the ids of the controls on it.
    SetWindowLongPtrA(washPage_.Page().Handle(), GWLP_ID, kWashPage);
    SetWindowLongPtrA(objectsPage_.Page().Handle(), GWLP_ID, kObjectsPage);
    SetWindowLongPtrA(tasksPage_.Handle(), GWLP_ID, kTasksPage);
    SetWindowLongPtrA(hotKeysPage_.Handle(), GWLP_ID, kHotKeysPage);
    SetWindowLongPtrA(optionsPage_.Handle(), GWLP_ID, kOptionsPage);
    std::vector<std::string> levels;
    for (const TWashLevel& level : WashLevels)
        levels.push_back(level.ItemText);
    optionsPage_.SetItems(kWashLevelList, levels);
    // The date controls start hidden.
    ShowWindow(tasksPage_.Item(kAutoWashDate), SW_HIDE);
    ShowWindow(tasksPage_.Item(kDatePicker), SW_HIDE);

    // The shredder page exists only when the seam is set and reports success; PageCommand uses
    // hasShredderPage_ to refuse kErasix otherwise.
    hasShredderPage_ = seams_.CreateShredderPage && seams_.CreateShredderPage(Handle(), kPagesPlace);
    const bool editor = seams_.EditUserObject != nullptr;
    // The add and edit buttons show only when an editor seam exists, and delete only when its own
    // seam exists.
    for (const int id : {kAddObject, kEditObject})
        objectsPage_.Page().Button(id)->SetVisible(editor);
    objectsPage_.Page().Button(kDeleteObject)->SetVisible(seams_.DeleteUserObject != nullptr);
    return true;
}

void TMainForm::WireCommands() {
    for (TPage* page : {&washPage_.Page(), &objectsPage_.Page(), &tasksPage_, &hotKeysPage_, &optionsPage_})
        page->OnCommand = [this](int id, int code) {
            // Clicks and combo selection changes go to PageCommand; other notification codes are
            // dropped.
            if (code == BN_CLICKED || code == CBN_SELCHANGE) PageCommand(id);
        };
    objectsPage_.OnTick = [this](std::size_t line, bool ticked) {
        TObjectsTabContext context = ObjectsContext();
        WashingListClickCheck(context, line, ticked);
        objectsPage_.Sync(settings_.WashItems, objectsTab_);
    };
    objectsPage_.OnSelect = [this] { UpdateStatus(); };
    tasksPage_.OnNotify = [this](const NMHDR& header) -> LRESULT {
        const int id = static_cast<int>(header.idFrom);
        // Only date-time changes from the interval and daily pickers count, and only while no wash
        // runs. Options are read back before the seam is called so that it sees the new value.
        if (header.code != DTN_DATETIMECHANGE || (id != kIntervalPicker && id != kDailyPicker) || wash_.Washing)
            return 0;
        ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
        if (seams_.SchedulerPickerChanged) seams_.SchedulerPickerChanged(id);
        return 0;
    };
}

TObjectsTabContext TMainForm::ObjectsContext() {
    // The context holds references to the form's settings and tab state. Its hooks let the tab
    // code refresh the form.
    TObjectsTabContext context{settings_.WashItems, objectsTab_, wash_, host_, settings_.UserObjectsChanged};
    context.Hooks.RefreshWashList = [this] { RefreshWashList(); };
    context.Hooks.RepaintList = [this] { objectsPage_.Sync(settings_.WashItems, objectsTab_); };
    // Any page other than Cookies or ActiveX selects the MailBoxes tab.
    context.Hooks.OpenPage = [this](TObjectsPage page) {
        objectsPage_.SelectTab(page == TObjectsPage::Cookies   ? TObjectsTabKind::Cookies
                               : page == TObjectsPage::ActiveX ? TObjectsTabKind::ActiveX
                                                               : TObjectsTabKind::MailBoxes);
    };
    context.Text = [](int number, const std::string& defaultText) { return WindowText(number, defaultText); };
    return context;
}

TObjectsTabsBinding TMainForm::ObjectsTabsBinding() {
    TObjectsTabsBinding binding;
    binding.KeepLists = &settings_.KeepLists;
    binding.State = &wash_;
    binding.Host = &host_;
    // Reads the shown options first so that the wash level currently chosen on the page is used.
    binding.Wipe = [this] {
        ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
        return WashLevelSettings(settings_.Options.WashBlurMode);
    };
    binding.UpdateStatus = [this] { UpdateStatus(); };
    return binding;
}

// Used by both LoadSettings and SaveSettings to reach the form during their work.
TSettingsHooks TMainForm::Hooks() {
    TSettingsHooks hooks;
    hooks.ClearWashingList = [this] { objectsTab_ = {}; };
    hooks.ShowShellFolderWarning = [](const std::string& warning) { ShowMessageBox(warning, "Ok", "Cancel"); };
    // Reopens texts_ for the current language, then refills the language list and retranslates
    // every page and frame button.
    hooks.TranslateWindow = [this] {
        texts_.Open(LanguageFile(), settings_.Options.LngID, kMainFormName);
        SetWindowLanguage(settings_.Options.LngID);
        FillLanguageList();
        Translate();
    };
    hooks.WashListBuilt = [this] { objectsPage_.Fill(settings_.WashItems, objectsTab_); };
    hooks.CheckAvailability = [this] {
        TObjectsTabContext context = ObjectsContext();
        CheckObjectsBtnClick(context, washers_);
        objectsPage_.ShowTabs(objectsTab_);
    };
    hooks.SetCaptions = [this](const std::string& caption, const std::string& label) {
        SetWindowTextA(Handle(), caption.c_str());
        captionLabel_.SetCaption(label);
    };
    hooks.StartSession = [this] {
        log_.Start();
        if (seams_.StartHooks) seams_.StartHooks();
    };
    hooks.StopHooks = [this] {
        if (seams_.StopHooks) seams_.StopHooks();
    };
    hooks.EndSession = [this](const std::string& label) {
        captionLabel_.SetCaption(label);
        log_.Close();
    };
    return hooks;
}

void TMainForm::LoadAll() {
    // Falls back to the default text when the tag is not found (FindTag gives 0) or the record has
    // no caption.
    const auto text = [this](int number, const std::string& defaultText) {
        const int found = texts_.FindTag(number);
        return found ? texts_.Caption(found).value_or(defaultText) : defaultText;
    };
    LoadSettings(Erasix::ProgramFolder(), settings_, text, Hooks());
    // texts_ is open only during LoadSettings, so every read of it, including Translate through
    // the TranslateWindow hook, happens inside that call.
    texts_.Close();
    ShowOptions(settings_.Options, {tasksPage_, hotKeysPage_, optionsPage_});
    objectsPage_.Sync(settings_.WashItems, objectsTab_);
    RefreshWashList();
    ShowLevelLabel();
    if (seams_.SettingsLoaded) seams_.SettingsLoaded(settings_.Options);
}

void TMainForm::SaveAll() {
    // Reading the pages first keeps changes made on them that are not yet in settings_.
    ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
    SaveSettings(Erasix::ProgramFolder(), settings_, Hooks());
}

void TMainForm::FillLanguageList() {
    const TLanguageList languages = ReadLanguageList(LanguageFile(), settings_.Options.LngID);
    optionsPage_.SetItems(kLanguageList, languages.Names);
    optionsPage_.SetSelection(kLanguageList, languages.Selected);
}

void TMainForm::Translate() {
    for (TPage* page : {&washPage_.Page(), &tasksPage_, &hotKeysPage_, &optionsPage_})
        page->Translate(texts_);
    objectsPage_.Translate(texts_);
    const auto translate = [this](TBaseBtn& button, const TControlPlace& place) {
        const int found = texts_.FindTag(place.TextNumber);
        // A caption is set only when a text record exists or the default is non-empty. A button
        // without a record gets its hint cleared.
        if (place.DefaultText[0] != '\0' || found)
            button.SetCaption(found ? texts_.Caption(found).value_or(place.DefaultText) : place.DefaultText);
        button.SetHint(found ? texts_.Hint(found).value_or("") : std::string());
    };
    std::size_t i = 0;
    for (const TControlPlace& place : kLargeButtons)
        translate(*frameButtons_[i++], place);
    for (const TControlPlace& place : kTitleButtons)
        translate(*frameButtons_[i++], place);
    // After 7 large and 4 title buttons, i is 11, the logo, which gets only a hint.
    frameButtons_[i]->SetHint(texts_.Hint(texts_.FindTag(kLogoButton.TextNumber)).value_or(""));
    washPage_.GoButton().SetCaption(WindowText(wash_.Washing ? 531 : 530, wash_.Washing ? "Stop!" : "Go.."));
}

void TMainForm::ShowLevelLabel() {
    washPage_.SetWashLevel(WashLevelText());
}

int TMainForm::WashLevel() const {
    return optionsPage_.Selection(kWashLevelList);
}

// The chosen level's text as the list shows it, in the window's language.
std::string TMainForm::WashLevelText() const {
    // A selection of -1 (none) gives an empty text.
    return WashLevel() < 0 ? std::string() : WashLevelLabel(optionsPage_.Text(kWashLevelList));
}

void TMainForm::StopMainTimer() {
    if (seams_.StopMainTimer) seams_.StopMainTimer();
}

void TMainForm::StartMainTimer() {
    if (seams_.StartMainTimer) seams_.StartMainTimer();
}

void TMainForm::ShowPage(TMainPage page) {
    page_ = page;
    washPage_.Page().Show(page == TMainPage::Wash);
    objectsPage_.Page().Show(page == TMainPage::Objects);
    tasksPage_.Show(page == TMainPage::Tasks);
    hotKeysPage_.Show(page == TMainPage::HotKeys);
    optionsPage_.Show(page == TMainPage::Options);
    if (seams_.ShowShredderPage) seams_.ShowShredderPage(page == TMainPage::Erasix);
    const int shown = page == TMainPage::Wash      ? kWash
                      : page == TMainPage::Objects ? kObjects
                      : page == TMainPage::Tasks   ? kTasks
                      : page == TMainPage::HotKeys ? kHotKeys
                      : page == TMainPage::Options ? kOptions
                                                   : kErasix;
    // Only the frame button of the shown page is drawn pressed; every other page button is
    // released.
    for (auto& button : frameButtons_) {
        const int id = button->Id();
        if (id == kWash || id == kObjects || id == kTasks || id == kHotKeys || id == kOptions || id == kErasix)
            button->SetButtonIsDown(id == shown);
    }
}

void TMainForm::PageCommand(int id) {
    // Read once, so every branch sees the same washing state.
    const bool washing = wash_.Washing;
    switch (id) {
        case kWash:
            ShowLevelLabel();
            ShowPage(TMainPage::Wash);
            // The Wash page can always be shown, even during a wash; the status is updated only
            // when no wash runs.
            if (!washing) UpdateStatus();
            return;
        case kObjects:
        case kTasks:
        case kHotKeys:
        case kOptions:
        case kErasix: {
            if (washing) return;
            // Switching pages is refused during a wash, and Erasix also needs a shredder page.
            if (id == kErasix && !hasShredderPage_) return;
            const TMainPage page = id == kObjects   ? TMainPage::Objects
                                   : id == kTasks   ? TMainPage::Tasks
                                   : id == kHotKeys ? TMainPage::HotKeys
                                   : id == kOptions ? TMainPage::Options
                                                    : TMainPage::Erasix;
            ShowPage(page);
            // The Objects page always opens on its washing-list tab.
            if (page == TMainPage::Objects) objectsPage_.SelectTab(TObjectsTabKind::Washing);
            UpdateStatus();
            return;
        }
        case kQuit:
            QuitClick();
            return;
        case kHelp:
            if (washing) return;
            OpenWithAssociatedProgram(".html", Erasix::ProgramFolder() + kHelpFile);
            Minimise();
            return;
        case kInfo:
            if (!washing) ShowAboutBox();
            return;
        case kMinimise:
            Minimise();
            return;
        case kHide:
            HideToTray();
            return;
        case kLogo:
            if (washing || *kMakerWebsite == '\0') return;
            OpenAddress(kMakerWebsite);
            Minimise();
            return;
        case kGoWash:
            RunWashClick();
            return;
        case kRunTest:
            RunTestClick();
            return;
        case kDefaultObjects:
        case kSelectAll:
        case kDeselectAll: {
            TObjectsTabContext context = ObjectsContext();
            if (id == kDefaultObjects) DefaultObjectsBtnClick(context);
            if (id == kSelectAll) SelectAllWashingListItemsBtnClick(context);
            if (id == kDeselectAll) DeselectAllWashingListItemsBtnClick(context);
            objectsPage_.Sync(settings_.WashItems, objectsTab_);
            return;
        }
        case kAddObject:
        case kEditObject:
        case kDeleteObject: {
            if (washing) return;
            // Add passes -1 and the others pass the selected line. Only a true result from the
            // seam marks the user objects as changed and refills both lists.
            const int line = id == kAddObject ? -1 : objectsPage_.SelectedLine();
            const auto& seam = id == kDeleteObject ? seams_.DeleteUserObject : seams_.EditUserObject;
            if (seam && seam(line)) {
                settings_.UserObjectsChanged = true;
                objectsPage_.Fill(settings_.WashItems, objectsTab_);
                RefreshWashList();
            }
            UpdateStatus();
            return;
        }
        case kWashAndShutdownButton:
            if (seams_.WashAndShutdownClick) seams_.WashAndShutdownClick();
            return;
        case kShowLog:
            log_.Show(washing);
            return;
        case kClearLog:
            log_.Clear(washing);
            return;
        case kDefaultOptions:
            if (washing) return;
            // The shown options are read first, then the defaults are applied and shown.
            // UpdateStatus runs for each listed box so that controls depending on these ticks
            // follow the restored values.
            ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
            ApplyDefaultOptions(settings_.Options);
            ShowOptions(settings_.Options, {tasksPage_, hotKeysPage_, optionsPage_});
            for (const int box : {kCloseBrowsersDuringWash, kAutoWashAfterBrowsers, kStayInTrayDuringWash,
                                  kDesktopShortcut, kStartupShortcut, kIEButton, kCheckForUpdates})
                UpdateStatus(box);
            return;
        case kRemoveSoftware:
            ShellExecuteA(Handle(), "open", "control", "appwiz.cpl", nullptr, SW_SHOWNORMAL);
            return;
        case kWashLevelList:
            // Stored right away so the level label and Wipe use the new choice.
            settings_.Options.WashBlurMode = optionsPage_.Selection(kWashLevelList);
            ShowLevelLabel();
            return;
        case kLanguageList:
            ChangeLanguage();
            return;
        default:
            // Any id not listed above is treated as a check box.
            UpdateStatus(id);  // a check box
            return;
    }
}

void TMainForm::ChangeLanguage() {
    const int selected = optionsPage_.Selection(kLanguageList);
    if (selected < 0 || wash_.Washing) return;
    int lngID = settings_.Options.LngID;
    // Refused while washing or with no language selected. The helper writes the new id into lngID
    // only on success.
    if (!Purlex::ChangeLanguage(LanguageFile(), optionsPage_.Text(kLanguageList), lngID)) return;
    // Saved with the new language, so the load reads it back.
    settings_.Options.LngID = lngID;
    SaveAll();
    // The load runs TranslateWindow through Hooks(), which retranslates the window in the new
    // language.
    LoadAll();
    UpdateStatus();
}

void TMainForm::OpenAddress(const std::string& address) {
    OpenUrlInBrowser(address);
}

void TMainForm::ShowAtStart() {
    ShowPage(TMainPage::Wash);
    ShowLevelLabel();
    ShowInFront();
    SetFocus(Handle());
    ProcessMessages();
    UpdateStatus();
    // A hidden start still shows the window first, pumps messages for 500 ms, then hides it to the
    // tray. The flag is cleared so this happens once.
    if (startHidden_) {
        startHidden_ = false;
        WaitPumping(500, [this] { ProcessMessages(); });
        HideToTray();
        ProcessMessages();
    }
}

const TOptions& TMainForm::ShownOptions() {
    // During a wash the page fields are not read, and the stored options are returned.
    if (!wash_.Washing) ReadShownOptions({tasksPage_, hotKeysPage_, optionsPage_}, settings_.Options);
    return settings_.Options;
}

void TMainForm::ShowWashPageWithLevel() {
    ShowLevelLabel();
    ShowPage(TMainPage::Wash);
}

void TMainForm::SetCaption(const std::string& caption) {
    SetWindowTextA(Handle(), caption.c_str());
}

bool TMainForm::FollowWindowsUser() {
    // Settings are saved under the old user before the name changes, then the new user's settings
    // are loaded and hot keys re-registered. The result is true only when the user changed.
    if (wash_.Washing) return false;
    const std::string user = ReadCurrentUserName();
    if (user == settings_.CurrentUserName) return false;
    SaveAll();
    settings_.CurrentUserName = user;
    LoadAll();
    for (const int field : kHotKeyFields)
        ApplyHotKeyField(field);
    UpdateStatus();
    return true;
}

void TMainForm::ApplyHotKeyField(int fieldId) {
    if (!seams_.ApplyHotKey) return;
    int id = 0;
    // The hot key id is the field's 1-based place in kHotKeyFields; an unknown field leaves it 0.
    for (int i = 0; i < 3; ++i)
        if (kHotKeyFields[i] == fieldId) id = i + 1;
    HWND field = hotKeysPage_.Item(fieldId);
    const auto value = static_cast<WORD>(SendMessageA(field, HKM_GETHOTKEY, 0, 0));
    // HKM_GETHOTKEY puts the virtual key in the low byte and the modifiers in the high byte.
    const THotKey wanted{LOBYTE(value), HIBYTE(value)};
    const THotKey now = seams_.ApplyHotKey(id, wanted);
    // When the seam reports a different key than was typed, the field is set to show the key it
    // returned.
    if (now != wanted) SendMessageA(field, HKM_SETHOTKEY, MAKEWORD(now.VirtualKey, now.Modifiers), 0);
}

void TMainForm::ActivateInstance() {
    Restore();
}

void TMainForm::HideToTray() {
    ShowWindow(Handle(), SW_HIDE);
}

void TMainForm::Minimise() {
    ShowWindow(Handle(), SW_MINIMIZE);
}

void TMainForm::Restore() {
    // Restores a minimised window before showing it, so a hidden or minimised window both come
    // back.
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    ShowWindow(Handle(), SW_SHOW);
    BringForward();
    SetActiveWindow(Handle());
}

bool TMainForm::IsMinimisedOrHidden() const {
    return IsIconic(Handle()) || !IsWindowVisible(Handle());
}

bool TMainForm::PumpOne(MSG& msg) {
    // GetMessageA returns 0 for WM_QUIT and -1 on error; both give false.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) return false;
    DispatchWithPreview(msg);
    return true;
}

void TMainForm::ProcessMessages() {
    PumpPendingMessagesWith(DispatchWithPreview);
}

void TMainForm::QuitClick() {
    if (wash_.Washing) return;
    const std::string question = WindowText(1210, "Do you really want to close Purlex?") + "\r\n\r\n" +
                                 WindowText(1211, "Use [x] to place Purlex on the taskbar!") + "\r\n\r\n" +
                                 WindowText(1212, "Click Yes to quit and No to continue.");
    if (!ShowMessageBox(question, WindowText(1213, "Yes"), WindowText(1214, "No"))) return;
    // After a Yes, the main window hides, the about box shows for two seconds while messages are
    // pumped, and it is hidden if still visible. WM_CLOSE then goes through CloseQuery.
    ShowWindow(Handle(), SW_HIDE);
    ProcessMessages();
    ShowAboutBox();
    WaitPumping(2000, [this] { ProcessMessages(); });
    if (HWND about = AboutBoxWindow(); about && IsWindowVisible(about)) ShowWindow(about, SW_HIDE);
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

bool TMainForm::CloseQuery() {
    // Closing is refused during a wash. Otherwise the timer stops, hidden browsers are shown, the
    // results close, settings are saved and hot keys are unregistered, in that order.
    if (wash_.Washing) return false;
    if (seams_.StopMainTimer) seams_.StopMainTimer();
    if (seams_.ShowHiddenBrowsers) seams_.ShowHiddenBrowsers();
    results_.Close();
    SaveAll();
    if (seams_.UnregisterHotKeys) seams_.UnregisterHotKeys();
    // The shell extension stays registered when Windows is ending.
    if (!windowsEnding_ && seams_.UnregisterShellExtension) seams_.UnregisterShellExtension();
    // WM_CANCELMODE ends any mouse capture, such as a window drag in progress.
    SendMessageA(Handle(), WM_CANCELMODE, 0, 0);
    return true;
}

bool TMainForm::PreviewKey(UINT message, WPARAM key) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    // A hot-key field takes its keys; the new key counts once released.
    const HWND focus = GetFocus();
    int focusedField = 0;
    for (const int field : kHotKeyFields)
        if (focus && focus == hotKeysPage_.Item(field)) focusedField = field;
    // A key-down inside a hot-key field marks it as being edited. The matching key-up then applies
    // the field once and is passed on, not swallowed.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) hotKeyEditing_ = focusedField != 0;
    if ((message == WM_KEYUP || message == WM_SYSKEYUP) && hotKeyEditing_ && focusedField) {
        hotKeyEditing_ = false;
        ApplyHotKeyField(focusedField);
        return false;
    }
    // Inside a hot-key field every key but Tab goes to the field without further preview.
    if (focusedField && key != VK_TAB) return false;
    // Alt+F4 never ends the program: the quit button does.
    if ((message == WM_SYSKEYDOWN || message == WM_KEYDOWN) && key == VK_F4 && alt) return true;
    // Insert released with no Alt, Ctrl or Shift held hides the window to the tray.
    if (message == WM_KEYUP && key == VK_INSERT && !alt && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
        HideToTray();
        return true;
    }
    return TSkinForm::PreviewKey(message, key);
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The seam sees every message first; a true result means it was handled and its result is
    // returned.
    if (seams_.HandleMessage) {
        LRESULT result = 0;
        if (seams_.HandleMessage(message, wParam, lParam, result)) return result;
    }
    switch (message) {
        case WM_ACTIVATE_INSTANCE:
            ActivateInstance();
            return 0;
        case WM_ACTIVATE:
            // The refill is posted rather than done here, so it runs after the activating message
            // has been handled.
            if (LOWORD(wParam) != WA_INACTIVE && alive_) PostMessageA(Handle(), kMsgRefillActiveTab, 0, 0);
            break;
        case kMsgRefillActiveTab:
            // Skipped while a message box is open, so the refill does not run under a question.
            if (page_ == TMainPage::Objects && !wash_.Washing && !MessageBoxOpen())
                objectsPage_.Tabs().Reactivated(objectsPage_.CurrentTab());
            return 0;
        case WM_CLOSE:
            // The window is destroyed only when CloseQuery agrees.
            if (CloseQuery()) DestroyWindow(Handle());
            return 0;
        case WM_SYSCOMMAND:
            // Only the quit button and a close request end it; and it has no
            // menu for the Alt key to open.
            if ((wParam & 0xFFF0) == SC_CLOSE || (wParam & 0xFFF0) == SC_KEYMENU) return 0;
            break;
        case WM_DESTROY:
            if (seams_.RemoveTrayIcon) seams_.RemoveTrayIcon();
            // Later activations post no refills; PostQuitMessage ends the message loop.
            alive_ = false;
            PostQuitMessage(0);
            break;
        default:
            break;
    }
    return TSkinForm::HandleMessage(message, wParam, lParam);
}

}  // namespace Purlex
