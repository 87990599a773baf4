/*
 * Converts wide text to the system ANSI code page: one call sizes the buffer with its terminator,
 * a second fills it, then the terminator is dropped.
 */
#include "ComSupport.h"

#include <windows.h>

namespace Purlex {

std::string AnsiFromWide(const wchar_t* text) {
    if (!text || !*text) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), size, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(size) - 1);
    return ansi;
}

}  // namespace Purlex
