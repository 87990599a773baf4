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
    if (run.Host.BrowserIsRunning()) {
        if (run.Options.LogActivities) {
            run.Log.AppendLine(ClockText(LocalNow()) + " Error: Unable to close all browsers");
            run.Log.Flush();
        }
    } else {
        run.Host.ClearBrowsersWereRunning();
    }
    run.Host.ProcessMessages();
}

// Every selected entry becomes scheduled and gets its row, in list order.
void Schedule(const WashRun& run, TWashItems& items) {
    int row = 0;
    for (auto& item : items) {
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
    ShowStatus(run, row, wlsWashing);
    run.Host.SelectRow(row);
    run.Host.ProcessMessages();
    if (run.State.TestRun && run.Host.HasTestWindow()) {
        run.Host.AddTestLine("");
        run.Host.AddTestLine("**** " + item.DisplayName + " ****");
        run.Host.AddTestLine("");
    }
    // An entry without a washer completes with nothing washed.
    const Washer* washer = washers.Find(item);
    const bool ran = washer ? (*washer)(WasherCall{run, item, row}) : true;
    item.Status = ran ? wlsComplete : wlsNone;
    ShowStatus(run, row, item.Status);
    run.Host.ProcessMessages();
    run.Host.AnimateTray();
}

}  // namespace

void RequestStop(WashState& state) {
    state.StopRequested = true;
    state.WashContinue = false;
}

void RunWash(const WashRun& run, TWashItems& items, const WasherTable& washers) {
    WashHost& host = run.Host;
    WashState& state = run.State;
    if (state.Washing) {
        RequestStop(state);
        return;
    }

    host.ShowGoButtonSkin(true);
    const bool outOfSight = host.IsMinimisedOrHidden();
    host.ShowWashPage();
    if (!state.TestRun && outOfSight && !run.Options.StayInTrayDuringWash) host.RestoreMainWindow();
    host.SetProgressText("Initializing Wash...");
    host.ProcessMessages();

    state.Washing = true;
    state.StopRequested = false;
    host.ShowGoButtonCaption(true);
    host.ProcessMessages();
    host.StopMainTimer();

    if (!state.TestRun && run.Options.CloseBrowsersDuringWash) CloseBrowsersForWash(run);
    host.UpdateStatus();

    Schedule(run, items);
    state.Wipe = WashLevelSettings(run.Options.WashBlurMode);
    state.WashContinue = true;

    int row = 0;
    for (auto& item : items) {
        if (!state.StopRequested && item.Status == wlsScheduled) WashEntry(run, item, row++, washers);
        state.WashContinue = !state.StopRequested;
    }

    GetSystemTimeAsFileTime(&state.LastWashTime);
    host.StartMainTimer();
    host.ShowGoButtonSkin(false);
    state.Washing = false;
    host.ShowGoButtonCaption(false);
    host.ProcessMessages();
    host.SetProgressText("Done Washing...");
    host.ProcessMessages();
    host.UpdateStatus();
}

}  // namespace Purlex
