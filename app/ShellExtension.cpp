/*
 * Registers or unregisters the context-menu library beside the program by running regsvr32
 * silently on its full path. Both do nothing when that file is missing or is a folder.
 */
#include "ShellExtension.h"

#include <windows.h>

#include "ProgramFolder.h"
#include "Processes.h"
#include "RegistryAccess.h"

namespace Purlex {

namespace {

std::string Library() {
    const std::string path = Erasix::ProgramFolder() + kShellExtensionFile;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return path;
}

}  // namespace

void RegisterShellExtension(const MessagePump& pump) {
    // An existing key counts as registered, so regsvr32 runs only when the key is missing.
    if (RegistryKeyExists(HKEY_CLASSES_ROOT, kShellExtensionKey)) return;
    const std::string library = Library();
    if (library.empty()) return;
    RunAndWait("regsvr32", "\"/s\" \"" + library + "\"", WaitHooks{pump, nullptr});
}

void UnregisterShellExtension() {
    const std::string library = Library();
    if (!library.empty()) RunProgram("regsvr32", "\"/s\" \"/u\" \"" + library + "\"");
}

}  // namespace Purlex
