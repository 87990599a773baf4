#include "WashDriver.h"

#include "Erasix.h"
#include "WashTexts.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

void ShowStatus(const WashRun& run, int row, TWashListStatus status) {
    run.Host.SetRowStatus(row, run.StatusTexts[status]);
}

void CloseBrowsersForWash(const WashRun& run) {
    run.Host.CloseBrowsers();
    // Checked after the close attempt. The window's "browsers were running" mark is cleared only
    // when none is left, and a failure is logged when logging is on.
    if (run.Host.BrowserIsRunning()) {
        if (run.Options.LogActivities) {
            run.Log.AppendLine(ClockText(LocalNow()) + " Error: Unable to close all browsers");
            run.Log.Flush();
        }
    } else if (run.Window) {
        run.Window->ClearBrowsersWereRunning();
    }
    run.Host.ProcessMessages();
}

// Every selected entry becomes scheduled and gets its row, in list order.
void Schedule(const WashRun& run, TWashItems& items) {
    int row = 0;
    for (auto& item : items) {
        // Every item's status is rewritten, so unselected items lose whatever status the previous
        // run left.
        item.Status = item.Selected ? wlsScheduled : wlsDisabled;
        if (item.Status != wlsScheduled) continue;
        run.Host.SetRowEntries(row, EntriesText(0, 0));
        ShowStatus(run, row, wlsScheduled);
        ++row;
        run.Host.ProcessMessages();
    }
}

void WashEntry(const WashRun& run, TWashListItem& item, int row, const WasherTable& washers) {
    item.Status = wlsWashing;
    run.Host.ObjectStarted(row, item.DisplayName);
    ShowStatus(run, row, wlsWashing);
    if (run.Window) run.Window->SelectRow(row);
    run.Host.ProcessMessages();
    // Asked per entry, because the results window may have been closed during the run.
    TestRunSink* results = run.State.TestRun ? run.Host.TestResults() : nullptr;
    if (results) {
        results->AddLine("");
        results->AddLine("**** " + item.DisplayName + " ****");
        results->AddLine("");
    }
    // An entry without a washer completes with nothing washed.
    const Washer* washer = washers.Find(item);
    const bool ran = washer ? (*washer)(WasherCall{run, item, row}) : true;
    // A washer that returns false, such as a plug-in refused while its program runs, leaves the
    // status none instead of complete.
    item.Status = ran ? wlsComplete : wlsNone;
    ShowStatus(run, row, item.Status);
    run.Host.ObjectEnded(row);
    run.Host.ProcessMessages();
    if (run.Window) run.Window->AnimateTray();
}

// Stands in for the window of a run that has none.
class NoWashWindow : public WashWindow {
public:
    void ShowGoButtonSkin(bool) override {}
    void ShowGoButtonCaption(bool) override {}
    bool IsMinimisedOrHidden() const override { return false; }
    void RestoreMainWindow() override {}
    void ShowWashPage() override {}
    void ShowObjectsPage() override {}
    void UpdateStatus() override {}
    void StopMainTimer() override {}
    void StartMainTimer() override {}
    void ClearBrowsersWereRunning() override {}
    void SelectRow(int) override {}
    void AnimateTray() override {}
};

}  // namespace

void RequestStop(WashState& state) {
    state.StopRequested = true;
    state.WashContinue = false;
}

WashWindow& WindowOf(const WashRun& run) {
    static NoWashWindow none;
    return run.Window ? *run.Window : none;
}

void RunWash(const WashRun& run, TWashItems& items, const WasherTable& washers) {
    WashHost& host = run.Host;
    WashWindow& window = WindowOf(run);
    WashState& state = run.State;
    if (state.Washing) {
        // No nested run starts. Setting the stop ends the running walker and makes the running
        // loop skip the remaining entries.
        RequestStop(state);
        return;
    }

    window.ShowGoButtonSkin(true);
    const bool outOfSight = window.IsMinimisedOrHidden();
    window.ShowWashPage();
    // Only a real wash brings a hidden window back, and only when the options do not keep it in
    // the tray.
    if (!state.TestRun && outOfSight && !run.Options.StayInTrayDuringWash) window.RestoreMainWindow();
    host.SetProgressText("Initializing Wash...");
    host.ProcessMessages();

    state.Washing = true;
    state.StopRequested = false;
    state.WashEntriesTotal = 0;
    state.WashBytesTotal = 0;
    window.ShowGoButtonCaption(true);
    host.ProcessMessages();
    window.StopMainTimer();

    if (!state.TestRun && run.Options.CloseBrowsersDuringWash) CloseBrowsersForWash(run);
    window.UpdateStatus();

    Schedule(run, items);
    state.Wipe = WashLevelSettings(run.Options.WashBlurMode);
    state.WashContinue = true;

    int row = 0;
    for (auto& item : items) {
        // The row advances only for washed entries, matching Schedule's numbering. Resetting
        // WashContinue after each entry lets a Cancel end only its own object.
        if (!state.StopRequested && item.Status == wlsScheduled) WashEntry(run, item, row++, washers);
        state.WashContinue = !state.StopRequested;
    }

    // Recorded after every run, whether it was stopped, complete or a test.
    GetSystemTimeAsFileTime(&state.LastWashTime);
    window.StartMainTimer();
    window.ShowGoButtonSkin(false);
    state.Washing = false;
    window.ShowGoButtonCaption(false);
    host.ProcessMessages();
    host.SetProgressText("Done Washing...");
    host.ProcessMessages();
    window.UpdateStatus();
}

}  // namespace Purlex
