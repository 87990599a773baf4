/*
 * Turns file times and sizes into the list's texts, using the user's local time zone and thousands
 * separator.
 */
#include "Formatting.h"

#include <cstdio>

namespace Purlex {
namespace {

std::string ThousandsSeparator() {
    char separator[8] = "";
    // GetLocaleInfoA returns 0 on failure, and a comma is used then. The separator is looked up
    // anew on each call.
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator) > 0 ? separator : ",";
}

}  // namespace

std::string FormatFileTime(const FILETIME& time, int lngId) {
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &st)) return {};
    const bool dayFirst = lngId == kDutchLngID;
    char text[32];
    // The year keeps two digits. 5 March 2024, 14:07 gives "05-03-24 14:07" for Dutch and
    // "03-05-24 14:07" for any other language.
    std::snprintf(text, sizeof text, "%02u-%02u-%02u %02u:%02u", unsigned(dayFirst ? st.wDay : st.wMonth),
                  unsigned(dayFirst ? st.wMonth : st.wDay), unsigned(st.wYear % 100), unsigned(st.wHour),
                  unsigned(st.wMinute));
    return text;
}

std::string FileSizeText(unsigned long long size) {
    const std::string digits = std::to_string(size);
    const std::string separator = ThousandsSeparator();
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before digit i when the digits left are a multiple of three. 1234567
        // has 7 digits, so one goes before i=1 and i=4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

}  // namespace Purlex
