// A page of the main window's notebook: a child window over the white panel
// of the skin, holding its controls. The controls are made from a table
// (kind, id, place, text number, English text), and the page translates them
// with the rules of the language file: a control's own record gives its
// caption and hint; a list's items come from the records that follow it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseBtn.h"
#include "ButtonLooks.h"
#include "Label.h"
#include "Localisation.h"

namespace Purlex {

enum class TControlKind {
    Label,       // transparent text
    Heading,     // bold transparent text
    CheckBox,    // system check box
    Group,       // a group's frame and caption
    Button,      // skinned 120 x 35 button
    ComboList,   // drop-down list; its items follow its text number
    TimePicker,  // hh:mm:ss with up-down arrows
    DatePicker,  // short date
    HotKey,      // hot-key field
    ListView,    // report view, row select, grid lines; its owner supplies the cells
    CheckList,   // report view with a check box per line
    Tabs,        // tab control drawn by the page's owner
    Edit,        // one line of text typed in
    TreeView,    // folder tree with lines and buttons
};

// One control of a page; text number 0: not translated.
struct TPageControl {
    TControlKind Kind;
    int Id;
    int Left, Top, Width, Height;
    int TextNumber;
    const char* DefaultText;
};

// The system controls' font (Tahoma, 8 points), made once.
HFONT PageFont();

class TPage {
public:
    TPage() = default;
    ~TPage();
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;

    // Creates the hidden page at `place` of `form` and its controls.
    bool Create(HWND form, const RECT& place, const std::vector<TPageControl>& controls,
                const TLargeButtonSkin& buttonSkin);
    HWND Handle() const { return window_; }
    HWND Item(int id) const { return GetDlgItem(window_, id); }
    TBaseBtn* Button(int id);
    TLabel* Label(int id);

    void Show(bool shown);
    bool Shown() const { return window_ && IsWindowVisible(window_); }

    bool Checked(int id) const;
    // Sets the tick without the click's handling.
    void SetChecked(int id, bool checked);
    void SetEnabled(int id, bool enabled);
    void SetText(int id, const std::string& text);
    std::string Text(int id) const;

    // A drop-down list's or tab control's items (in English: Translate puts
    // them into the language), and a drop-down list's selection (-1: none).
    void SetItems(int id, const std::vector<std::string>& items);
    int Selection(int id) const;
    void SetSelection(int id, int index);

    // Captions, hints and list items from the language, or the English texts.
    void Translate(const TLanguageTexts& texts);

    // What the page's controls report: WM_COMMAND (id, notification code),
    // WM_NOTIFY, and the tab control's owner drawing.
    std::function<void(int id, int code)> OnCommand;
    std::function<LRESULT(const NMHDR& header)> OnNotify;
    std::function<void(const DRAWITEMSTRUCT& item)> OnDrawItem;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateControl(const TPageControl& control, const TLargeButtonSkin& skin);
    void SetHint(HWND control, const std::string& hint);
    void ShowItems(int id, const std::vector<std::string>& items);

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::vector<TPageControl> controls_;
    std::map<int, std::unique_ptr<TBaseBtn>> buttons_;
    std::map<int, std::unique_ptr<TLabel>> labels_;
    std::map<int, std::unique_ptr<GGraphicControl>> groups_;
    std::map<int, std::vector<std::string>> defaultItems_;  // English items of the lists
};

// A list view's one column, as wide as the list less a vertical scroll bar.
void AddFillingColumn(HWND list);

}  // namespace Purlex
