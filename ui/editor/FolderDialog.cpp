/*
 * Builds and runs a modal folder chooser on a skinned form: a page of controls from a fixed
 * layout, with a drive combo and a tree view filled from the file system as it is opened. Create
 * shows the start folder by rebuilding the tree for its drive and expanding it level by level.
 * Each selection change rewrites the chosen-path label and chosen_. The buttons and WM_CLOSE only
 * set result_, which ends RunModal's loop. A file-level pointer to the open dialog stops
 * ChooseFolder from opening a second one.
 */
#include "FolderDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>

#include "DialogCaption.h"
#include "Page.h"
#include "ProgramFolder.h"
#include "SkinForm.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace FolderDialogIds;

constexpr int kClientWidth = 330, kClientHeight = 400;

const std::vector<TPageControl>& FolderDialogLayout() {
    // Translated controls use their id as their text number. The chosen-path label has number 0
    // and stays untranslated.
    static const std::vector<TPageControl> layout = {
        {TControlKind::Label, kLookIn, 15, 14, 70, 16, kLookIn, "Look In"},
        {TControlKind::ComboList, kDrives, 90, 10, 222, 200, 0, nullptr},
        {TControlKind::TreeView, kTree, 15, 40, 297, 260, 0, nullptr},
        {TControlKind::Label, kChosen, 15, 306, 297, 30, 0, ""},
        {TControlKind::Button, kOk, 60, 348, 120, 35, kOk, "Ok"},
        {TControlKind::Button, kCancel, 192, 348, 120, 35, kCancel, "Cancel"},
    };
    return layout;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

class TFolderDialog;
// Set once a dialog's window exists and cleared by that dialog's destructor, so ChooseFolder can
// find an open one.
TFolderDialog* g_openDialog = nullptr;

class TFolderDialog : public TSkinForm {
public:
    ~TFolderDialog() override {
        if (g_openDialog == this) g_openDialog = nullptr;
    }

    bool Create(const std::string& initial) {
        // The window is kCaptionBand taller than the page so the caption band fits above it. The
        // active window becomes its owner.
        if (!CreateForm("TFolderDialog", WindowText(5000, "Choose A Folder"), kClientWidth,
                        kCaptionBand + kClientHeight, GetActiveWindow()))
            return false;
        g_openDialog = this;
        if (!CreateDialogCaption(*this, caption_, kClientWidth, WindowText(5000, "Choose A Folder"))) return false;
        // Leaves the one-pixel border uncovered on the left, right and bottom: with 330 by 400,
        // the page spans x 1 to 329 and y 20 to 419.
        const RECT place{1, kCaptionBand, kClientWidth - 1, kCaptionBand + kClientHeight - 1};
        if (!page_.Create(Handle(), place, FolderDialogLayout(), LoadLargeButtonSkin(Handle()))) return false;
        TranslateButtons();
        page_.Show(true);
        SetDefaultButton(page_.Button(kOk));
        SetCancelButton(page_.Button(kCancel));
        page_.OnCommand = [this](int id, int code) { Command(id, code); };
        page_.OnNotify = [this](const NMHDR& header) { return Notify(header); };

        // GetFullPathNameA turns a relative start into a full path. ShowFolder needs that, because
        // it reads the drive from the first three characters.
        std::string start = IsFolder(initial) ? initial : Erasix::ProgramFolder();
        char full[MAX_PATH] = "";
        if (GetFullPathNameA(start.c_str(), MAX_PATH, full, nullptr) > 0) start = full;
        FillDrives(start);
        ShowFolder(start);
        return true;
    }

    bool Run() {
        // True only when the loop ended normally and Ok set result_; a program quit or Cancel
        // gives false.
        return TSkinForm::RunModal([this] { return result_ != 0; }) && result_ == kOk;
    }
    std::string Chosen() const { return chosen_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            if (result_ == 0) result_ = kCancel;
            // Not passed to the base handling: closing only counts as Cancel, which ends the modal
            // loop.
            return 0;
        }
        return TSkinForm::HandleMessage(message, wParam, lParam);
    }

private:
    // The dialog translates itself when shown, in the windows' language.
    void TranslateButtons() {
        for (const TPageControl& control : FolderDialogLayout())
            if (control.TextNumber > 0) page_.SetText(control.Id, WindowText(control.TextNumber, control.DefaultText));
    }

    void FillDrives(const std::string& start) {
        char drives[512] = "";
        // The buffer holds names like "C:\", each ended by a zero, with an extra zero after the
        // last. The length does not count that last zero.
        const DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
        std::vector<std::string> names;
        int selected = -1;
        for (const char* drive = drives; drive < drives + length && *drive; drive += lstrlenA(drive) + 1) {
            std::string name = drive;  // "C:\"
            if (!name.empty() && name.back() == '\\') name.pop_back();
            // Only the drive letter is compared, ignoring case; with no match the selection stays
            // at -1.
            if (!name.empty() && !start.empty() &&
                std::toupper(static_cast<unsigned char>(name[0])) == std::toupper(static_cast<unsigned char>(start[0])))
                selected = static_cast<int>(names.size());
            names.push_back(name);
        }
        page_.SetItems(kDrives, names);
        page_.SetSelection(kDrives, selected);
    }

    // The tree of the drive of `folder`, opened down to it and that folder selected.
    void ShowFolder(const std::string& folder) {
        HWND tree = page_.Item(kTree);
        TreeView_DeleteAllItems(tree);
        const std::string root = folder.substr(0, 3);  // "C:\"
        // The root node's text is "C:" without the backslash, because PathOf adds one after every
        // node.
        HTREEITEM item = AddItem(TVI_ROOT, root.substr(0, 2));
        std::string rest = folder.size() > 3 ? folder.substr(3) : std::string();
        // For example, "C:\Windows\System32" walks to "Windows" and then "System32", listing each
        // level first. A name that is not found stops the walk at the deepest folder that was
        // found.
        while (!rest.empty()) {
            Expand(item);
            const std::size_t slash = rest.find('\\');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            HTREEITEM child = TreeView_GetChild(tree, item);
            while (child && lstrcmpiA(ItemText(child).c_str(), name.c_str()) != 0)
                child = TreeView_GetNextSibling(tree, child);
            if (!child) break;
            item = child;
        }
        TreeView_SelectItem(tree, item);
        TreeView_EnsureVisible(tree, item);
        ShowChosen();
    }

    HTREEITEM AddItem(HTREEITEM parent, const std::string& name) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        insert.item.pszText = const_cast<char*>(name.c_str());
        // Every new node shows an expand button; Expand clears it when the folder has no
        // subfolders.
        insert.item.cChildren = 1;  // known when it is opened
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(page_.Item(kTree), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    std::string ItemText(HTREEITEM item) const {
        char text[MAX_PATH] = "";
        TVITEMA data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = MAX_PATH;
        SendMessageA(page_.Item(kTree), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        return text;
    }

    std::string PathOf(HTREEITEM item) const {
        std::string path;
        // Walks up to the root, putting each name in front: System32 under Windows under C: gives
        // "C:\Windows\System32\".
        for (; item; item = TreeView_GetParent(page_.Item(kTree), item))
            path = ItemText(item) + "\\" + path;
        return path;  // with a trailing backslash
    }

    // The subfolders of `item`, listed once.
    void Expand(HTREEITEM item) {
        HWND tree = page_.Item(kTree);
        // A node that already has children was listed before and is not read again, so folders
        // created later appear only after the tree is rebuilt.
        if (TreeView_GetChild(tree, item)) return;
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((PathOf(item) + "*").c_str(), &found);
        std::vector<std::string> names;
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                    names.push_back(name);
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
        for (const std::string& name : names)
            AddItem(item, name);
        if (names.empty()) {
            TVITEMA data{};
            data.mask = TVIF_CHILDREN;
            data.hItem = item;
            data.cChildren = 0;
            SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        }
    }

    void ShowChosen() {
        HTREEITEM selected = TreeView_GetSelection(page_.Item(kTree));
        std::string path = selected ? PathOf(selected) : std::string();
        // Drops the trailing backslash except on a drive root: "C:\Windows\" becomes "C:\Windows",
        // and "C:\" stays as it is.
        if (path.size() > 3) path.pop_back();
        chosen_ = path;
        page_.SetText(kChosen, path);
    }

    void Command(int id, int code) {
        if (id == kDrives && code == CBN_SELCHANGE) {
            const std::string drive = page_.Text(kDrives);
            // The combo text "D:" becomes "D:\", so the tree is rebuilt at the new drive's root.
            if (!drive.empty()) ShowFolder(WithBackslash(drive));
            return;
        }
        if (code != BN_CLICKED) return;
        if (id == kOk || id == kCancel) result_ = id;
    }

    LRESULT Notify(const NMHDR& header) {
        if (header.idFrom != static_cast<UINT_PTR>(kTree)) return 0;
        // Both character forms are accepted. NMTREEVIEWA and NMTREEVIEWW share their layout, so
        // action and itemNew.hItem read the same through either.
        if (header.code == TVN_ITEMEXPANDINGA || header.code == TVN_ITEMEXPANDINGW) {
            const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
            if (change.action & TVE_EXPAND) Expand(change.itemNew.hItem);
        } else if (header.code == TVN_SELCHANGEDA || header.code == TVN_SELCHANGEDW) {
            ShowChosen();
        }
        return 0;
    }

    TLabel caption_;
    TPage page_;
    std::string chosen_;
    int result_ = 0;
};

}  // namespace

std::vector<int> FolderDialogTextNumbers() {
    // The caption's number 5000 comes first, then each translated control's number: 5000, 5001,
    // 5002, 5003.
    std::vector<int> numbers = {5000};
    for (const TPageControl& control : FolderDialogLayout())
        if (control.TextNumber > 0) numbers.push_back(control.TextNumber);
    return numbers;
}

std::string ChooseFolder(const std::string& initial) {
    if (g_openDialog) {
        g_openDialog->BringForward();
        return initial;
    }
    TFolderDialog dialog;
    // A failed Create, a program quit or Cancel all give initial back; the dialog's destructor
    // then clears g_openDialog.
    if (!dialog.Create(initial) || !dialog.Run()) return initial;
    return dialog.Chosen();
}

}  // namespace Purlex
