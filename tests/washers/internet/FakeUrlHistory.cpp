#include "FakeUrlHistory.h"

#include "FakeCom.h"

namespace InternetTest {

namespace {

class FakeEnum final : public HandedOutObject<FakeEnum, IEnumSTATURL, &IID_IEnumSTATURL> {
public:
    FakeEnum(FakeUrlHistory& store, int enumeration) : store_(store), enumeration_(enumeration) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPSTATURL stat, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (count != 1) return E_INVALIDARG;
        if (next_ >= store_.Entries.size()) return S_FALSE;
        const int position = static_cast<int>(++next_);
        if (store_.Fails && store_.Fails(enumeration_, position)) return E_FAIL;
        const FakeHistoryEntry& entry = store_.Entries[next_ - 1];
        stat->pwcsUrl = entry.Url.empty() ? nullptr : TaskMemCopy(entry.Url);
        stat->pwcsTitle = entry.Title.empty() ? nullptr : TaskMemCopy(entry.Title);
        stat->ftLastVisited = {static_cast<DWORD>(entry.LastVisited), static_cast<DWORD>(entry.LastVisited >> 32)};
        stat->ftLastUpdated = stat->ftLastVisited;
        stat->ftExpires = stat->ftLastVisited;
        if (fetched) *fetched = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumSTATURL**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetFilter(LPCOLESTR, DWORD) override { return E_NOTIMPL; }

private:
    FakeUrlHistory& store_;
    int enumeration_;
    std::size_t next_ = 0;
};

}  // namespace

HRESULT FakeUrlHistory::QueryInterface(REFIID riid, void** object) {
    if (riid == IID_IUnknown || riid == IID_IUrlHistoryStg || riid == IID_IUrlHistoryStg2) {
        *object = this;
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT FakeUrlHistory::EnumUrls(IEnumSTATURL** entries) {
    *entries = new FakeEnum(*this, ++Enumerations);
    return S_OK;
}

HRESULT FakeUrlHistory::ClearHistory() {
    ++Clears;
    if (SUCCEEDED(ClearResult)) Entries.clear();
    return ClearResult;
}

}  // namespace InternetTest
