// Text forms of table store values.
#pragma once

#include <cstdint>
#include <string>

namespace Purlex {

// Fixed-point with `decimals` digits; style 1 puts "," for the first ".",
// style 2 appends "%", other styles are plain.
std::string NumberText(long double value, int decimals, int style);
std::string NumberText(std::int64_t value, int decimals, int style);  // exact for 64-bit integers
// Style 0 "Yes"/"No", 1 "True"/"False", 2 "On"/"Off", others empty.
std::string BooleanText(bool value, int style);
// `days` as stored (1 January of year 1 is day 1), in the user's formats:
// 0 short date and short time, 1 long date and long time, 2 short date,
// 3 long date, 4 short time, 5 long time, others short date and long time.
// Empty for a value outside the years 1 to 9999.
std::string DateTimeText(double days, int style);

}  // namespace Purlex
