// The context-menu handler: Explorer hands it the selected files and folders
// (IShellExtInit), it adds one command (IContextMenu), and the command starts
// the shredder for each of them.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <string>
#include <vector>

namespace ShellExt {

// The command's language-independent name.
inline constexpr char kShredVerb[] = "shred";

class TShredContextMenu final : public IShellExtInit, public IContextMenu {
public:
    TShredContextMenu();
    TShredContextMenu(const TShredContextMenu&) = delete;
    TShredContextMenu& operator=(const TShredContextMenu&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IShellExtInit: the selection, from the data object's file list.
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY programKey) override;

    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand, UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    STDMETHODIMP GetCommandString(UINT_PTR command, UINT type, UINT* reserved, CHAR* name, UINT size) override;

private:
    ~TShredContextMenu();

    std::atomic<ULONG> references_{1};
    std::vector<std::wstring> paths_;
};

}  // namespace ShellExt
