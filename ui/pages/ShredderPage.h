// The shredder page "Erasix": a folder tree of every drive on the left, the
// entries of the chosen folder on the right, and the Shred button, which wipes
// the selected entries at the chosen wash level, asking before each one.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Page.h"
#include "PaceTimer.h"
#include "ShredderPageIds.h"
#include "WashHost.h"
#include "WashState.h"

namespace Purlex {

const std::vector<TPageControl>& ShredderPageLayout();
// The text numbers the page looks up beyond its layout's: the list's column
// heads and the progress texts.
std::vector<int> ShredderPageTextNumbers();

// What the page shares with the main window around it.
struct TShredderSurroundings {
    WashState& Wash;                 // a shred sets Washing; a wash in progress keeps the page shut
    std::function<int()> WashLevel;  // the level list's selection, -1 for none
    std::function<std::string()> WashLevelText;
    std::function<void()> StopMainTimer;
    std::function<void()> StartMainTimer;
    std::function<void()> ProcessMessages;
    std::function<void()> UpdateStatus;
};

// The file list's order: by name (without regard to case), by size or by
// modification time, ascending or descending. Folders have no size: they
// come before every file by size. Equal keys fall back to the name.
enum class TShredSortColumn { Name = 0, Size = 1, Modified = 2 };

struct TShredEntry {
    std::string Name;
    bool Folder = false;
    std::uint64_t Size = 0;
    FILETIME Modified{};
};
// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareShredEntries(const TShredEntry& a, const TShredEntry& b, TShredSortColumn column, bool ascending);

class TShredderPage : private WashHost {
public:
    explicit TShredderPage(const TShredderSurroundings& surroundings) : around_(surroundings) {}

    bool Create(HWND form, const RECT& place);
    TPage& Page() { return page_; }

    // ErasixBtnClick: unless a wash or a shred runs, shows the page in the
    // window's language with the level's label and a new drive tree.
    // False when the page stays shut.
    bool Open();
    void Show(bool shown) { page_.Show(shown); }

private:
    struct TNode {
        std::string Name;
        std::string Path;   // with its trailing backslash
        bool Link = false;  // shown, never read through
    };

    void Translate();
    void FillDriveTree();
    void AddSubFolders(const std::string& folder, HTREEITEM parent);
    HTREEITEM AddNode(HTREEITEM parent, const std::string& text, const TNode* node, int icon, int openIcon);
    const TNode* NodeOf(HTREEITEM item) const;
    void Expanding(HTREEITEM item);
    void SelectNode(HTREEITEM item);
    void FillFileList(const std::string& mask);
    void SortList();
    void ColumnClick(int column);
    void ShowShredButton();
    void ShredClick();
    LRESULT Notify(const NMHDR& header);
    // The splitter moved to x (page coordinates): the tree and the list share the width.
    void MoveSplitter(int x);
    static LRESULT CALLBACK SplitterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The tree's order among siblings (by name, without case) and the list's.
    static int CALLBACK CompareNodes(LPARAM a, LPARAM b, LPARAM self);
    static int CALLBACK CompareEntries(LPARAM a, LPARAM b, LPARAM self);

    // WashHost: what the walker shows and asks during a shred.
    void SetProgressText(const std::string& text) override;
    void SetRowEntries(int, const std::string&) override {}
    void SetRowStatus(int, const std::string&) override {}
    TestRunSink* TestResults() override { return nullptr; }
    TPromptAnswer AskDelete(const std::string& question) override;
    void ProcessMessages() override;
    void SetBusyCursor(bool busy) override;

    TShredderSurroundings around_;
    TPage page_;
    HWND tree_ = nullptr;
    HWND list_ = nullptr;
    HIMAGELIST systemIcons_ = nullptr;  // the system's, shared, never destroyed
    // The tree's node data (a node's lParam is its index + 1; 0: none); kept
    // until the tree is rebuilt.
    std::vector<TNode> nodes_;
    // The list's entries (an item's lParam is its index).
    std::vector<TShredEntry> entries_;
    std::string currentShredFolder_;
    TShredSortColumn shredSortColumn_ = TShredSortColumn::Name;
    bool shredSortAscending_ = true;
    PaceTimer pace_;
};

}  // namespace Purlex
