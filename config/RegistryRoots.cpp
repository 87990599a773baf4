/*
 * Maps the predefined registry roots to their long and short names through one table, searched in
 * order in both directions.
 */
#include "RegistryRoots.h"

namespace Purlex {
namespace {

#ifndef HKEY_DYN_DATA
// Declared here when the SDK headers lack it, so the table can still name this root.
#define HKEY_DYN_DATA ((HKEY)(ULONG_PTR)((LONG)0x80000006))
#endif

struct RootName {
    HKEY root;
    const char* longName;
    const char* shortName;
};

const RootName kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_PERFORMANCE_DATA, "HKEY_PERFORMANCE_DATA", "HKPD"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
    {HKEY_DYN_DATA, "HKEY_DYN_DATA", "HKDD"},
};

// Returns the table entry for root, or null for any handle not listed, such as an opened subkey.
const RootName* Find(HKEY root) {
    for (const auto& r : kRoots)
        if (r.root == root) return &r;
    return nullptr;
}

}  // namespace

std::string RootKeyName(HKEY root) {
    const RootName* r = Find(root);
    return r ? r->longName : "";
}

std::string RootKeyShortName(HKEY root) {
    const RootName* r = Find(root);
    return r ? r->shortName : "";
}

HKEY RootKeyFromName(const std::string& name, HKEY fallback) {
    for (const auto& r : kRoots)
        if (name == r.longName) return r.root;
    return fallback;
}

}  // namespace Purlex
