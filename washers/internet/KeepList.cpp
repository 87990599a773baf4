/*
 * Looks texts up in plain string lists, comparing whole texts without regard to case through
 * Shredder::SameText. Only the first match is found or removed, so later duplicates stay.
 */
#include "KeepList.h"

#include "TextLines.h"

namespace Purlex {

int IndexOfText(const std::vector<std::string>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Shredder::SameText(list[i], text)) return static_cast<int>(i);
    return -1;
}

bool RemoveFirstText(std::vector<std::string>& list, const std::string& text) {
    const int index = IndexOfText(list, text);
    if (index < 0) return false;
    list.erase(list.begin() + index);
    return true;
}

}  // namespace Purlex
