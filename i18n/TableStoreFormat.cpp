#include "TableStoreFormat.h"

namespace Purlex {

std::int64_t ColumnSize(const TQBColumn& column) {
    switch (column.Type) {
        case qbtBoolean:
        case qbtByte:
        case qbtShortInt:
            return 1;
        case qbtWord:
            return 2;
        case qbtInteger:
        case qbtLongInt:
        case qbtCounter:
        case qbtSingle:
            return 4;
        case qbtReal48:
            return 6;
        case qbtInt64:
        case qbtDateTime:
        case qbtDouble:
            return 8;
        case qbtExtended:
            return 10;
        case qbtString:
            return column.Width;
        case qbtLinkList:
            // Longer lists are no list this format makes; refusing them keeps a
            // damaged entry from asking for gigabytes.
            if (column.LinkLength < 1 || column.LinkLength > kQBMaxLinks) return 0;
            return 4 * static_cast<std::int64_t>(column.LinkLength);
        default:
            return 0;
    }
}

bool IsNumberType(std::uint8_t type) {
    return type == qbtInt64 || type == qbtExtended || type == qbtDouble || type == qbtReal48 || type == qbtSingle;
}

// An affine map with an odd factor is a bijection on bytes: 167 * 23 = 1 (mod 256).
std::uint8_t ScrambleByte(std::uint8_t plain) {
    return static_cast<std::uint8_t>(plain * 167u + 91u);
}

std::uint8_t UnscrambleByte(std::uint8_t stored) {
    return static_cast<std::uint8_t>((stored - 91u) * 23u);
}

}  // namespace Purlex
