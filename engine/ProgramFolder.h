// Every file of the program lives in the folder of the running program file.
#pragma once

#include <string>

namespace Erasix {

// Folder of the running program file, with a trailing backslash.
std::string ProgramFolder();

}  // namespace Erasix
