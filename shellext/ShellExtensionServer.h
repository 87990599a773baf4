// What the parts of BrisqAction.dll share: the module, its folder, the class
// of its context-menu handler, and the count that keeps it loaded.
#pragma once

#include <windows.h>

#include <string>

namespace ShellExt {

// {29A0D134-3BB9-49AA-9974-D24D802F34E4}
inline constexpr CLSID kShredMenuClsid = {0x29a0d134, 0x3bb9, 0x49aa, {0x99, 0x74, 0xd2, 0x4d, 0x80, 0x2f, 0x34, 0xe4}};
inline constexpr char kShredMenuClsidText[] = "{29A0D134-3BB9-49AA-9974-D24D802F34E4}";

HINSTANCE Module();
// The full path of BrisqAction.dll, and its folder with a trailing backslash.
std::string ModulePathA();
std::string ModuleFolderA();
std::wstring ModuleFolderW();

// Live objects and server locks: the DLL may be unloaded at zero.
void AddServerReference();
void ReleaseServerReference();

}  // namespace ShellExt
