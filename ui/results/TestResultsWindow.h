// The test run's results window: a read-only text box of result lines and a
// status bar, in a plain resizable window owned by the main window.
//
// A run may write a hundred thousand lines. Appending them one by one to an
// edit control costs time in proportion to the text already there, so the
// lines live here and reach the control in batches: on a short timer, a
// bounded number per tick so the window stays responsive, or all at once when
// Flush is called. A line inserted or replaced among those already shown goes
// straight to its place in the control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TestRunSink.h"

namespace Purlex {

// Ids of the window's controls.
inline constexpr int kTestResultsTextId = 100;
inline constexpr int kTestResultsStatusId = 101;

// Texts of the window's menu, and their commands.
namespace TextNo {
inline constexpr int kResultsCopy = 2800;
inline constexpr int kResultsSelectAll = 2801;
inline constexpr int kResultsCopyAll = 2802;
inline constexpr int kResultsSaveAs = 2803;
inline constexpr int kResultsTextFiles = 2804;
inline constexpr int kResultsAllFiles = 2805;
inline constexpr int kResultsNotSaved = 2806;
}  // namespace TextNo

// Takes the test run's lines from the same stream as purlex.exe /preview.
class TPurlexTestWindow : public TestRunSink {
public:
    explicit TPurlexTestWindow(HWND owner = nullptr) : owner_(owner) {}
    ~TPurlexTestWindow();
    TPurlexTestWindow(const TPurlexTestWindow&) = delete;
    TPurlexTestWindow& operator=(const TPurlexTestWindow&) = delete;

    // The owner of the window made next.
    void SetOwner(HWND owner) { owner_ = owner; }

    // Creates the window when needed, restores it when minimised and brings
    // it to the front. Whether it exists afterwards.
    bool Show();
    bool Exists() const { return window_ != nullptr; }
    HWND Handle() const { return window_; }
    // Destroys the window and its lines; the user's close does the same.
    void Close();

    // The lines. Without a window they change nothing.
    void Clear() override;  // text and status bar
    // Appends a line; it also becomes the status bar's text.
    void AddLine(const std::string& line) override;
    // Inserts a line before line `index`; a negative index or one past the
    // end appends it. It also becomes the status bar's text.
    void InsertLine(int index, const std::string& line) override;
    // Replaces line `index`; nothing when there is no such line.
    void ReplaceLine(int index, const std::string& line) override;
    void SetStatus(const std::string& text) override;
    // Puts the lines and the status not yet shown into the window now.
    void Flush();

    // The lines joined by CR LF: what the text box holds once flushed.
    std::string Text() const;
    int LineCount() const { return static_cast<int>(lines_.size()); }

    // The menu's commands. Copy All puts the whole text on the clipboard;
    // SaveTo writes it to a file, each line ended by CR LF; SaveAs asks for
    // the file with the system's save dialog and says when it fails.
    bool CopyAll() const;
    bool SaveTo(const std::string& path) const;
    void SaveAs();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool Create();
    void CreateControls();
    void Layout();
    void ShowMenu(POINT at);
    void RunCommand(int command);
    void Forget();  // the window is gone
    void ScheduleFlush(UINT milliseconds);
    // Puts up to `most` of the lines not yet shown into the text box.
    void ShowLines(std::size_t most);
    void ShowStatus();
    // Where line `index` starts in the text.
    std::size_t Offset(int index) const;

    HWND owner_;
    HWND window_ = nullptr;
    HWND textBox_ = nullptr;
    HWND statusBar_ = nullptr;
    std::vector<std::string> lines_;
    std::size_t shown_ = 0;  // lines_[0, shown_) are in the text box
    std::string status_;
    bool statusShown_ = true;
    bool flushPending_ = false;
};

}  // namespace Purlex
