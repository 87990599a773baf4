/*
 * Checks one program before a washer starts. When that program is running, it logs a blank line
 * and the refusal note, closes the object's heading with its Complete line, and reports the note
 * with no wash action.
 */
#include "ProgramGuard.h"

#include "Processes.h"
#include "WashReport.h"
#include "WashTimes.h"

namespace Purlex {

bool RefusedWhileRunning(WasherFrame& frame, const std::string& programFile, const std::string& logName,
                         const std::string& objectName) {
    if (!ProgramIsRunning(programFile)) return false;
    const std::string note = programFile + " is active, Washing " + objectName + " aborted";
    frame.LogNote("");
    frame.LogNote(ClockText(LocalNow()) + " " + note);
    frame.LogText(ClockText(LocalNow()) + logName + " Complete");
    ReportWashAction(frame.Context(), waNone, note);
    return true;
}

}  // namespace Purlex
