/*
 * Reads the first argument as the mode and the second as its path, and ignores any further
 * arguments.
 */
#include "CommandLine.h"

#include "TextLines.h"

namespace Shredder {

TShredCommand ParseShredCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return {};
    if (SameText(arguments[0], "/v")) return {TShredMode::smPath, arguments[1]};
    if (SameText(arguments[0], "/t")) return {TShredMode::smTaskFile, arguments[1]};
    return {};
}

}  // namespace Shredder
