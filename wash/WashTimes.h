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

}  // namespace Purlex
