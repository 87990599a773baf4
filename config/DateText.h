// Dates and times as the registry holds them (8-byte day counts from
// 30 Dec 1899, the fraction being the time of day) to and from the user's
// short date and long time formats.
#pragma once

#include <string>

namespace Purlex {

enum class TDateTextKind { Date, DateTime, Time };

std::string DateValueToText(double value, TDateTextKind kind);
// False when the text is not a date/time in the user's formats.
bool DateValueFromText(const std::string& text, TDateTextKind kind, double& value);

}  // namespace Purlex
