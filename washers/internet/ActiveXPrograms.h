// The programs that take a downloaded component off the system: regsvr32,
// which unregisters its server, and the setup library's INF installer, which
// runs the uninstall section of its INF file. Paths come from the registry
// and from folder listings, so each must stay exactly one argument.
#pragma once

#include <string>

namespace Purlex {

struct TProgramCall {
    std::string Program;
    std::string Parameters;
};

// Programs are named by their full path in the system (or, for rundll, the
// Windows) folder.

// regsvr32 "/u /s" and the quoted server path. False for a path that quoting
// cannot keep in one piece (a double quote or a control character in it).
bool UnregisterServerCall(const std::string& serverPath, TProgramCall& call);

// The installer running the "DefaultUninstall" section of an INF file given by
// its short (8.3) path: rundll32 with setupapi on the Windows NT family,
// rundll with setupx.dll on the others. The installer takes the rest of its
// command line as the path and does not accept quotes, so blanks cannot add
// arguments; a path with a double quote or a control character is refused.
bool DefaultUninstallCall(const std::string& shortInfPath, bool windowsNT, TProgramCall& call);

// Whether this is a system of the Windows NT family.
bool IsWindowsNT();

// The short (8.3) form of an existing path; the path itself when it has none.
std::string ShortPathOf(const std::string& path);

// Runs the call and waits for it, letting window messages run; false when it
// could not be started.
bool RunAndWaitFor(const TProgramCall& call);

}  // namespace Purlex
