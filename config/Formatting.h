// Texts of the shredder page's file list.
#pragma once

#include <windows.h>

#include <string>

namespace Purlex {

// The language number of Dutch, whose users read the day first.
inline constexpr int kDutchLngID = 31;

// A file time in local time: "dd-mm-yy hh:mm" for Dutch, "mm-dd-yy hh:mm" for
// every other language; empty when the time cannot be converted.
std::string FormatFileTime(const FILETIME& time, int lngId);

// Bytes with the user's thousands separator between groups of three digits, no decimals.
std::string FileSizeText(unsigned long long size);

}  // namespace Purlex
