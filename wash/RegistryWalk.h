// The registry walker: the values (and optionally subkeys) of one key.
#pragma once

#include <windows.h>

#include <string>

#include "WashContext.h"

namespace Purlex {

struct KeyWalk {
    std::string Mask = "*";
    // An excluded value or subkey name occurs anywhere in this text, with regard to case.
    std::string Exclusions{};
    bool Recurse = false;
    // false: values are cleared in place by type instead of deleted.
    bool DeleteValues = true;
    // Remove the key itself when it holds nothing afterwards (subkeys reached
    // by recursion are removed exactly when values are deleted).
    bool DeleteKey = false;
};

// The value-name mask: without "*" the name must equal the mask; "*" matches
// every name; otherwise the mask without its first "*" must occur in the name
// (and be at least two characters long).
bool RegistryNameMatches(const std::string& mask, const std::string& name);

// How a test run remembers a value it counted as removed (WashTally::GoneInTestRun),
// so that list washers and the walker skip it alike. `keyPath` ends with a backslash.
std::string RegistryValueId(HKEY root, const std::string& keyPath, const std::string& name);

// `keyPath` is below `root` and ends with a backslash. An empty key path never
// stands for the root itself: it does nothing. False when the key cannot be
// opened or a value could not be removed.
bool WashRegistryKey(const WashContext& ctx, HKEY root, const std::string& keyPath, const KeyWalk& walk,
                     WashTally& tally);

}  // namespace Purlex
