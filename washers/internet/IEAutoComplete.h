// IE AutoComplete History: the items of Internet Explorer's AutoComplete type
// (form entries, passwords, credit card data) in the current user's
// protected storage.
#pragma once

#include <windows.h>
#include <pstore.h>

#include <cstdint>
#include <functional>

#include "Washer.h"

namespace Purlex {

// Item type and subtype of every AutoComplete item.
inline constexpr GUID kAutoCompleteType = {
    0xE161255A, 0x37C3, 0x11D2, {0xBC, 0xAA, 0x00, 0xC0, 0x4F, 0xD9, 0x29, 0xDB}};

// How the storage is had: PSTOREC.DLL's PStoreCreateInstance, or another
// implementation of IPStore.
using ProtectedStoreSource = std::function<HRESULT(IPStore** store)>;
HRESULT CreateProtectedStore(IPStore** store);

// Adds the number of AutoComplete items and their data size to the counts
// and, unless `testOnly`, deletes them (last listed first). An item that
// cannot be read is left alone; one that cannot be deleted is not counted.
void ClearAutoCompleteStorage(std::int32_t& entries, std::uint32_t& bytes, bool testOnly,
                              const ProtectedStoreSource& source = CreateProtectedStore);

// The system has pstorec.dll: the object's presence, and its washer runs only then.
bool HasProtectedStorage();
// Runs only where the system has pstorec.dll.
bool WashIEAutoComplete(const WasherCall& call, const ProtectedStoreSource& source = CreateProtectedStore);

}  // namespace Purlex
