// BrisqAction.exe's command line: mode ("/v" or "/t") and a path.
#pragma once

#include <string>
#include <vector>

#include "ProgramArguments.h"

namespace Shredder {

enum class TShredMode { smNone, smPath, smTaskFile };

struct TShredCommand {
    TShredMode Mode = TShredMode::smNone;
    std::string Path;
};

using Erasix::ProgramArguments;
using Erasix::SplitCommandLine;

// "/v" path or "/t" task file, either case; anything else, or fewer than two
// arguments, is nothing to do.
TShredCommand ParseShredCommand(const std::vector<std::string>& arguments);

}  // namespace Shredder
