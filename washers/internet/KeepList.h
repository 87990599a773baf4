// Keep and choice lists (cookies, ActiveX components, mail boxes) are plain
// string lists, looked up as whole texts without regard to letter case.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WashState.h"

namespace Purlex {

// Index of the first line equal to `text` ignoring case; -1 when there is none.
int IndexOfText(const std::vector<std::string>& list, const std::string& text);
inline bool ListHasText(const std::vector<std::string>& list, const std::string& text) {
    return IndexOfText(list, text) >= 0;
}
// Removes the first line equal to `text` ignoring case; false when there was none.
bool RemoveFirstText(std::vector<std::string>& list, const std::string& text);

// "Select All" / "Deselect All" of a tab's check list: every line that can be
// ticked (a line with an Enabled flag only when it is set) is ticked or
// unticked, and `list` keeps each ticked line's text once and no unticked one.
template <typename Line>
void CheckAllLines(std::vector<Line>& lines, std::vector<std::string>& list, bool checked) {
    for (Line& line : lines) {
        if constexpr (requires { line.Enabled; }) {
            if (!line.Enabled) continue;
        }
        line.Checked = checked;
        if (!checked)
            RemoveFirstText(list, line.Text);
        else if (!ListHasText(list, line.Text))
            list.push_back(line.Text);
    }
}

// One keep-list tab (cookies, ActiveX components, mail boxes) without its
// window: its check list, the list its ticks edit, and the wash flags. Every
// handler that edits the list does nothing while a wash runs.
template <typename Line>
struct TKeepListTab {
    std::vector<std::string>& List;
    std::vector<Line>& Lines;
    const WashState& State;
};

// A click on the tick of `line` (the focused line). A line with an Enabled
// flag reacts only when it is set. The list box flips the tick itself, also
// during a wash; then the line's text is taken off the list when it is on it,
// else put on it. With `confirmAdd`, a text is put on the list only when it
// says yes, and the tick follows the list.
template <typename Line>
void ClickKeepListLine(const TKeepListTab<Line>& tab, int line, const std::function<bool()>& confirmAdd = {}) {
    if (line < 0 || static_cast<std::size_t>(line) >= tab.Lines.size()) return;
    Line& clicked = tab.Lines[static_cast<std::size_t>(line)];
    if constexpr (requires { clicked.Enabled; }) {
        if (!clicked.Enabled) return;
    }
    clicked.Checked = !clicked.Checked;
    if (tab.State.Washing) return;
    if (RemoveFirstText(tab.List, clicked.Text)) {
        if (confirmAdd) clicked.Checked = false;
        return;
    }
    if (confirmAdd) {
        clicked.Checked = confirmAdd();
        if (!clicked.Checked) return;
    }
    tab.List.push_back(clicked.Text);
}

// "Select All" (when `confirm`, if given, says yes) and "Deselect All".
template <typename Line>
void CheckAllKeepListLines(const TKeepListTab<Line>& tab, bool checked, const std::function<bool()>& confirm = {}) {
    if (tab.State.Washing) return;
    if (confirm && !confirm()) return;
    CheckAllLines(tab.Lines, tab.List, checked);
}

}  // namespace Purlex
