// An in-process protected storage implementing the real IPStore and
// IEnumPStoreItems interfaces. It exists because Wine's protected storage is
// a stub: PStoreCreateInstance gives an object whose methods answer E_NOTIMPL.
#pragma once

#include <windows.h>
#include <pstore.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace InternetTest {

class FakeProtectedStore : public IPStore {
public:
    // Items of the AutoComplete type and subtype in the current user's storage, in order.
    std::vector<std::pair<std::wstring, std::string>> Items;
    std::set<std::wstring> Unreadable;
    std::set<std::wstring> Undeletable;
    std::vector<std::wstring> Deleted;  // in the order asked
    int WrongKeyOrType = 0;             // calls made with another key, type or subtype
    LONG References = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--References); }

    HRESULT STDMETHODCALLTYPE GetInfo(PPST_PROVIDERINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetProvParam(DWORD, DWORD*, BYTE**, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetProvParam(DWORD, DWORD, BYTE*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateType(PST_KEY, const GUID*, PPST_TYPEINFO, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(PST_KEY, const GUID*, PPST_TYPEINFO*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteType(PST_KEY, const GUID*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateSubtype(PST_KEY, const GUID*, const GUID*, PPST_TYPEINFO, PPST_ACCESSRULESET,
                                            DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSubtypeInfo(PST_KEY, const GUID*, const GUID*, PPST_TYPEINFO*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DeleteSubtype(PST_KEY, const GUID*, const GUID*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReadAccessRuleset(PST_KEY, const GUID*, const GUID*, PPST_ACCESSRULESET*,
                                                DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE WriteAccessRuleset(PST_KEY, const GUID*, const GUID*, PPST_ACCESSRULESET,
                                                 DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumTypes(PST_KEY, DWORD, IEnumPStoreTypes**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumSubtypes(PST_KEY, const GUID*, DWORD, IEnumPStoreTypes**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DeleteItem(PST_KEY key, const GUID* type, const GUID* subtype, LPCWSTR name,
                                         PPST_PROMPTINFO, DWORD) override;
    HRESULT STDMETHODCALLTYPE ReadItem(PST_KEY key, const GUID* type, const GUID* subtype, LPCWSTR name, DWORD* size,
                                       BYTE** data, PPST_PROMPTINFO, DWORD) override;
    HRESULT STDMETHODCALLTYPE WriteItem(PST_KEY, const GUID*, const GUID*, LPCWSTR, DWORD, BYTE*, PPST_PROMPTINFO,
                                        DWORD, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OpenItem(PST_KEY, const GUID*, const GUID*, LPCWSTR, PST_ACCESSMODE, PPST_PROMPTINFO,
                                       DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CloseItem(PST_KEY, const GUID*, const GUID*, LPCWSTR, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumItems(PST_KEY key, const GUID* type, const GUID* subtype, DWORD,
                                        IEnumPStoreItems** items) override;

private:
    bool IsAutoComplete(PST_KEY key, const GUID* type, const GUID* subtype);
    std::pair<std::wstring, std::string>* Find(LPCWSTR name);
};

}  // namespace InternetTest
