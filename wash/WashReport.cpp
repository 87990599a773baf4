/*
 * Reports one washed item. In a test run it adds the prefixed text to the test results, but only
 * when the host has a results sink. In every run it puts the shortened text, with a verb prefix,
 * on the progress label and then lets the host process pending messages.
 */
#include "WashReport.h"

#include "WashTexts.h"

namespace Purlex {

namespace {

const char* const kTestPrefixes[] = {"", "CLR ", "DEL ", "BLR "};
const char* const kLabelPrefixes[] = {"", "Clearing ", "Deleting ", "Blurring "};

}  // namespace

void ReportWashAction(const WashContext& ctx, WashAction action, const std::string& text) {
    // Any value above waBlur is treated as waNone, so the index stays within the four-entry prefix
    // arrays.
    const unsigned kind = action <= waBlur ? action : waNone;
    if (ctx.State.TestRun)
        if (TestRunSink* results = ctx.Host.TestResults()) results->AddLine(kTestPrefixes[kind] + text);
    ctx.Host.SetProgressText(kLabelPrefixes[kind] + ShortenForLabel(text));
    ctx.Host.ProcessMessages();
}

}  // namespace Purlex
