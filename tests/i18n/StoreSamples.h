// Stores the tests build with the writer.
#pragma once

#include "TQBWriter.h"

#include <string>
#include <vector>

namespace StoreSamples {

// Column helpers.
Purlex::TQBColumn Col(const std::string& name, std::uint8_t type, std::uint8_t style = 0, std::uint8_t decimals = 0);
Purlex::TQBColumn StrCol(const std::string& name, std::uint16_t width);
Purlex::TQBColumn LinkCol(const std::string& name, std::int32_t table, std::int32_t column, std::int32_t length);

// Table 1 "Names" (Name: string 20), records "alpha", "beta", "gamma";
// table 2 "Types" with one column of each type, two records, the second
// with a link list of Names 3, 0, 1.
Purlex::TQBWriter AllTypes();

}  // namespace StoreSamples
