// Pieces shared by the in-process COM stand-ins of the tests.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <string>

namespace InternetTest {

// A copy of `text` in task memory, which the receiver frees with CoTaskMemFree.
inline LPWSTR TaskMemCopy(const std::wstring& text) {
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}

// IUnknown of an object a stand-in hands out: made with one reference,
// deleted with its last, answering IUnknown and the interface `*Iid`.
template <typename Derived, typename Interface, const IID* Iid>
class HandedOutObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == *Iid) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --references_;
        if (left == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(left);
    }

private:
    LONG references_ = 1;
};

}  // namespace InternetTest
