// The activity log purlex.log in the program folder: open for appending from
// start-up to shutdown. Every failure is silent; a log that cannot be opened
// makes every write do nothing.
#pragma once

#include <functional>
#include <string>

#include "WinHandle.h"

namespace Purlex {

inline constexpr char kLogFileName[] = "purlex.log";

// Opens a file with the system's viewer for ".txt"; whether it started.
using LogViewer = std::function<bool(const std::string& path)>;
LogViewer SystemTextViewer();

class ActivityLog {
public:
    ActivityLog() = default;  // no file: writes do nothing
    explicit ActivityLog(std::string path) : path_(std::move(path)) {}
    ActivityLog(const ActivityLog&) = delete;
    ActivityLog& operator=(const ActivityLog&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return file_.valid(); }

    // At start-up: open (create when missing) and write the start line.
    void Start();
    // At shutdown: the closed line and an empty line, flushed, then closed.
    void Close();

    // Text without a line end (the start of an object line, a note).
    void Append(const std::string& text);
    // Text and a line end.
    void AppendLine(const std::string& text);
    void Flush();

    // "Show Log": hands the closed file to the viewer, then opens it again,
    // re-created with its own first line when it is gone. Ignored during a wash.
    void Show(bool washing, const LogViewer& viewer = SystemTextViewer());
    // "Clear Log": deletes the file and starts a new one with the restart line
    // (on the old file when it cannot be deleted). Ignored during a wash.
    void Clear(bool washing);

private:
    void OpenForAppending();
    void FlushAndClose();

    std::string path_;
    Erasix::UniqueHandle file_;
};

}  // namespace Purlex
