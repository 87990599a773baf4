// Keep and choice lists (cookies, ActiveX components, mail boxes) are plain
// string lists, looked up as whole texts without regard to letter case.
#pragma once

#include <string>
#include <vector>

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

}  // namespace Purlex
