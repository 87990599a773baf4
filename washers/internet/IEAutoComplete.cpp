/*
 * Reads and clears Internet Explorer's AutoComplete items in the current user's protected storage.
 * CreateProtectedStore loads PSTOREC.DLL through COM and calls its factory.
 * ClearAutoCompleteStorage opens a store from the given source inside a COM scope, reads every
 * item name and size first, then deletes and counts them. WashIEAutoComplete wraps this in a
 * washer frame, does nothing where pstorec.dll is missing, and in a test run only reports the
 * totals.
 */
#include "IEAutoComplete.h"

#include <string>
#include <vector>

#include "ComSupport.h"
#include "ObjectPresence.h"
#include "ShellFolders.h"
#include "WalkSteps.h"
#include "WashReport.h"
#include "WashTexts.h"

namespace Purlex {

namespace {

using CreateInstanceFn = HRESULT(WINAPI*)(IPStore**, PST_PROVIDERID*, void*, DWORD);

struct TStoredItem {
    std::wstring Name;  // kept wide: the storage names items in Unicode
    DWORD Size = 0;
};

// Each listed name is read to learn its data size; a name whose read fails is left out, so it is
// neither counted nor deleted.
std::vector<TStoredItem> ReadItems(IPStore* store) {
    std::vector<TStoredItem> items;
    ComRef<IEnumPStoreItems> names;
    if (FAILED(store->EnumItems(PST_KEY_CURRENT_USER, &kAutoCompleteType, &kAutoCompleteType, 0, names.put())) ||
        !names)
        return items;
    for (;;) {
        LPWSTR name = nullptr;
        DWORD fetched = 0;
        // Anything but S_OK with exactly one name ends the list; freeing a name that was never set
        // is harmless, since CoTaskMemFree accepts null.
        if (names->Next(1, &name, &fetched) != S_OK || fetched != 1 || !name) {
            CoTaskMemFree(name);
            break;
        }
        DWORD size = 0;
        BYTE* data = nullptr;
        if (SUCCEEDED(store->ReadItem(PST_KEY_CURRENT_USER, &kAutoCompleteType, &kAutoCompleteType, name, &size, &data,
                                      nullptr, 0)))
            items.push_back({name, size});
        CoTaskMemFree(data);
        CoTaskMemFree(name);
    }
    return items;
}

}  // namespace

bool HasProtectedStorage() {
    for (const int kind : {ftSystem16, ftSystem32, ftWindows32})
        if (ShellFileExists(kind, "pstorec.dll")) return true;
    return false;
}

HRESULT CreateProtectedStore(IPStore** store) {
    // TRUE marks the library as one that CoFreeUnusedLibraries may unload, which happens after the
    // wash.
    HINSTANCE library = CoLoadLibrary(const_cast<LPOLESTR>(L"PSTOREC.DLL"), TRUE);
    if (!library) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const auto create =
        reinterpret_cast<CreateInstanceFn>(reinterpret_cast<void*>(GetProcAddress(library, "PStoreCreateInstance")));
    if (!create) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    return create(store, nullptr, nullptr, 0);
}

void ClearAutoCompleteStorage(std::int32_t& entries, std::uint32_t& bytes, bool testOnly,
                              const ProtectedStoreSource& source) {
    ComScope com;
    {
        ComRef<IPStore> store;
        if (SUCCEEDED(source(store.put())) && store) {
            const std::vector<TStoredItem> items = ReadItems(store.get());
            // The whole list is read before any deletion, so no item is deleted while the
            // enumeration is still open.
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                // In a test run nothing is deleted and every readable item is counted.
                if (!testOnly && FAILED(store->DeleteItem(PST_KEY_CURRENT_USER, &kAutoCompleteType, &kAutoCompleteType,
                                                          item->Name.c_str(), nullptr, 0)))
                    continue;
                ++entries;
                // The sum is taken in 64 bits before ClampToUInt32 narrows it back into the byte
                // count.
                bytes = ClampToUInt32(std::uint64_t{bytes} + item->Size);
            }
        }
    }
    CoFreeUnusedLibraries();
}

bool WashIEAutoComplete(const WasherCall& call, const ProtectedStoreSource& source) {
    WasherFrame frame(call, " Washing: IE AutoComplete History");
    const WashContext& ctx = frame.Context();
    // Without protected storage there is nothing to wash, and the washer still reports success.
    if (!HasProtectedStorage()) return true;
    if (!frame.TestRun()) ReportWashAction(ctx, waClear, "IE AutoComplete History");
    WashTally& tally = frame.Tally();
    ClearAutoCompleteStorage(tally.Count, tally.Bytes, frame.TestRun(), source);
    if (frame.TestRun())
        ReportWashAction(ctx, waNone,
                         std::to_string(tally.Count) +
                             " IE AutoComplete History (formdata, passwords, credit card data) items "
                             "found, total size " +
                             SizeToText(tally.Bytes));
    return true;
}

}  // namespace Purlex
