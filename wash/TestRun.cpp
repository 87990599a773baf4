/*
 * Counts what a wash would remove without changing anything: it sets the state's TestRun flag,
 * then runs the ordinary RunWash so every washer only counts and records. The results sink gets a
 * start line and a legend first, and after the wash the summary is written into its first lines.
 * The totals come from the state's test counters, which the washers add to during the wash.
 * Logging and the TestRun flag are set back only after RunWash returns.
 */
#include "TestRun.h"

#include <chrono>

#include "WashDriver.h"
#include "WashTexts.h"
#include "WashTimes.h"

namespace Purlex {

namespace {

std::string Totals(const WashState& state) {
    return std::to_string(state.TestEntriesTotal) + " items found to wash, total size " +
           std::to_string(state.TestBytesTotal) + " bytes (" + SizeToText(state.TestBytesTotal) + ")";
}

}  // namespace

void RunTest(const WashRun& run, TWashItems& items, const WasherTable& washers) {
    WashHost& host = run.Host;
    WashState& state = run.State;
    // Not in the middle of a real wash: it would go on without deleting anything.
    if (state.Washing) return;
    TestRunSink* results = host.ShowTestResults();
    if (!results) return;

    state.TestRun = true;
    state.TestEntriesTotal = 0;
    state.TestBytesTotal = 0;
    const bool logActivities = run.Options.LogActivities;
    // Logging is switched off for the whole wash so the test writes nothing to the log. It is
    // restored at the end, together with clearing TestRun.
    run.Options.LogActivities = false;
    results->Clear();
    WindowOf(run).ShowWashPage();

    const auto started = std::chrono::steady_clock::now();
    results->AddLine("Purlex Test Run started " + LongDateTimeText(LocalNow()) + " (Wash Level \"" +
                     WashLevelLabel(run.Options.WashBlurMode) + "\")");
    for (const char* line : {"", "CLR = cleared but not deleted", "DEL = deleted", "BLR = cleared and deleted", "",
                             "Note that no actual clearing or deletion will take place in this test!"})
        results->AddLine(line);

    RunWash(run, items, washers);

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Asked again: the user may have closed the results window meanwhile.
    if ((results = host.TestResults())) {
        results->AddLine("<<<<");
        // Index 1 is the empty line after the start line, so the completion line lands right below
        // the start line. The insert at index 0 then moves both lines down by one.
        results->ReplaceLine(1, "Purlex Test Run completed " + LongDateTimeText(LocalNow()) + ", runtime " +
                                    std::to_string(elapsed.count()) + " ms, " + Totals(state));
        results->InsertLine(0, ">>>>");
        results->SetStatus("Purlex Test Run done, " + Totals(state));
    }
    WindowOf(run).ShowObjectsPage();

    run.Options.LogActivities = logActivities;
    state.TestRun = false;
}

}  // namespace Purlex
