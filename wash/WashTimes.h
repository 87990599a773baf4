// The time stamps of the activity log and the test-run results, in local time.
#pragma once

#include <windows.h>

#include <string>

namespace Purlex {

SYSTEMTIME LocalNow();
// "14:02:51" (24-hour clock).
std::string ClockText(const SYSTEMTIME& time);
// "03/07/2024 14:02:51": month, day, year.
std::string LogDateTimeText(const SYSTEMTIME& time);
// "March 07 2024 14:02:51", the month's name in the user's language.
std::string LongDateTimeText(const SYSTEMTIME& time);
// The "Last Wash:" text of a wash that ended at `lastWash` (UTC): "N/A" while
// it is zero; else in local time "07 March, 2024 14:02:51" for Dutch (31) and
// "March, 07 2024 14:02:51" for every other language.
std::string LastWashText(const FILETIME& lastWash, int lngID);

}  // namespace Purlex
