/*
 * Shows a modal window for editing one user wash-list object: its display name, a read-only folder
 * field that changes only through the folder dialog, two check boxes, and a two-column grid of the
 * object's file-list rows followed by blank rows. The grid gets its text on demand from rows_
 * through LVN_GETDISPINFOA. One hidden edit control is moved over a clicked cell and writes back
 * into rows_ when editing ends. Create must run before Run, and Take copies the fields out only
 * after Run reports Save. A file-level pointer refuses a second editor while one is open.
 */
#include "UserObjectEditor.h"

#include <windows.h>

#include <commctrl.h>

#include "Catalogue.h"
#include "FileListRows.h"
#include "FolderDialog.h"
#include "MessageBox.h"
#include "DialogCaption.h"
#include "Page.h"
#include "ProgramFolder.h"
#include "SkinForm.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace EditorIds;

// Size of the page area; the window's height adds kCaptionBand above it for the caption.
constexpr int kClientWidth = 460, kClientHeight = 440;
constexpr int kEmptyRows = 10;  // rows for new entries after the object's own
// Text numbers of texts that belong to no layout control; UserObjectEditorTextNumbers lists them
// alongside the layout's own.
constexpr int kDescriptionHead = 6042, kMaskHead = 6043;
constexpr int kRefusalText = 6050, kSweepText = 6051, kSweepQuestion = 6052, kDeleteQuestion = 628;

// Built once on the first call, so Create and UserObjectEditorTextNumbers read the same table.
// Controls with a TextNumber of 0 (the edit fields and the grid) are skipped when texts are set.
const std::vector<TPageControl>& EditorLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Heading, kHeading, 20, 14, 415, 18, kHeading, "User Object Definition"},
        {TControlKind::Label, kNameLabel, 20, 46, 115, 16, kNameLabel, "Display Name"},
        {TControlKind::Edit, kName, 140, 43, 295, 21, 0, nullptr},
        {TControlKind::Label, kFolderLabel, 20, 78, 115, 16, kFolderLabel, "Folder / Directory"},
        {TControlKind::Edit, kFolder, 140, 75, 165, 21, 0, nullptr},
        {TControlKind::Button, kChange, 315, 68, 120, 35, kChange, "Change..."},
        {TControlKind::CheckBox, kSubfolders, 20, 110, 415, 18, kSubfolders, "Include Subfolders / Subdirectories"},
        {TControlKind::Label, kFilesLabel, 20, 138, 415, 16, kFilesLabel,
         "Files / File Types To Delete (*.tmp or example.ini)"},
        {TControlKind::ListView, kGrid, 20, 156, 415, 190, 0, nullptr},
        {TControlKind::CheckBox, kPromptOnDelete, 20, 354, 415, 18, kPromptOnDelete, "Prompt On Delete"},
        {TControlKind::Button, kSave, 185, 384, 120, 35, kSave, "Save"},
        {TControlKind::Button, kCancel, 315, 384, 120, 35, kCancel, "Cancel"},
    };
    return layout;
}

class TUserObjectEditor;
// Set once the editor window exists and cleared by its destructor; EditUserObject checks it to
// bring an open editor forward instead of opening another.
TUserObjectEditor* g_openEditor = nullptr;

class TUserObjectEditor : public TSkinForm {
public:
    // Clears the pointer only if it still names this editor.
    ~TUserObjectEditor() override {
        if (g_openEditor == this) g_openEditor = nullptr;
    }

    bool Create(const std::string& displayName, const TWashListUserItem& item) {
        if (!CreateForm("TUserObjectEditor", WindowText(6000, "Purlex User Object Editor"), kClientWidth,
                        kCaptionBand + kClientHeight, GetActiveWindow()))
            return false;
        // Registered as soon as the window exists, so a second EditUserObject call arriving while
        // the editor is shown finds it.
        g_openEditor = this;
        if (!CreateDialogCaption(*this, caption_, kClientWidth, WindowText(6000, "Purlex User Object Editor")))
            return false;
        // The page fills the client area below the caption band, inset by one pixel at the left,
        // right and bottom.
        const RECT place{1, kCaptionBand, kClientWidth - 1, kCaptionBand + kClientHeight - 1};
        if (!page_.Create(Handle(), place, EditorLayout(), LoadLargeButtonSkin(Handle()))) return false;
        // All texts in the windows' language, each time the editor is shown.
        for (const TPageControl& control : EditorLayout())
            if (control.TextNumber > 0) page_.SetText(control.Id, WindowText(control.TextNumber, control.DefaultText));
        page_.Show(true);
        SetDefaultButton(page_.Button(kSave));
        SetCancelButton(page_.Button(kCancel));
        page_.OnCommand = [this](int id, int code) { Command(id, code); };
        page_.OnNotify = [this](const NMHDR& header) { return Notify(header); };
        // The grid's columns and the hidden cell editor must exist before rows are loaded and the
        // grid starts asking for text.
        MakeGrid();

        page_.SetText(kName, displayName);
        // Read-only, so the folder changes only through the Change... button and ChooseFolder.
        SendMessageA(page_.Item(kFolder), EM_SETREADONLY, TRUE, 0);
        ShowFolder(UserObjectFolder(item.Folder));
        page_.SetChecked(kSubfolders, item.IncludeSubfolders);
        page_.SetChecked(kPromptOnDelete, item.PromptOnDelete);
        // The object's rows are followed by kEmptyRows blank ones for new entries; for example, 3
        // rows read gives 13 grid lines, and LVM_SETITEMCOUNT tells the grid to ask for that many.
        rows_ = ReadFileList(item.FileList);
        rows_.resize(rows_.size() + kEmptyRows);
        SendMessageA(page_.Item(kGrid), LVM_SETITEMCOUNT, rows_.size(), 0);
        return true;
    }

    // RunModal runs until the predicate sees a nonzero result_, which Save, Cancel or WM_CLOSE
    // sets. The result is true only when RunModal succeeds and result_ is kSave.
    bool Run() {
        return TSkinForm::RunModal([this] { return result_ != 0; }) && result_ == kSave;
    }

    // Reads the page and rows_ as they stand, so the caller should call it only after Run returned
    // true, as EditUserObject does.
    void Take(std::string& displayName, TWashListUserItem& item) const {
        displayName = page_.Text(kName);
        item.Folder = page_.Text(kFolder);
        item.IncludeSubfolders = page_.Checked(kSubfolders);
        item.PromptOnDelete = page_.Checked(kPromptOnDelete);
        item.FileList = WriteFileList(rows_);
    }

protected:
    // The close box cancels instead of destroying the window: the modal loop sees result_ and
    // ends. A Save result that is already set is kept.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            if (result_ == 0) result_ = kCancel;
            return 0;
        }
        return TSkinForm::HandleMessage(message, wParam, lParam);
    }

    bool PreviewKey(UINT message, WPARAM key) override {
        // Enter and Escape end the editing of a cell, not the editor.
        if (message == WM_KEYDOWN && editing_ && GetFocus() == cell_) {
            if (key == VK_RETURN || key == VK_ESCAPE) {
                EndCellEdit(key == VK_RETURN);
                SetFocus(page_.Item(kGrid));
                return true;
            }
            if (key == VK_TAB) EndCellEdit(true);
        }
        return TSkinForm::PreviewKey(message, key);
    }

private:
    void MakeGrid() {
        HWND grid = page_.Item(kGrid);
        // The column heads stand in the grid's first row.
        SetWindowLongPtrA(grid, GWL_STYLE, GetWindowLongPtrA(grid, GWL_STYLE) & ~LONG_PTR(LVS_NOCOLUMNHEADER));
        RECT client;
        GetClientRect(grid, &client);
        // The scroll bar's width is subtracted so that both columns fit without a horizontal
        // scroll bar.
        const int width = client.right - GetSystemMetrics(SM_CXVSCROLL);
        const std::string heads[] = {WindowText(kDescriptionHead, "Description"),
                                     WindowText(kMaskHead, "File / File Type")};
        for (int column = 0; column < 2; ++column) {
            LVCOLUMNA head{};
            head.mask = LVCF_WIDTH | LVCF_TEXT;
            // An odd width gives its extra pixel to the second column; for example, 395 splits
            // into 197 and 198.
            head.cx = column == 0 ? width / 2 : width - width / 2;
            head.pszText = const_cast<char*>(heads[column].c_str());
            SendMessageA(grid, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&head));
        }
        // The cell editor is a child of the grid with id kCell. It is created with zero size and
        // no WS_VISIBLE, so it stays hidden until BeginCellEdit places it.
        cell_ =
            CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, grid,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCell)), GetModuleHandleA(nullptr), nullptr);
        SendMessageA(cell_, WM_SETFONT, reinterpret_cast<WPARAM>(PageFont()), FALSE);
    }

    // A long folder shows its end, where its own name is.
    void ShowFolder(const std::string& folder) {
        HWND field = page_.Item(kFolder);
        page_.SetText(kFolder, folder);
        // Putting the caret at the end and scrolling to it keeps the end of a long path in view.
        SendMessageA(field, EM_SETSEL, folder.size(), folder.size());
        SendMessageA(field, EM_SCROLLCARET, 0, 0);
    }

    // Column 0 maps to Description and any other column to Mask. The row must already be in range;
    // BeginCellEdit and Notify check it before calling.
    std::string& Cell(int row, int column) {
        TFileListRow& line = rows_[static_cast<std::size_t>(row)];
        return column == 0 ? line.Description : line.Mask;
    }

    void BeginCellEdit(int row, int column) {
        // Any cell already open is committed first, so clicking another cell keeps the text typed
        // so far. Out-of-range targets return after that commit without opening a new cell.
        EndCellEdit(true);
        if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column > 1) return;
        HWND grid = page_.Item(kGrid);
        // For LVM_GETSUBITEMRECT, left carries the LVIR_ flag and top carries the subitem index;
        // the control overwrites both with the rectangle.
        RECT box{LVIR_BOUNDS, column, 0, 0};
        SendMessageA(grid, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&box));
        // The first column's bounds are the whole row's.
        if (column == 0) box.right = box.left + static_cast<int>(SendMessageA(grid, LVM_GETCOLUMNWIDTH, 0, 0));
        editRow_ = row;
        editColumn_ = column;
        editing_ = true;
        SetWindowTextA(cell_, Cell(row, column).c_str());
        SetWindowPos(cell_, HWND_TOP, box.left, box.top, box.right - box.left, box.bottom - box.top + 1,
                     SWP_SHOWWINDOW);
        SetFocus(cell_);
        // Selects all the text so that typing replaces it.
        SendMessageA(cell_, EM_SETSEL, 0, -1);
    }

    void EndCellEdit(bool keep) {
        // Does nothing when no cell is open, so Save, Cancel, scrolling and Tab can all call it
        // without checking first.
        if (!editing_) return;
        editing_ = false;
        if (keep) {
            char text[1024] = "";
            GetWindowTextA(cell_, text, sizeof text);
            Cell(editRow_, editColumn_) = text;
        }
        ShowWindow(cell_, SW_HIDE);
        // Repaints the grid so a committed value is drawn in place of the old one.
        InvalidateRect(page_.Item(kGrid), nullptr, FALSE);
    }

    void Command(int id, int code) {
        // Only button clicks act; other notification codes from the page are ignored.
        if (code != BN_CLICKED) return;
        switch (id) {
            case kChange:
                // ChooseFolder starts from the folder currently shown, and its result is shown in
                // the field.
                ShowFolder(ChooseFolder(page_.Text(kFolder)));
                return;
            case kSave:
                Save();
                return;
            case kCancel:
                EndCellEdit(false);
                result_ = kCancel;
                return;
            default:
                return;
        }
    }

    void Save() {
        // Commits an open cell first so that its text is checked too. Any row that fails
        // HasListSeparator stops the save, and the editor stays open.
        EndCellEdit(true);
        for (const TFileListRow& row : rows_)
            if (HasListSeparator(row.Description) || HasListSeparator(row.Mask)) {
                ShowMessageBox(WindowText(kRefusalText,
                                          "A description or file name cannot contain the characters ^ and |. "
                                          "Please remove them before saving."),
                               WindowText(533, "Ok"), WindowText(534, "Cancel"));
                return;
            }
        const std::string folder = page_.Text(kFolder);
        // A sweeping object needs a Yes to be saved; a No leaves the editor open for changes.
        if (IsSweepingObject(folder, rows_) &&
            !ConfirmYesNo(WindowText(kSweepText, "At every wash this object deletes every file in this folder:") +
                          "\r\n" + folder + "\r\n\r\n" +
                          WindowText(kSweepQuestion,
                                     "The folder holds far more than one program's traces: Windows, "
                                     "your programs or your own files. Keep this object anyway?")))
            return;
        result_ = kSave;
    }

    LRESULT Notify(const NMHDR& header) {
        // Only notifications from the grid are handled; all others return 0.
        if (header.idFrom != static_cast<UINT_PTR>(kGrid)) return 0;
        switch (header.code) {
            case LVN_GETDISPINFOA: {
                auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
                // Only in-range lines are answered. Any subitem other than 0 reads Mask, and
                // lstrcpynA cuts the text to the buffer size, terminator included.
                if ((info.item.mask & LVIF_TEXT) && info.item.iItem >= 0 &&
                    info.item.iItem < static_cast<int>(rows_.size()) && info.item.cchTextMax > 0) {
                    const std::string& text = Cell(info.item.iItem, info.item.iSubItem == 0 ? 0 : 1);
                    lstrcpynA(info.item.pszText, text.c_str(), info.item.cchTextMax);
                }
                return 0;
            }
            case NM_CLICK:
            case NM_DBLCLK: {
                // Uses the current cursor position for a subitem hit test. A click below the last
                // line gives an iItem of -1 and opens nothing.
                LVHITTESTINFO hit{};
                GetCursorPos(&hit.pt);
                ScreenToClient(page_.Item(kGrid), &hit.pt);
                SendMessageA(page_.Item(kGrid), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                if (hit.iItem >= 0) BeginCellEdit(hit.iItem, hit.iSubItem);
                return 0;
            }
            case LVN_BEGINSCROLL:
                // The edit box does not move with the grid, so scrolling commits and hides it.
                EndCellEdit(true);
                return 0;
            default:
                return 0;
        }
    }

    TLabel caption_;
    TPage page_;
    HWND cell_ = nullptr;  // the cell being edited, over the grid
    // One element per grid line, blank lines included.
    std::vector<TFileListRow> rows_;
    bool editing_ = false;
    // These are valid only while editing_ is true.
    int editRow_ = 0, editColumn_ = 0;
    // Stays 0 while the editor is open, then becomes kSave or kCancel.
    int result_ = 0;
};

}  // namespace

// Collects every text number the editor can show, including the folder dialog's texts, so callers
// can gather them with the main window's texts.
std::vector<int> UserObjectEditorTextNumbers() {
    std::vector<int> numbers = {6000,       kDescriptionHead, kMaskHead,      kRefusalText,
                                kSweepText, kSweepQuestion,   kDeleteQuestion};
    for (const TPageControl& control : EditorLayout())
        if (control.TextNumber > 0) numbers.push_back(control.TextNumber);
    for (const int number : FolderDialogTextNumbers())
        numbers.push_back(number);
    return numbers;
}

// The editor lives on the stack, and its destructor clears g_openEditor. The arguments are changed
// only when the editor ran and was saved.
bool EditUserObject(std::string& displayName, TWashListUserItem& item) {
    if (g_openEditor) {
        g_openEditor->BringForward();
        return false;
    }
    TUserObjectEditor editor;
    if (!editor.Create(displayName, item) || !editor.Run()) return false;
    editor.Take(displayName, item);
    return true;
}

bool AddOrEditUserObject(TWashItems& items, int line) {
    // A new entry is appended only when it was saved, so a cancel leaves items unchanged.
    if (line < 0) {
        TWashListItem entry =
            MakeUserEntry(kDefaultUserObjectName, false, TWashListUserItem{Erasix::ProgramFolder(), false, "", true});
        if (!EditUserObject(entry.DisplayName, *entry.UserItem)) return false;
        items.push_back(std::move(entry));
        return true;
    }
    if (static_cast<std::size_t>(line) >= items.size()) return false;
    TWashListItem& entry = items[static_cast<std::size_t>(line)];
    // Only user entries with a UserItem can be edited; any other line gives false.
    if (entry.Kind != wlkUser || !entry.UserItem) return false;
    return EditUserObject(entry.DisplayName, *entry.UserItem);
}

bool DeleteUserObject(TWashItems& items, int line) {
    // The line is checked before asking, so no question is shown for an invalid or non-user line;
    // erase then moves the later lines up by one.
    if (line < 0 || static_cast<std::size_t>(line) >= items.size() ||
        items[static_cast<std::size_t>(line)].Kind != wlkUser)
        return false;
    if (!ConfirmYesNo(WindowText(kDeleteQuestion, "Do you really want to delete this item?"))) return false;
    items.erase(items.begin() + line);
    return true;
}

}  // namespace Purlex
