/*
 * Formats local times as a 24-hour clock, as a month/day/year log stamp and as a long date with
 * the month's name. GetDateFormatA gives the name in the user's locale; when that call fails, the
 * month number is used instead. LastWashText converts the stored UTC time to local time before
 * formatting it.
 */
#include "WashTimes.h"

#include <cstdio>

namespace Purlex {

namespace {

std::string MonthName(const SYSTEMTIME& time) {
    char name[80];
    // The "MMMM" picture asks for the full month name. A return of 0 means failure, and then the
    // numeric month is used.
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, &time, "MMMM", name, sizeof name) > 0) return name;
    return std::to_string(time.wMonth);
}

}  // namespace

SYSTEMTIME LocalNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

std::string ClockText(const SYSTEMTIME& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return text;
}

std::string LogDateTimeText(const SYSTEMTIME& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u ", time.wMonth, time.wDay, time.wYear);
    return text + ClockText(time);
}

std::string LongDateTimeText(const SYSTEMTIME& time) {
    char text[16];
    std::snprintf(text, sizeof text, " %02u %04u ", time.wDay, time.wYear);
    return MonthName(time) + text + ClockText(time);
}

std::string LastWashText(const FILETIME& lastWash, int lngID) {
    // An all-zero FILETIME means no wash has been stored yet. A failed conversion below also gives
    // "N/A".
    if (lastWash.dwLowDateTime == 0 && lastWash.dwHighDateTime == 0) return "N/A";
    FILETIME local;
    SYSTEMTIME time;
    if (!FileTimeToLocalFileTime(&lastWash, &local) || !FileTimeToSystemTime(&local, &time)) return "N/A";
    char day[8], year[8];
    std::snprintf(day, sizeof day, "%02u", time.wDay);
    std::snprintf(year, sizeof year, "%04u", time.wYear);
    const std::string clock = ClockText(time);
    // Language 31 puts the day first ("07 March, 2024 14:02:51"). Every other language puts the
    // month first ("March, 07 2024 14:02:51").
    if (lngID == 31) return std::string(day) + " " + MonthName(time) + ", " + year + " " + clock;
    return MonthName(time) + ", " + day + " " + year + " " + clock;
}

}  // namespace Purlex
