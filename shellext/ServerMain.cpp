// The in-process server: its entry, the class factory of the context-menu
// handler, and the four exports COM and regsvr32 call.
#include <windows.h>

#include <objbase.h>
#include <olectl.h>

#include <atomic>
#include <new>

#include "ContextMenu.h"
#include "Registration.h"
#include "ShellExtensionServer.h"

namespace ShellExt {

namespace {

// The module handle is recorded by DllMain at process attach and stays null before that, so the
// path helpers below return empty strings until then.
HINSTANCE g_module = nullptr;
// Counts live objects and LockServer locks together; it is atomic so that increments and
// decrements made on different threads are not lost.
std::atomic<long> g_references{0};

// One static instance serves every request, so it is never deleted and its AddRef and Release only
// move the server count.
class TClassFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is static: its references are the server's.
    STDMETHODIMP_(ULONG) AddRef() override {
        AddServerReference();
        // The returned counts are fixed values and do not reflect the real number of references.
        return 2;
    }
    STDMETHODIMP_(ULONG) Release() override {
        ReleaseServerReference();
        return 1;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Aggregation is refused; *out has already been nulled, so the caller never sees a stale
        // pointer.
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* menu = new (std::nothrow) TShredContextMenu();
        if (!menu) return E_OUTOFMEMORY;
        // QueryInterface adds the reference the caller keeps, and the Release that follows drops
        // the one taken at creation, so a failed QueryInterface leaves no object alive.
        const HRESULT result = menu->QueryInterface(iid, out);
        menu->Release();
        return result;
    }
    // A lock is a server reference like a live object, so DllCanUnloadNow answers S_FALSE until
    // every lock is released.
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            AddServerReference();
        else
            ReleaseServerReference();
        return S_OK;
    }
};

TClassFactory g_factory;

std::string ModuleFileA() {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(g_module, path, MAX_PATH);
    // A result of 0 means the call failed, and MAX_PATH means the path was cut short; either case
    // gives an empty string.
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

}  // namespace

HINSTANCE Module() {
    return g_module;
}

std::string ModulePathA() {
    return ModuleFileA();
}

std::string ModuleFolderA() {
    const std::string path = ModuleFileA();
    const std::size_t slash = path.find_last_of('\\');
    // The trailing backslash is kept, so "C:\Tools\a.dll" gives "C:\Tools\", and a file name can
    // be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::wstring ModuleFolderW() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::wstring file(path, length);
    const std::size_t slash = file.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

void AddServerReference() {
    ++g_references;
}

void ReleaseServerReference() {
    --g_references;
}

}  // namespace ShellExt

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ShellExt::g_module = instance;
        // The library asks for no thread attach or detach notifications, since it does nothing on
        // them.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the handler's own class is served; the factory's QueryInterface then adds a server
    // reference for the pointer it returns.
    if (!IsEqualCLSID(clsid, ShellExt::kShredMenuClsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return ShellExt::g_factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
    // The DLL may be unloaded only when no object, factory pointer or lock is outstanding.
    return ShellExt::g_references == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
    return ShellExt::RegisterServer() ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
    return ShellExt::UnregisterServer() ? S_OK : SELFREG_E_CLASS;
}
