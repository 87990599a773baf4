/*
 * Lists the subkey names or value names of an open key: RegQueryInfoKeyA gives the longest name,
 * then a shared template enumerates by index until the enumeration stops. HasSubkeysOrValues uses
 * the same counts query.
 */
#include "RegistryNames.h"

namespace Purlex {
namespace {

struct KeyCounts {
    DWORD subkeys = 0, maxSubkeyLength = 0, values = 0, maxValueNameLength = 0;
};

bool QueryCounts(HKEY key, KeyCounts& counts) {
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &counts.subkeys, &counts.maxSubkeyLength, nullptr,
                            &counts.values, &counts.maxValueNameLength, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// enumerate(index, buffer, length) is RegEnumKeyExA or RegEnumValueA; a name
// longer than the key reported (it changed meanwhile) grows the buffer.
template <typename Enumerate>
std::vector<std::string> Names(DWORD maxLength, Enumerate enumerate) {
    std::vector<std::string> names;
    // The reported maximum excludes the terminating zero, hence the extra character.
    std::string buffer(maxLength + 1, '\0');
    for (DWORD i = 0;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG status = enumerate(i, buffer.data(), &length);
        // The same index is retried with a buffer twice as large; length is reset from the buffer
        // size at the top of the loop.
        if (status == ERROR_MORE_DATA) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // ERROR_NO_MORE_ITEMS ends the list, and so does any other error, keeping the names read
        // so far.
        if (status != ERROR_SUCCESS) break;
        names.emplace_back(buffer.data(), length);
        ++i;
    }
    return names;
}

}  // namespace

std::vector<std::string> SubkeyNames(HKEY key) {
    KeyCounts counts;
    // A key that cannot be queried gives an empty list.
    if (!QueryCounts(key, counts)) return {};
    return Names(counts.maxSubkeyLength, [key](DWORD i, char* name, DWORD* length) {
        return RegEnumKeyExA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> ValueNames(HKEY key) {
    KeyCounts counts;
    if (!QueryCounts(key, counts)) return {};
    return Names(counts.maxValueNameLength, [key](DWORD i, char* name, DWORD* length) {
        return RegEnumValueA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

bool HasSubkeysOrValues(HKEY key) {
    KeyCounts counts;
    return !QueryCounts(key, counts) || counts.subkeys > 0 || counts.values > 0;
}

}  // namespace Purlex
