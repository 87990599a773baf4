/*
 * Adds and removes the registry entries that make Explorer load the context-menu handler: the
 * class key with its library path and threading model, and the handler keys that name the class.
 */
#include "Registration.h"

#include <windows.h>

#include <string>

#include "RegistryAccess.h"
#include "ShellExtensionServer.h"

namespace ShellExt {

namespace {

constexpr char kClassName[] = "Purlex Erasix context menu";

std::string ClassKey() {
    return std::string("CLSID\\") + kShredMenuClsidText;
}

}  // namespace

bool RegisterServer() {
    const std::string library = ModulePathA();
    const std::string server = ClassKey() + "\\InprocServer32";
    bool written = !library.empty() &&
                   Purlex::WriteRegistryValue(HKEY_CLASSES_ROOT, ClassKey(), "ftString", kClassName, "") &&
                   Purlex::WriteRegistryValue(HKEY_CLASSES_ROOT, server, "ftString", library, "") &&
                   Purlex::WriteRegistryValue(HKEY_CLASSES_ROOT, server, "ftString", "Apartment", "ThreadingModel");
    // After the first failed write, && skips the rest, and the partial registration is then
    // removed again.
    for (const char* key : kHandlerKeys)
        written = written && Purlex::WriteRegistryValue(HKEY_CLASSES_ROOT, key, "ftString", kShredMenuClsidText, "");
    if (!written) UnregisterServer();
    return written;
}

bool UnregisterServer() {
    bool gone = Purlex::RegistryDeleteKeyIfExists(HKEY_CLASSES_ROOT, ClassKey());
    for (const char* key : kHandlerKeys)
        gone = Purlex::RegistryDeleteKeyIfExists(HKEY_CLASSES_ROOT, key) && gone;
    return gone;
}

}  // namespace ShellExt
