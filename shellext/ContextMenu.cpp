/*
 * COM object that adds one shred command to Explorer's context menu. Initialize copies the
 * selected paths out of the data object's file list, QueryContextMenu inserts the command at
 * firstCommand, and InvokeCommand starts a shredder for each stored path. GetCommandString answers
 * only for that command. Release deletes the object at its last reference, and construction and
 * destruction pair AddServerReference with ReleaseServerReference.
 */
#include "ContextMenu.h"

#include <shellapi.h>

#include "MenuText.h"
#include "ShellExtensionServer.h"
#include "ShredderStart.h"

namespace ShellExt {

namespace {

// Closes the data object's storage medium.
class Medium {
public:
    Medium() = default;
    // Releasing here frees the medium on every return path of Initialize.
    ~Medium() { ReleaseStgMedium(&medium_); }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    STGMEDIUM* put() { return &medium_; }
    HGLOBAL Global() const { return medium_.tymed == TYMED_HGLOBAL ? medium_.hGlobal : nullptr; }

private:
    STGMEDIUM medium_{};
};

bool CopyText(const std::string& text, CHAR* name, UINT size) {
    if (!name || size == 0) return false;
    lstrcpynA(name, text.c_str(), static_cast<int>(size));
    return true;
}

bool CopyWideText(const std::string& text, CHAR* name, UINT size) {
    if (!name || size == 0) return false;
    // For a wide request the CHAR pointer carries a wide buffer, and size counts wide characters.
    auto* wide = reinterpret_cast<wchar_t*>(name);
    const int written = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, static_cast<int>(size));
    // A conversion that does not fit returns 0, and this leaves an empty string.
    if (written == 0) wide[0] = L'\0';
    wide[size - 1] = L'\0';
    return true;
}

}  // namespace

TShredContextMenu::TShredContextMenu() {
    AddServerReference();
}

TShredContextMenu::~TShredContextMenu() {
    ReleaseServerReference();
}

STDMETHODIMP TShredContextMenu::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    // IUnknown is answered through the IShellExtInit base, so every query for it yields the same
    // pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IShellExtInit))
        *out = static_cast<IShellExtInit*>(this);
    else if (IsEqualIID(iid, IID_IContextMenu))
        *out = static_cast<IContextMenu*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) TShredContextMenu::AddRef() {
    return ++references_;
}

STDMETHODIMP_(ULONG) TShredContextMenu::Release() {
    const ULONG left = --references_;
    // references_ starts at 1 for the creator, and the destructor is private, so this is the only
    // place the object is deleted.
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP TShredContextMenu::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
    // Cleared first, so a failed call leaves no old selection for the menu.
    paths_.clear();
    if (!data) return E_INVALIDARG;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    Medium medium;
    if (FAILED(data->GetData(&format, medium.put())) || !medium.Global()) return E_INVALIDARG;
    auto* drop = static_cast<HDROP>(GlobalLock(medium.Global()));
    if (!drop) return E_INVALIDARG;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        // The length excludes the terminating zero, so the buffer gets one more character; the
        // resize keeps only the characters copied.
        std::wstring path(length + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
        if (!path.empty()) paths_.push_back(path);
    }
    GlobalUnlock(medium.Global());
    return paths_.empty() ? E_INVALIDARG : S_OK;
}

STDMETHODIMP TShredContextMenu::QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand,
                                                 UINT flags) {
    // A double click asks for the default command only: shredding is never that.
    if ((flags & CMF_DEFAULTONLY) || paths_.empty() || firstCommand > lastCommand)
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    const std::string text = ShredMenuText(ModuleFolderA());
    if (!InsertMenuA(menu, index, MF_BYPOSITION | MF_STRING, firstCommand, text.c_str()))
        return HRESULT_FROM_WIN32(GetLastError());
    // The result's code counts the command numbers used: 1 for the item at firstCommand, 0 when
    // nothing was added.
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);
}

STDMETHODIMP TShredContextMenu::InvokeCommand(CMINVOKECOMMANDINFO* info) {
    if (!info) return E_INVALIDARG;
    if (IS_INTRESOURCE(info->lpVerb)) {
        // A numeric verb is the offset from firstCommand, and only 0 exists.
        if (LOWORD(reinterpret_cast<UINT_PTR>(info->lpVerb)) != 0) return E_INVALIDARG;
    } else if (lstrcmpiA(info->lpVerb, kShredVerb) != 0) {
        return E_INVALIDARG;
    }
    // One shredder for each path, started in the selection's order; none is waited for.
    bool started = true;
    // StartShredder runs before the &&, so a failure does not skip later paths; any failure gives
    // E_FAIL.
    for (const std::wstring& path : paths_)
        started = StartShredder(path) && started;
    return started ? S_OK : E_FAIL;
}

STDMETHODIMP TShredContextMenu::GetCommandString(UINT_PTR command, UINT type, UINT*, CHAR* name, UINT size) {
    if (command != 0) return E_INVALIDARG;
    switch (type) {
        case GCS_VALIDATEA:
        case GCS_VALIDATEW:
            return S_OK;
        case GCS_VERBA:
            return CopyText(kShredVerb, name, size) ? S_OK : E_INVALIDARG;
        case GCS_VERBW:
            return CopyWideText(kShredVerb, name, size) ? S_OK : E_INVALIDARG;
        case GCS_HELPTEXTA:
            return CopyText(ShredMenuText(ModuleFolderA()), name, size) ? S_OK : E_INVALIDARG;
        case GCS_HELPTEXTW:
            return CopyWideText(ShredMenuText(ModuleFolderA()), name, size) ? S_OK : E_INVALIDARG;
        default:
            return E_INVALIDARG;
    }
}

}  // namespace ShellExt
