// Everything a wash shows or asks goes through this interface, so the same
// washers run in the main window, on the command line and in tests.
#pragma once

#include <string>

namespace Purlex {

// A row of the wash status view, or none (the shredder page has no row).
inline constexpr int kNoRow = -1;

enum TPromptAnswer { paYes, paNo, paCancel, paAll };

class WashHost {
public:
    virtual ~WashHost() = default;

    virtual void SetProgressText(const std::string& text) = 0;
    // The "Entries/Size" and "Status" cells of a row of the wash status view.
    virtual void SetRowEntries(int row, const std::string& text) = 0;
    virtual void SetRowStatus(int row, const std::string& text) = 0;

    virtual bool HasTestWindow() const = 0;
    virtual void AddTestLine(const std::string& line) = 0;

    // A deletion question with the answers Yes, No, Cancel and All.
    virtual TPromptAnswer AskDelete(const std::string& question) = 0;

    // Lets pending window messages run, so repaints and the stop button get through.
    virtual void ProcessMessages() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

}  // namespace Purlex
