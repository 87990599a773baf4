#include "FakeProtectedStore.h"

#include <cstring>

#include "FakeCom.h"
#include "IEAutoComplete.h"

namespace InternetTest {

namespace {

class FakeItems final : public HandedOutObject<FakeItems, IEnumPStoreItems, &IID_IUnknown> {
public:
    explicit FakeItems(std::vector<std::wstring> names) : names_(std::move(names)) {}

    HRESULT STDMETHODCALLTYPE Next(DWORD count, LPWSTR* names, DWORD* fetched) override {
        if (fetched) *fetched = 0;
        if (count != 1) return E_INVALIDARG;
        if (next_ >= names_.size()) return S_FALSE;
        const std::wstring& name = names_[next_++];
        names[0] = TaskMemCopy(name);
        if (fetched) *fetched = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumPStoreItems**) override { return E_NOTIMPL; }

private:
    std::vector<std::wstring> names_;
    std::size_t next_ = 0;
};

}  // namespace

HRESULT FakeProtectedStore::QueryInterface(REFIID riid, void** object) {
    if (riid == IID_IUnknown) {
        *object = this;
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

bool FakeProtectedStore::IsAutoComplete(PST_KEY key, const GUID* type, const GUID* subtype) {
    const bool ok = key == PST_KEY_CURRENT_USER && type && subtype && *type == Purlex::kAutoCompleteType &&
                    *subtype == Purlex::kAutoCompleteType;
    if (!ok) ++WrongKeyOrType;
    return ok;
}

std::pair<std::wstring, std::string>* FakeProtectedStore::Find(LPCWSTR name) {
    for (auto& item : Items)
        if (item.first == name) return &item;
    return nullptr;
}

HRESULT FakeProtectedStore::EnumItems(PST_KEY key, const GUID* type, const GUID* subtype, DWORD,
                                      IEnumPStoreItems** items) {
    if (!IsAutoComplete(key, type, subtype)) return E_INVALIDARG;
    std::vector<std::wstring> names;
    for (const auto& item : Items)
        names.push_back(item.first);
    *items = new FakeItems(std::move(names));
    return S_OK;
}

HRESULT FakeProtectedStore::ReadItem(PST_KEY key, const GUID* type, const GUID* subtype, LPCWSTR name, DWORD* size,
                                     BYTE** data, PPST_PROMPTINFO, DWORD) {
    if (!IsAutoComplete(key, type, subtype)) return E_INVALIDARG;
    const auto* item = Find(name);
    if (!item || Unreadable.count(name)) return E_ACCESSDENIED;
    *size = static_cast<DWORD>(item->second.size());
    *data = static_cast<BYTE*>(CoTaskMemAlloc(item->second.size()));
    std::memcpy(*data, item->second.data(), item->second.size());
    return S_OK;
}

HRESULT FakeProtectedStore::DeleteItem(PST_KEY key, const GUID* type, const GUID* subtype, LPCWSTR name,
                                       PPST_PROMPTINFO, DWORD) {
    if (!IsAutoComplete(key, type, subtype)) return E_INVALIDARG;
    Deleted.push_back(name);
    if (Undeletable.count(name)) return E_ACCESSDENIED;
    for (auto item = Items.begin(); item != Items.end(); ++item)
        if (item->first == name) {
            Items.erase(item);
            return S_OK;
        }
    return E_FAIL;
}

}  // namespace InternetTest
