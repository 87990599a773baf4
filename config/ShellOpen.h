// Opening a file with the program registered for an extension, and a web
// address with the browser registered for web pages. The file or address
// always reaches the program as one argument of its own: blanks, quotes or "%"
// in it cannot add arguments or start another program.
#pragma once

#include <string>

namespace Purlex {

// `extension` with or without its leading "."; true when the program was started.
bool OpenWithAssociatedProgram(const std::string& extension, const std::string& file);
// True when the browser was started.
bool OpenUrlInBrowser(const std::string& address);

}  // namespace Purlex
