/*
 * Runs the shredder page: a folder tree of the machine's drives beside a file list, with a
 * draggable bar between them, and a Shred button. The button wipes the selected entries at the
 * chosen wash level. The tree is filled lazily: each readable folder gets an empty placeholder
 * child, and expanding the folder swaps that placeholder for the real subfolders. Tree items carry
 * 1-based indices into nodes_, and list rows carry 0-based indices into entries_. Both vectors are
 * refilled along with their controls. Open rebuilds everything, selecting a folder fills the list,
 * and ShredClick wipes and then reads the shown branch and list again.
 */
#include "ShredderPage.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "ButtonLooks.h"
#include "Drives.h"
#include "FolderWalk.h"
#include "Formatting.h"
#include "Localisation.h"
#include "MainWindowIds.h"
#include "MessageBox.h"
#include "ShellFolders.h"
#include "TextCase.h"
#include "WashLevels.h"
#include "WindowTexts.h"

namespace Purlex {

namespace {

using namespace MainIds;

// Tree and list share the row between the page's margins; the splitter
// between them moves the border.
constexpr int kLeft = 10, kRight = 470, kTop = 54, kHeight = 200, kSplitterWidth = 5;
// The bar starts at 150 (10 + 140). MoveSplitter keeps it between 70 (10 + 60) and 345 (470 − 5 −
// 120), so the tree stays at least 60 pixels wide and the list at least 120.
constexpr int kTreeWidth = 140, kMinTreeWidth = 60, kMinListWidth = 120;

// One list column: its text number, English heading, width and alignment. ColumnClick turns a
// column index straight into a TShredSortColumn, so this order must match that enum's.
struct TColumn {
    int TextNumber;
    const char* DefaultText;
    int Width;
    int Format;
};
constexpr TColumn kColumns[] = {
    {1012, "Name", 130, LVCFMT_LEFT},
    {1013, "Size", 70, LVCFMT_RIGHT},
    {1015, "Modified", 90, LVCFMT_RIGHT},
};

constexpr int kInitialisingText = 1017, kDoneText = 1018;
constexpr char kSplitterClass[] = "TShredderSplitter";

// Returns the index of the path's small icon in the system image list, or 0 when the shell call
// fails. `flags` can add SHGFI_OPENICON to get an open folder's icon.
int SystemIcon(const std::string& path, UINT flags) {
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | flags)) return 0;
    return info.iIcon;
}

// Switches the system's error boxes (no disk in the drive ...) off while it lives.
class QuietDrives {
public:
    // SetErrorMode returns the mode it replaces, and the destructor puts that mode back, so the
    // setting lasts only for the object's scope.
    QuietDrives() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietDrives() { SetErrorMode(previous_); }
    QuietDrives(const QuietDrives&) = delete;
    QuietDrives& operator=(const QuietDrives&) = delete;

private:
    UINT previous_;
};

// A FindFirstFile search also returns the "." and ".." entries; these are skipped.
bool IsDots(const char* name) {
    return lstrcmpA(name, ".") == 0 || lstrcmpA(name, "..") == 0;
}

// Uses only <, so unsigned 64-bit sizes compare without the wrap a subtraction would give.
template <typename T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

// The tree, the list and the bar between them are not in this table. Create makes them itself and
// MoveSplitter places them. The two labels with text number 0 are filled at run time by Open and
// SetProgressText.
const std::vector<TPageControl>& ShredderPageLayout() {
    static const std::vector<TPageControl> layout = {
        {TControlKind::Heading, kShredderHeading, 15, 12, 450, 16, kShredderHeading, "Erasix (File/Folder Schredder)"},
        {TControlKind::Label, kFoldersHead, kLeft, 37, kTreeWidth, 16, kFoldersHead, "Folders"},
        {TControlKind::Label, kShredLevelCaption, 15, 266, 100, 16, kShredLevelCaption, "Shredding Level:"},
        {TControlKind::Label, kErasixBlurModeLbl, 115, 266, 350, 16, 0, ""},
        {TControlKind::Label, kErasixProgressLbl, 15, 306, 315, 16, 0, ""},
        {TControlKind::Button, kShredBtn, 345, 285, 120, 35, kShredBtn, "Shred"},
    };
    return layout;
}

// These are the text numbers the page looks up outside its table: the two progress texts and the
// three column headings.
std::vector<int> ShredderPageTextNumbers() {
    std::vector<int> numbers{kInitialisingText, kDoneText};
    for (const TColumn& column : kColumns)
        numbers.push_back(column.TextNumber);
    return numbers;
}

// With Size ascending, a folder sorts before a 10-byte file (-1), and a 10-byte file before a
// 20-byte one (-1). Equal results, and the Name column, fall to a case-insensitive name
// comparison. Descending negates the whole result, so folders then come after files.
int CompareShredEntries(const TShredEntry& a, const TShredEntry& b, TShredSortColumn column, bool ascending) {
    int result = 0;
    switch (column) {
        case TShredSortColumn::Size:
            // A folder has no size: it comes before every file.
            result = a.Folder != b.Folder ? (a.Folder ? -1 : 1) : Sign(a.Size, b.Size);
            break;
        case TShredSortColumn::Modified:
            result = CompareFileTime(&a.Modified, &b.Modified);
            break;
        case TShredSortColumn::Name:
            break;
    }
    if (result == 0) result = lstrcmpiA(a.Name.c_str(), b.Name.c_str());
    return ascending ? result : -result;
}

// Tree, list and bar are made with zero size, and MoveSplitter then places them. The bar's
// GWLP_USERDATA is set only after creation, so SplitterProc finds no page for the messages sent
// before that and moves nothing. The columns start with English headings until Translate runs.
bool TShredderPage::Create(HWND form, const RECT& place) {
    if (!page_.Create(form, place, ShredderPageLayout(), LoadLargeButtonSkin(form))) return false;
    SetWindowLongPtrA(page_.Handle(), GWLP_ID, kErasixPage);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const auto child = [&](const char* className, DWORD style, int id) {
        HWND control =
            CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, page_.Handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(PageFont()), FALSE);
        return control;
    };
    tree_ = child(WC_TREEVIEWA, WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                  kErasixDrivesList);
    // LVS_SHAREIMAGELISTS stops the list from destroying the system image list when the list is
    // destroyed.
    list_ = child(WC_LISTVIEWA, WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS, kErasixFilesList);
    static const bool registered = [instance] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SplitterProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_SIZEWE);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kSplitterClass;
        return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    HWND splitter = registered ? child(kSplitterClass, 0, kErasixSplitter) : nullptr;
    if (!tree_ || !list_ || !splitter) return false;
    SetWindowLongPtrA(splitter, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH | LVCF_FMT | LVCF_TEXT;
        column.cx = kColumns[i].Width;
        column.fmt = kColumns[i].Format;
        column.pszText = const_cast<char*>(kColumns[i].DefaultText);
        SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    MoveSplitter(kLeft + kTreeWidth);

    // One list of the system's small icons for both, shared, not owned.
    SHFILEINFOA info{};
    // With SHGFI_SYSICONINDEX, SHGetFileInfoA returns the handle of the system image list itself.
    // Any existing path serves to ask for it.
    systemIcons_ = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    SendMessageA(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(systemIcons_));
    SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(systemIcons_));

    page_.OnNotify = [this](const NMHDR& header) { return Notify(header); };
    page_.OnCommand = [this](int id, int code) {
        // The Shred button is the only command the page handles.
        if (id == kShredBtn && code == BN_CLICKED) ShredClick();
    };
    ShowShredButton();
    return true;
}

// For example, x = 400 is clamped to 345: the tree spans 10 to 345 (width 335), the bar 345 to
// 350, and the list 350 to 470 (width 120).
void TShredderPage::MoveSplitter(int x) {
    x = std::clamp(x, kLeft + kMinTreeWidth, kRight - kSplitterWidth - kMinListWidth);
    const auto place = [this](int id, int left, int width) {
        SetWindowPos(page_.Item(id), nullptr, left, kTop, width, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(kErasixDrivesList, kLeft, x - kLeft);
    place(kErasixSplitter, x, kSplitterWidth);
    place(kErasixFilesList, x + kSplitterWidth, kRight - x - kSplitterWidth);
}

// Capture on press keeps the moves coming to the bar even when the pointer leaves it. The pointer
// is mapped into page coordinates, and half the bar's width is taken off so the bar's middle
// follows the pointer. A pointer at page x 202 gives MoveSplitter(200).
LRESULT CALLBACK TShredderPage::SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* page = reinterpret_cast<TShredderPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_LBUTTONDOWN:
            SetCapture(window);
            return 0;
        case WM_MOUSEMOVE:
            if (page && GetCapture() == window) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                MapWindowPoints(window, GetParent(window), &at, 1);
                page->MoveSplitter(at.x - kSplitterWidth / 2);
            }
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The language file is opened again on each call. The table's controls translate through page_,
// and the column headings through WindowText.
void TShredderPage::Translate() {
    TLanguageTexts texts;
    texts.Open(LanguageFile(), WindowLanguage(), kMainFormName);
    page_.Translate(texts);
    for (int i = 0; i < 3; ++i) {
        const std::string text = WindowText(kColumns[i].TextNumber, kColumns[i].DefaultText);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = const_cast<char*>(text.c_str());
        SendMessageA(list_, LVM_SETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

// Returns false while a wash runs, so the tree and list are not rebuilt under it. A negative wash
// level leaves the level label as it was.
bool TShredderPage::Open() {
    if (around_.Wash.Washing) return false;
    Translate();
    if (around_.WashLevel() >= 0) page_.SetText(kErasixBlurModeLbl, around_.WashLevelText());
    FillDriveTree();
    around_.UpdateStatus();
    return true;
}

// The node is copied into nodes_, and the item's lParam becomes the new size, a 1-based index. The
// first node gets 1 and lives at nodes_[0], while a placeholder keeps 0. Items go in last, and
// AddSubFolders sorts them afterwards.
HTREEITEM TShredderPage::AddNode(HTREEITEM parent, const std::string& text, const TNode* node, int icon, int openIcon) {
    LPARAM data = 0;
    if (node) {
        nodes_.push_back(*node);
        data = static_cast<LPARAM>(nodes_.size());
    }
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    insert.item.iImage = icon;
    insert.item.iSelectedImage = openIcon;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Returns null for a null item, a failed query, a placeholder (lParam 0) or an index past nodes_.
// The pointer goes stale at the next AddNode, because push_back can move the vector.
const TShredderPage::TNode* TShredderPage::NodeOf(HTREEITEM item) const {
    if (!item) return nullptr;
    TVITEMA query{};
    query.mask = TVIF_PARAM | TVIF_HANDLE;
    query.hItem = item;
    if (!SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) return nullptr;
    const auto index = static_cast<std::size_t>(query.lParam);
    return index >= 1 && index <= nodes_.size() ? &nodes_[index - 1] : nullptr;
}

// Redrawing is off while the whole tree, nodes_, the list and the current folder are cleared and
// rebuilt. Bit i of GetLogicalDrives stands for letter 'A' + i, so a mask of binary 1100 gives C:
// and D:. Selecting the drive that holds the Windows folder sends TVN_SELCHANGED through Notify,
// which fills the list.
void TShredderPage::FillDriveTree() {
    const QuietDrives quiet;
    SendMessageA(tree_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    nodes_.clear();
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    entries_.clear();
    currentShredFolder_.clear();
    const std::string windows = AsciiUpper(GetShellFolder(ftWindows32));
    HTREEITEM windowsDrive = nullptr;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if (!(drives & (1u << letter))) continue;
        const std::string root = std::string(1, static_cast<char>('A' + letter)) + ":\\";
        SHFILEINFOA info{};
        SHGetFileInfoA(root.c_str(), 0, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME);
        const TDriveInfo drive = GetDriveInfo(root);
        const TNode node{root, root, false};
        HTREEITEM item =
            AddNode(TVI_ROOT, info.szDisplayName[0] ? info.szDisplayName : root, &node, info.iIcon, info.iIcon);
        // Removable drives are not read, so they get no expand button.
        if (drive.typeName != DriveTypeNames[DRIVE_REMOVABLE]) AddSubFolders(root, item);
        if (!windowsDrive && windows.find(root) != std::string::npos) windowsDrive = item;
    }
    SendMessageA(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
    if (windowsDrive) SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(windowsDrive));
}

// `folder` must end with a backslash, and each child path gets one too, so it can serve as a
// parent in turn. Every non-link child gets a data-less placeholder, which gives it an expand
// button. Only `parent`'s direct children are sorted, by name without case, with `this` passed
// through to CompareNodes.
void TShredderPage::AddSubFolders(const std::string& folder, HTREEITEM parent) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDots(found.cFileName)) continue;
            const std::string path = folder + found.cFileName + "\\";
            // A link or junction is shown, but never read through: no placeholder, no expand button.
            const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            const TNode node{found.cFileName, path, link};
            HTREEITEM child =
                AddNode(parent, found.cFileName, &node, SystemIcon(path, 0), SystemIcon(path, SHGFI_OPENICON));
            if (!link) AddNode(child, "", nullptr, 0, 0);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    sort.lpfnCompare = CompareNodes;
    SendMessageA(tree_, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

// The placeholder is deleted before the subfolders are read, so a later expansion finds children
// that have data and reads nothing again.
void TShredderPage::Expanding(HTREEITEM item) {
    HTREEITEM first =
        reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
    // Only a placeholder (a child without data) asks for the subfolders.
    if (first && !NodeOf(first)) {
        SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(first));
        if (const TNode* node = NodeOf(item); node && !node->Link) {
            const std::string path = node->Path;  // AddSubFolders adds nodes
            const QuietDrives quiet;
            AddSubFolders(path, item);
        }
    }
    around_.UpdateStatus();
}

// A link node gives an empty current folder, and FillFileList then makes no search and shows an
// empty list.
void TShredderPage::SelectNode(HTREEITEM item) {
    if (const TNode* node = NodeOf(item)) {
        currentShredFolder_ = node->Link ? std::string() : node->Path;
        FillFileList("*.*");
    }
    around_.UpdateStatus();
}

// Each row's lParam is its index in entries_, which stays valid through sorting for CompareEntries
// and ShredClick. Sizes join the two 32-bit halves: a high part of 1 and a low part of 5 give
// 4294967301. Folders leave the Size cell empty. A refilled list has no selected rows, so
// ShowShredButton disables the button.
void TShredderPage::FillFileList(const std::string& mask) {
    SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    entries_.clear();
    WIN32_FIND_DATAA found;
    HANDLE search = currentShredFolder_.empty() ? INVALID_HANDLE_VALUE
                                                : FindFirstFileA((currentShredFolder_ + mask).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (IsDots(found.cFileName)) continue;
            TShredEntry entry;
            entry.Name = found.cFileName;
            entry.Folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entry.Size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            entry.Modified = found.ftLastWriteTime;
            entries_.push_back(entry);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const TShredEntry& entry = entries_[i];
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(entry.Name.c_str());
        item.iImage = SystemIcon(currentShredFolder_ + entry.Name, 0);
        item.lParam = static_cast<LPARAM>(i);
        const int row = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        const std::string size = entry.Folder ? std::string() : FileSizeText(entry.Size);
        const std::string modified = FormatFileTime(entry.Modified, WindowLanguage());
        for (const auto& [column, text] : {std::pair{1, &size}, std::pair{2, &modified}}) {
            LVITEMA cell{};
            cell.iSubItem = column;
            cell.pszText = const_cast<char*>(text->c_str());
            SendMessageA(list_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        }
    }
    SortList();
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    ShowShredButton();
}

// Tree item lParams are 1-based node indices. A placeholder or an index out of range compares as
// an empty name.
int CALLBACK TShredderPage::CompareNodes(LPARAM a, LPARAM b, LPARAM self) {
    const auto& nodes = reinterpret_cast<TShredderPage*>(self)->nodes_;
    const auto name = [&nodes](LPARAM index) {
        return index >= 1 && static_cast<std::size_t>(index) <= nodes.size()
                   ? nodes[static_cast<std::size_t>(index) - 1].Name.c_str()
                   : "";
    };
    return lstrcmpiA(name(a), name(b));
}

// LVM_SORTITEMS passes each row's lParam, its index in entries_, and an index outside entries_
// compares as equal.
int CALLBACK TShredderPage::CompareEntries(LPARAM a, LPARAM b, LPARAM self) {
    const auto* page = reinterpret_cast<TShredderPage*>(self);
    const auto& entries = page->entries_;
    if (static_cast<std::size_t>(a) >= entries.size() || static_cast<std::size_t>(b) >= entries.size()) return 0;
    return CompareShredEntries(entries[static_cast<std::size_t>(a)], entries[static_cast<std::size_t>(b)],
                               page->shredSortColumn_, page->shredSortAscending_);
}

// `this` goes in as wParam and reaches CompareEntries as its third argument.
void TShredderPage::SortList() {
    SendMessageA(list_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(CompareEntries));
}

// Clicking the sorted column again flips the order, and any other column starts ascending. Two
// clicks on Size give ascending then descending, and a click on Name then gives ascending by name.
void TShredderPage::ColumnClick(int column) {
    if (column < 0 || column > 2) return;
    const auto clicked = static_cast<TShredSortColumn>(column);
    shredSortAscending_ = clicked == shredSortColumn_ ? !shredSortAscending_ : true;
    shredSortColumn_ = clicked;
    SortList();
    around_.UpdateStatus();
}

void TShredderPage::ShowShredButton() {
    page_.SetEnabled(kShredBtn, SendMessageA(list_, LVM_GETSELECTEDCOUNT, 0, 0) > 0);
}

// The tree can send either the ANSI or the wide form of its notifications, so both are handled.
// LVN_ITEMCHANGED with LVIF_STATE covers changes of selection, which enable or disable Shred.
LRESULT TShredderPage::Notify(const NMHDR& header) {
    if (header.hwndFrom == tree_) {
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        switch (header.code) {
            case TVN_ITEMEXPANDINGA:
            case TVN_ITEMEXPANDINGW:
                if (change.action & TVE_EXPAND) Expanding(change.itemNew.hItem);
                return FALSE;  // expanding is always allowed
            case TVN_SELCHANGEDA:
            case TVN_SELCHANGEDW:
                SelectNode(change.itemNew.hItem);
                return 0;
            default:
                return 0;
        }
    }
    if (header.hwndFrom == list_) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (header.code == LVN_COLUMNCLICK) ColumnClick(change.iSubItem);
        if (header.code == LVN_ITEMCHANGED && (change.uChanged & LVIF_STATE)) {
            ShowShredButton();
            around_.UpdateStatus();
        }
    }
    return 0;
}

// The progress text is set and pending messages are let through so the label paints before the
// work begins. Setting Washing blocks a second click and Open until the end. Deletion is forced on
// whatever the level's settings say. The timer restarts and Washing clears even when nothing was
// selected.
void TShredderPage::ShredClick() {
    WashState& wash = around_.Wash;
    if (wash.Washing) return;
    SetProgressText(WindowText(kInitialisingText, "Initializing Schredder..."));
    around_.ProcessMessages();
    wash.Washing = true;
    around_.StopMainTimer();
    wash.Wipe = WashLevelSettings(around_.WashLevel());
    wash.Wipe.Deletes = true;
    wash.WashContinue = true;
    wash.StopRequested = false;

    // Each selected row's lParam leads back to its entry, whatever order the list is sorted in.
    std::vector<std::string> names;  // the selected entries, in the list's order
    for (int row = -1; (row = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) &&
            static_cast<std::size_t>(item.lParam) < entries_.size())
            names.push_back(entries_[static_cast<std::size_t>(item.lParam)].Name);
    }
    if (!names.empty()) {
        WashTally tally;
        tally.Prompt = true;
        tally.Row = kNoRow;
        WashFileList(WashContext{*this, wash}, currentShredFolder_, names, true, tally);
        // The branch shown is read again, so removed subfolders leave the tree.
        if (HTREEITEM selected = reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0))) {
            for (HTREEITEM child; (child = reinterpret_cast<HTREEITEM>(SendMessageA(
                                       tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(selected))));)
                SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
            // The branch is given a fresh placeholder, and Expanding is called directly to read
            // its subfolders before the branch is opened.
            if (const TNode* node = NodeOf(selected); node && !node->Link) {
                AddNode(selected, "", nullptr, 0, 0);
                Expanding(selected);
                SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(selected));
            }
            FillFileList("*.*");
        }
    }
    around_.StartMainTimer();
    wash.Washing = false;
    SetProgressText(WindowText(kDoneText, "Done Schredding..."));
    around_.ProcessMessages();
    ShowShredButton();
    around_.UpdateStatus();
}

void TShredderPage::SetProgressText(const std::string& text) {
    page_.SetText(kErasixProgressLbl, text);
}

// A question comes with the window as it is now: what waits is let through first.
TPromptAnswer TShredderPage::AskDelete(const std::string& question) {
    around_.ProcessMessages();
    return AskDeleteQuestion(question);
}

// Waiting messages are let through only on the calls where pace_.Due() is true.
void TShredderPage::ProcessMessages() {
    if (pace_.Due()) around_.ProcessMessages();
}

void TShredderPage::SetBusyCursor(bool busy) {
    SetCursor(LoadCursor(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

}  // namespace Purlex
