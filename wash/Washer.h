// The washer interface: what every washer receives, the frame every washer
// body runs in, and the table the wash run driver finds washers in.
//
// A washer cleans one wash object. It is a function of a WasherCall, and is
// registered by its object's identifier beside the object's presence check:
//
//     table.Register(
//         wlitWin_Temporary_Files,
//         [](const WasherCall& call) {
//             WasherFrame frame(call, " Washing: Windows Temporary Files");
//             frame.Folder(GetShellFolder(ftWindows32) + "Temp\\", {.Recurse = true});
//             return true;
//         },
//         [] { return ShellSubfolderExists(ftWindows32, "Temp\\"); });
//
// The frame writes the log heading, keeps the counters (its Tally(), handed to
// the walkers of FolderWalk.h and RegistryWalk.h or counted with CountItem of
// WalkSteps.h), shows them in the object's row and, when the body ends, adds
// them to the test-run totals and closes the log line. A washer returns false
// only when it refused to run at all (its entry then ends as wlsNone).
//
// Each built-in object is registered once in a WasherTable, by its identifier,
// with its washer and its presence check side by side; plug-in and user
// objects have one washer each. Washers that need more than a WasherCall (keep
// lists, say) are registered as lambdas that hold what they need.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "ActivityLog.h"
#include "FolderWalk.h"
#include "Options.h"
#include "RegistryWalk.h"
#include "WashContext.h"
#include "WashLevels.h"
#include "WashWindow.h"
#include "WashList.h"

namespace Purlex {

// Everything of the main window that a wash works with. Built by the window
// (or a test) and handed down by reference.
struct WashRun {
    WashHost& Host;
    WashState& State;
    ActivityLog& Log;
    // A wash reads LogActivities (which a test run turns off meanwhile),
    // CloseBrowsersDuringWash, StayInTrayDuringWash and WashBlurMode.
    TOptions& Options;
    // The "Status" texts of the five states (language texts 10000-10004).
    std::array<std::string, 5> StatusTexts{StatusNames[0], StatusNames[1], StatusNames[2], StatusNames[3],
                                           StatusNames[4]};
    // The window around the run; none on the command line.
    WashWindow* Window = nullptr;

    WashContext Context() const { return {Host, State}; }
};

// One washer call: the entry (never changed by the washer) and its row of the
// wash status view.
struct WasherCall {
    const WashRun& Run;
    const TWashListItem& Item;
    int Row = kNoRow;
};

using Washer = std::function<bool(const WasherCall&)>;
// Whether a built-in object's program leaves anything on this machine; reads only.
using Presence = std::function<bool()>;

// The per-object frame. Construct it first thing in a washer body; it ends the
// object when it goes out of scope (or at Finish()).
class WasherFrame {
public:
    // Writes "hh:mm:ss" and `logName` (" Washing: ..."), when logging, and
    // "0/0 Kb" into the row.
    WasherFrame(const WasherCall& call, const std::string& logName);
    ~WasherFrame() { Finish(); }
    WasherFrame(const WasherFrame&) = delete;
    WasherFrame& operator=(const WasherFrame&) = delete;

    const WashContext& Context() const { return ctx_; }
    WashTally& Tally() { return tally_; }
    bool TestRun() const { return ctx_.State.TestRun; }
    // WashContinue: false once the user stopped the wash or cancelled a prompt.
    bool GoOn() const { return ctx_.State.WashContinue; }

    // The walkers, on this object's counters.
    bool Folder(const std::string& folder, const FolderWalk& walk);
    bool FileList(const std::string& folder, const std::vector<std::string>& names, bool deleteFiles);
    bool RegistryKey(HKEY root, const std::string& keyPath, const KeyWalk& walk);

    // A note of the washer's own between the heading and the counts, ended by
    // a line break; written only when logging.
    void LogNote(const std::string& note);
    // Text of the washer's own without a line end (the start of the line the
    // counts close); written only when logging.
    void LogText(const std::string& text);

    // The final counts into the row, the test-run totals, and " {count/size}"
    // with a line break and a flush when logging. Once only.
    void Finish();

private:
    const WasherCall call_;  // a copy: callers may pass a temporary
    WashContext ctx_;
    WashTally tally_;
    bool finished_ = false;
};

// Which washer washes which entry, and whether a built-in object is present.
class WasherTable {
public:
    void Register(TWashListItemType type, Washer washer, Presence present);
    void RegisterPlugin(Washer washer);
    void RegisterUser(Washer washer);

    // The entry's washer; null when none is registered, or for a plug-in or
    // user entry without its record.
    const Washer* Find(const TWashListItem& item) const;
    // The object's presence check; false when none is registered.
    bool Present(TWashListItemType type) const;

private:
    struct BuiltIn {
        Washer Wash;
        Presence Present;
    };
    std::array<BuiltIn, kWashListItemTypeCount> builtIn_;
    Washer plugin_;
    Washer user_;
};

}  // namespace Purlex
