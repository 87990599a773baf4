/*
 * WasherFrame ties one washer body to its object's counters. The constructor writes the log
 * heading and a zero row, the walk methods pass the frame's context and tally to the walkers, and
 * Finish publishes the result. Finish runs once, explicitly or from the destructor, and writes the
 * counts to the row, the test or wash totals, and the log. WasherTable keeps a washer/presence
 * pair for each built-in type plus one plug-in washer and one user washer.
 */
#include "Washer.h"

#include "WashTexts.h"
#include "WashTimes.h"

namespace Purlex {

// The context is taken from the parameter, whose Run the copied call_ also refers to. The walkers'
// counts go into tally_.
WasherFrame::WasherFrame(const WasherCall& call, const std::string& logName) : call_(call), ctx_(call.Run.Context()) {
    tally_.Row = call.Row;
    if (call_.Run.Options.LogActivities) call_.Run.Log.Append(ClockText(LocalNow()) + logName);
    // Until Finish runs, the row shows "0/0 Kb" for this object rather than an earlier figure.
    if (tally_.Row != kNoRow) ctx_.Host.SetRowEntries(tally_.Row, EntriesText(0, 0));
}

bool WasherFrame::Folder(const std::string& folder, const FolderWalk& walk) {
    return WashFolder(ctx_, folder, walk, tally_);
}

bool WasherFrame::FileList(const std::string& folder, const std::vector<std::string>& names, bool deleteFiles) {
    return WashFileList(ctx_, folder, names, deleteFiles, tally_);
}

bool WasherFrame::RegistryKey(HKEY root, const std::string& keyPath, const KeyWalk& walk) {
    return WashRegistryKey(ctx_, root, keyPath, walk, tally_);
}

void WasherFrame::LogNote(const std::string& note) {
    if (call_.Run.Options.LogActivities) call_.Run.Log.AppendLine(note);
}

void WasherFrame::LogText(const std::string& text) {
    if (call_.Run.Options.LogActivities) call_.Run.Log.Append(text);
}

void WasherFrame::Finish() {
    // Without this guard, an explicit Finish followed by the destructor would add the counts to
    // the totals twice.
    if (finished_) return;
    finished_ = true;
    const std::string entries = EntriesText(tally_.Count, tally_.Bytes);
    if (tally_.Row != kNoRow) ctx_.Host.SetRowEntries(tally_.Row, entries);
    // Test-run counts go only to the test totals. A real wash adds to the wash totals, which the
    // tray message reads.
    if (ctx_.State.TestRun) {
        ctx_.State.TestEntriesTotal += tally_.Count;
        ctx_.State.TestBytesTotal += tally_.Bytes;
    } else {
        ctx_.State.WashEntriesTotal += tally_.Count;
        ctx_.State.WashBytesTotal += tally_.Bytes;
    }
    if (call_.Run.Options.LogActivities) {
        // Closes the line that the heading or LogText started, for example " {12/340 Kb}".
        call_.Run.Log.AppendLine(" {" + entries + "}");
        call_.Run.Log.Flush();
    }
}

void WasherTable::Register(TWashListItemType type, Washer washer, Presence present) {
    // Types outside the table are ignored. Registering the same type again replaces the earlier
    // pair.
    if (type < builtIn_.size()) builtIn_[type] = {std::move(washer), std::move(present)};
}

void WasherTable::RegisterPlugin(Washer washer) {
    plugin_ = std::move(washer);
}

void WasherTable::RegisterUser(Washer washer) {
    user_ = std::move(washer);
}

const Washer* WasherTable::Find(const TWashListItem& item) const {
    const Washer* found = nullptr;
    switch (item.Kind) {
        case wlkBuiltIn:
            if (item.ItemType < builtIn_.size()) found = &builtIn_[item.ItemType].Wash;
            break;
        case wlkPlugin:
            if (item.PluginItem) found = &plugin_;
            break;
        case wlkUser:
            if (item.UserItem) found = &user_;
            break;
    }
    // A built-in slot exists for every type but may hold an empty std::function. This test turns
    // that case into null, just like a missing plug-in or user record.
    return found && *found ? found : nullptr;
}

bool WasherTable::Present(TWashListItemType type) const {
    // Checking that Present is set first means an unregistered check returns false rather than
    // calling an empty std::function, which would throw.
    return type < builtIn_.size() && builtIn_[type].Present && builtIn_[type].Present();
}

}  // namespace Purlex
