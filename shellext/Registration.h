// The keys that make Explorer load the handler for files and for folders, and
// their removal.
#pragma once

namespace ShellExt {

// The handler keys under HKEY_CLASSES_ROOT, each with the class as its default value.
inline constexpr const char* kHandlerKeys[] = {"*\\shellex\\ContextMenuHandlers\\Erasix",
                                               "Directory\\shellex\\ContextMenuHandlers\\Erasix"};

// The class key with its InprocServer32 (this library, "Apartment") and both
// handler keys. False when a key could not be written; what was written is
// taken away again.
bool RegisterServer();
// Removes the class key and both handler keys (only the handlers' own keys:
// the other handlers' "ContextMenuHandlers" stays); true when none is left.
bool UnregisterServer();

}  // namespace ShellExt
