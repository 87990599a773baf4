// The Explorer context-menu extension BrisqAction.dll beside the program:
// registered with regsvr32 while the program runs, unregistered at its end.
#pragma once

#include "WaitPumping.h"

namespace Purlex {

inline constexpr char kShellExtensionKey[] = "*\\shellex\\ContextMenuHandlers\\Erasix";
inline constexpr char kShellExtensionFile[] = "BrisqAction.dll";

// When the key is missing and the library exists: "regsvr32 /s <library>",
// waited for while `pump` lets the window live.
void RegisterShellExtension(const MessagePump& pump);
// When the library exists: "regsvr32 /s /u <library>", not waited for.
void UnregisterShellExtension();

}  // namespace Purlex
