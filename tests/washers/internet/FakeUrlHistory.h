// An in-process URL history store implementing the real IUrlHistoryStg2 and
// IEnumSTATURL interfaces. It exists because Wine's URL history store is a
// stub: its object is created, but enumerating and clearing answer E_NOTIMPL.
#pragma once

#include <windows.h>
#include <urlhist.h>

#include <functional>
#include <string>
#include <vector>

namespace InternetTest {

struct FakeHistoryEntry {
    std::wstring Url;
    std::wstring Title;
    ULONGLONG LastVisited = 0;  // a FILETIME as a number
};

class FakeUrlHistory : public IUrlHistoryStg2 {
public:
    std::vector<FakeHistoryEntry> Entries;
    // Whether fetching the entry at `position` (from 1) of the `enumeration`-th
    // enumerator (from 1) fails.
    std::function<bool(int enumeration, int position)> Fails;
    int Enumerations = 0;
    int Clears = 0;
    HRESULT ClearResult = S_OK;
    LONG References = 1;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--References); }
    // IUrlHistoryStg
    HRESULT STDMETHODCALLTYPE AddUrl(LPCOLESTR, LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteUrl(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryUrl(LPCOLESTR, DWORD, LPSTATURL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCOLESTR, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumUrls(IEnumSTATURL** entries) override;
    // IUrlHistoryStg2
    HRESULT STDMETHODCALLTYPE AddUrlAndNotify(LPCOLESTR, LPCOLESTR, DWORD, WINBOOL, IOleCommandTarget*,
                                              IUnknown*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHistory() override;
};

}  // namespace InternetTest
