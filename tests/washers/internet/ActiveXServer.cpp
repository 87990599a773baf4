// A small in-process COM server for the ActiveX washer tests: registering it
// writes a value named by its own file path below a scratch key of the
// current user, unregistering removes that value. regsvr32 loads it as it
// would a downloaded control.
#include <windows.h>

#include <cstring>

namespace {

HMODULE self;

// Also read by the tests.
constexpr char kRegistrationsKey[] = "Software\\Purlex Tests\\ActiveX Server";

bool OwnPath(char (&path)[MAX_PATH]) {
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    return length > 0 && length < MAX_PATH;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    char path[MAX_PATH];
    if (!OwnPath(path)) return E_FAIL;
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRegistrationsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return E_FAIL;
    const char data[] = "registered";
    const LONG written = RegSetValueExA(key, path, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data);
    RegCloseKey(key);
    return written == ERROR_SUCCESS ? S_OK : E_FAIL;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    char path[MAX_PATH];
    if (!OwnPath(path)) return E_FAIL;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRegistrationsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return S_OK;
    const LONG removed = RegDeleteValueA(key, path);
    RegCloseKey(key);
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
