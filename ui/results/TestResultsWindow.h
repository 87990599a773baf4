// Interim: the results window's interface, kept in memory until the window lands.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Purlex {

class TPurlexTestWindow {
public:
    explicit TPurlexTestWindow(HWND owner = nullptr) : owner_(owner) {}
    bool Show() { return exists_ = true; }
    bool Exists() const { return exists_; }
    void Clear() { lines_.clear(), status_.clear(); }
    void AddLine(const std::string& line) { lines_.push_back(line), status_ = line; }
    void InsertLine(int index, const std::string& line) {
        lines_.insert(lines_.begin() + std::min<std::size_t>(index, lines_.size()), line);
    }
    void ReplaceLine(int index, const std::string& line) {
        if (index >= 0 && static_cast<std::size_t>(index) < lines_.size()) lines_[index] = line;
    }
    void SetStatus(const std::string& text) { status_ = text; }
    void Close() { exists_ = false; }

private:
    HWND owner_;
    bool exists_ = false;
    std::vector<std::string> lines_;
    std::string status_;
};

}  // namespace Purlex
