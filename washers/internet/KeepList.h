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

}  // namespace Purlex
