/*
 * Keeps one append-only handle on the log for the program's life: Start opens it and writes a
 * banner, each Append writes straight through with WriteFile, and Close writes the closing banner,
 * flushes and drops the handle. Show and Clear first release the handle so the viewer or the
 * delete works on a closed file, then reopen it. While a wash runs, both do nothing.
 */
#include "ActivityLog.h"

#include "Erasix.h"
#include "ShellOpen.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

// Builds the banner, e.g. "**** Purlex started at " + the local time text + " ****".
std::string ProgramLine(const char* what) {
    return std::string("**** Purlex ") + what + " at " + LogDateTimeText(LocalNow()) + " ****";
}

}  // namespace

LogViewer SystemTextViewer() {
    return [](const std::string& path) { return OpenWithAssociatedProgram(".txt", path); };
}

void ActivityLog::OpenForAppending() {
    // The old handle goes before any new open, so a failed or skipped open leaves file_ empty and
    // every later write a no-op.
    file_.reset();
    if (path_.empty()) return;
    // Others may read it while it is open (the viewer, a tail).
    file_.reset(CreateFileA(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

void ActivityLog::FlushAndClose() {
    Flush();
    file_.reset();
}

void ActivityLog::Start() {
    OpenForAppending();
    AppendLine(ProgramLine("started"));
}

void ActivityLog::Close() {
    AppendLine(ProgramLine("closed"));
    AppendLine("");
    FlushAndClose();
}

void ActivityLog::Append(const std::string& text) {
    if (!file_ || text.empty()) return;
    DWORD written = 0;
    WriteFile(file_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void ActivityLog::AppendLine(const std::string& text) {
    Append(text + "\r\n");
}

void ActivityLog::Flush() {
    if (file_) FlushFileBuffers(file_.get());
}

void ActivityLog::Show(bool washing, const LogViewer& viewer) {
    if (washing) return;
    FlushAndClose();
    if (viewer && !path_.empty()) viewer(path_);
    // Checked after the viewer returns. If the file is gone by then, OPEN_ALWAYS creates it anew
    // and it gets a start line instead of beginning with whatever is written next.
    const bool existed = Erasix::FileExists(path_);
    OpenForAppending();
    if (!existed) AppendLine(ProgramLine("Started"));
}

void ActivityLog::Clear(bool washing) {
    if (washing) return;
    FlushAndClose();
    if (Erasix::FileExists(path_)) DeleteFileA(path_.c_str());
    OpenForAppending();
    AppendLine(ProgramLine("restarted"));
}

}  // namespace Purlex
